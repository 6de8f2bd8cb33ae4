/*
 * Checks what happens to an address once it is opened: it is recorded, logged and, if a launcher
 * is set, handed to an external program. A small shell script plays the launcher and leaves its
 * arguments in a file next to itself. Because the launcher runs as its own process, the test has
 * to wait for that file before reading it.
 */
#include "platform/system/internal/url_opener.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <thread>

#include "platform/engine/internal/log.h"
#include "tests/platform/system/temp_dir.h"

namespace zv::sys {
namespace {

using testing::slurp;
using testing::spit;
using testing::TempDir;

TEST(UrlOpener, RecordsAndLogsEveryAddressInOrder) {
  UrlOpener urls;
  // The log is shared by the whole process, so only lines added after this count are compared.
  const std::size_t firstLine = log::lineCount();
  urls.open("https://example.org/a");
  urls.open("mailto:help@example.org?subject=Zorvana%3A%20Help&body=What");
  EXPECT_EQ(urls.opened(), (std::vector<std::string>{"https://example.org/a",
                                                     "mailto:help@example.org?subject=Zorvana%3A%20Help&body=What"}));
  EXPECT_EQ(log::linesSince(firstLine),
            (std::vector<std::string>{"open url: https://example.org/a",
                                      "open url: mailto:help@example.org?subject=Zorvana%3A%20Help&body=What"}));
}

// A stand-in for xdg-open that writes its arguments, one per line, to a file.
std::filesystem::path fakeLauncher(const TempDir& dir) {
  auto script = dir / "xdg-open";
  // The arguments go to a temporary name first and are then renamed. Once xdg-open.args exists it
  // is complete, so a waiting test cannot read half of it.
  spit(script, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.args.tmp\"\nmv \"$0.args.tmp\" \"$0.args\"\n");
  ::chmod(script.c_str(), 0755);
  return script;
}

TEST(UrlOpener, DesktopLauncherOnlyWithDisplayAndNotHeadless) {
  TempDir bin;
  auto launcher = fakeLauncher(bin);
  // The missing first entry makes the search go on to the second folder in PATH.
  const std::string path = "/nonexistent:" + bin.path().string();
  using Table = std::map<std::string, std::string, std::less<>>;
  // Launching needs a display, a launcher found on PATH and a run that is not headless. A DISPLAY
  // that is set but empty counts as no display.
  struct Case {
    bool headless;
    Table env;
    bool launches;
  } cases[] = {
      {false, {{"PATH", path}, {"DISPLAY", ":0"}}, true},
      {false, {{"PATH", path}, {"WAYLAND_DISPLAY", "wayland-0"}}, true},
      {true, {{"PATH", path}, {"DISPLAY", ":0"}}, false},
      {false, {{"PATH", path}, {"DISPLAY", ""}}, false},
      {false, {{"PATH", "/nonexistent"}, {"DISPLAY", ":0"}}, false},
  };
  for (const auto& c : cases) {
    UrlOpener urls = UrlOpener::forDesktop(c.headless, Environment::fromTable(c.env));
    EXPECT_EQ(urls.launcher(), c.launches ? launcher : std::filesystem::path());
  }
}

TEST(UrlOpener, AddressReachesTheLauncherVerbatimWithoutAShell) {
  TempDir bin;
  auto launcher = fakeLauncher(bin);
  UrlOpener urls(launcher);
  // Quotes, command substitution and separators would all act if a shell saw them.
  const std::string url = "https://example.org/?q=a b&x='$(touch " + (bin / "pwned").string() + ")';`id`|cat";
  urls.open(url);

  auto args = bin / "xdg-open.args";
  // Waits in up to 2000 steps of 1 ms, about two seconds at least, and stops as soon as the file
  // appears.
  for (int i = 0; i < 2000 && !std::filesystem::exists(args); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_TRUE(std::filesystem::exists(args));
  // A single line means the address arrived as one argument, although it contains a blank.
  EXPECT_EQ(slurp(args), url + "\n");
  EXPECT_FALSE(std::filesystem::exists(bin / "pwned"));
  EXPECT_EQ(urls.opened(), std::vector<std::string>{url});
}

TEST(UrlOpener, MissingLauncherIsLoggedAndStillRecorded) {
  UrlOpener urls("/nonexistent/xdg-open");
  const std::size_t firstLine = log::lineCount();
  urls.open("https://example.org/");
  EXPECT_EQ(urls.opened().size(), 1u);
  auto lines = log::linesSince(firstLine);
  // The first line is the address itself, the second the failed start.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[1].find("could not start"), std::string::npos) << lines[1];
}

}  // namespace
}  // namespace zv::sys
