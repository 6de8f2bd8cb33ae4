/*
 * Checks how the hub's settings are put together: defaults come from a JSON text, and a file in
 * the data folder may replace single values. The tests write real files to a temporary folder,
 * load them through HubSettings::loadFrom and look at the resulting fields. An override that is
 * refused must leave the defaults in force, and the log must name the file and the reason.
 */
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <functional>

#include <gtest/gtest.h>

#include "app/settings/hub_settings.h"
#include "platform/engine/internal/log.h"

namespace zv::app {
namespace {

TEST(HubSettings, TheShippedFileDocumentsAndFillsEveryKey) {
  std::ifstream in(std::string(ZV_SOURCE_DIR) + "/assets/settings.json");
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The override path is empty, so a filled field must have got its value from the shipped text.
  HubSettings s = HubSettings::loadFrom(text, {});
  for (const std::string* v : {&s.databaseUrl, &s.adUnitBanner, &s.adUnitInterstitial, &s.adUnitRewarded, &s.storePage,
                               &s.privacyPolicy, &s.communityChat, &s.socialPage, &s.photoSharePage, &s.photoShareBase,
                               &s.supportMail})
    EXPECT_FALSE(v->empty());
  for (auto& page : s.teamPages) EXPECT_FALSE(page.empty());
  EXPECT_NE(text.find("\"_documentation\""), std::string::npos);
}

TEST(HubSettings, AnInstallationsFileOverridesSomeKeysAndAJunkFileNone) {
  // The process id in the name keeps test runs going on at the same time out of each other's
  // folder.
  const auto dir = std::filesystem::temp_directory_path() / ("zv-settings-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const auto file = dir / "settings.json";
  std::ofstream(file) << R"({"support_mail": "desk@example.org", "team_pages": ["a"], "store_page": 3})";
  const char* defaults = R"({"support_mail": "x@y", "store_page": "https://store", "team_pages": ["1", "2", "3", "4"]})";
  HubSettings s = HubSettings::loadFrom(defaults, file);
  EXPECT_EQ(s.supportMail, "desk@example.org");
  EXPECT_EQ(s.storePage, "https://store") << "a key of the wrong type keeps its default";
  // Lists merge by position: the file's one entry replaces the first page, and the second keeps
  // its default.
  EXPECT_EQ(s.teamPages[0], "a");
  EXPECT_EQ(s.teamPages[1], "2");

  // Opening the stream again truncates the file, so nothing of the earlier valid override is left.
  std::ofstream(file) << "not json";
  EXPECT_EQ(HubSettings::loadFrom(defaults, file).supportMail, "x@y");
  std::filesystem::remove_all(dir);
}

// The data folder's settings.json is anybody's text: a hostile one once overflowed the stack at
// start-up, and a FIFO in its place hung it. Each is refused with a logged note and the defaults hold.
TEST(HubSettings, AHostileOverrideIsRefusedAndTheDefaultsHold) {
  const auto dir = std::filesystem::temp_directory_path() / ("zv-settings-hostile-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const auto file = dir / "settings.json";
  const char* defaults = R"({"support_mail": "x@y"})";
  struct Case {
    const char* what;
    // Runs inside the loop, not while the table is built, because all cases use the same path in
    // turn.
    std::function<void()> make;
    std::string why;
  } cases[] = {
      {"60,000 levels", [&] { std::ofstream(file) << std::string(60000, '[') + std::string(60000, ']'); },
       "JSON nested too deeply (over 64 levels)"},
      {"5,000 levels under a key",
       [&] { std::ofstream(file) << R"({"support_mail": "a@b", "x": )" << std::string(5000, '[') << std::string(5000, ']') << "}"; },
       "JSON nested too deeply (over 64 levels)"},
      {"over 1 MiB", [&] { std::ofstream(file) << R"({"support_mail": ")" << std::string(1u << 20, 'a') << "\"}"; },
       "larger than 1048576 bytes"},
      {"a FIFO", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }, "not a regular file"},
      {"a link to /dev/zero", [&] { std::filesystem::create_symlink("/dev/zero", file); }, "not a regular file"},
  };
  for (const auto& c : cases) {
    // The last case's file has to go first: mkfifo and create_symlink fail on a name that exists.
    // For a link, remove deletes the link and not its target.
    std::filesystem::remove(file);
    c.make();
    // Counted before the load so that only this case's lines are searched. The first two cases
    // expect the same reason for the same path, and an older line would satisfy the second.
    const std::size_t before = log::lineCount();
    EXPECT_EQ(HubSettings::loadFrom(defaults, file).supportMail, "x@y") << c.what;
    const auto lines = log::linesSince(before);
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
      return l.find(file.string()) != std::string::npos && l.find(c.why) != std::string::npos;
    })) << c.what << ": the log says why";
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace zv::app
