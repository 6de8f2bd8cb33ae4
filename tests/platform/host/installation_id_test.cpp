// The installation id: one per device, from the system's random source, and only ever read back
// when it has the form of one.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>

#include "platform/engine/internal/random.h"
#include "platform/host/internal/installation_id.h"
#include "tests/platform/system/temp_dir.h"

namespace zv::host {
namespace {

using sys::testing::TempDir;

std::string contentOf(const std::filesystem::path& file) { return sys::testing::slurp(file); }

TEST(InstallationId, TwoDevicesStartedWithOneSeedGetDifferentIds) {
  TempDir first, second;
  // Seeding with 42 before both calls makes the game generator repeat itself, so an id drawn from
  // it would come out the same twice.
  Random::seed(42);
  const std::string a = loadOrCreateInstallationId(first.path());
  Random::seed(42);
  const std::string b = loadOrCreateInstallationId(second.path());
  EXPECT_TRUE(isInstallationId(a)) << a;
  EXPECT_TRUE(isInstallationId(b)) << b;
  EXPECT_NE(a, b) << "the seed replays the games, it must not make two devices one";
  EXPECT_EQ(loadOrCreateInstallationId(first.path()), a) << "the same folder again is the same device";
  struct stat st {};
  ASSERT_EQ(::stat((first.path() / kInstallationIdFile).c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// Whatever sits under the file's name that is not an id is replaced, without blocking on it or
// reading it to its end.
TEST(InstallationId, WhatIsNotAnIdIsReplacedWithAFreshOne) {
  // make puts the unwanted thing at the id file's path. Among the cases are a wrong kind of file,
  // a wrong length and a wrong letter case; 32 letters followed by a newline are replaced, not
  // trimmed to fit.
  struct Case {
    const char* what;
    std::function<void(const std::filesystem::path&)> make;
  } cases[] = {
      {"a FIFO", [](const std::filesystem::path& f) { ::mkfifo(f.c_str(), 0600); }},
      {"a link to /dev/zero", [](const std::filesystem::path& f) { std::filesystem::create_symlink("/dev/zero", f); }},
      {"16 MiB of random bytes", [](const std::filesystem::path& f) { sys::testing::spit(f, sys::testing::randomBytes(16u << 20)); }},
      {"a short id", [](const std::filesystem::path& f) { sys::testing::spit(f, "0123456789abcdef"); }},
      {"an id with a newline", [](const std::filesystem::path& f) { sys::testing::spit(f, std::string(32, 'a') + "\n"); }},
      {"upper case", [](const std::filesystem::path& f) { sys::testing::spit(f, std::string(32, 'A')); }},
      {"empty", [](const std::filesystem::path& f) { sys::testing::spit(f, ""); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const auto file = dir.path() / kInstallationIdFile;
    c.make(file);
    std::string id;
    // Opening a FIFO that has no writer, or reading /dev/zero to its end, would hang, so the call
    // runs under a helper that reports whether it came back. The test stops here if not, as id
    // would then mean nothing.
    ASSERT_TRUE(sys::testing::returnsWithoutBlocking([&] { id = loadOrCreateInstallationId(dir.path()); }, {file}));
    // Cut to 40 characters for the message, since a wrongly accepted file could be 16 MiB long.
    EXPECT_TRUE(isInstallationId(id)) << id.substr(0, 40);
    // symlink_status does not follow links, so a link left in place fails here whatever it points
    // to.
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(file)));
    EXPECT_EQ(contentOf(file), id) << "the fresh id is kept for the next start";
  }
}

TEST(InstallationId, AnIdKeptByAnEarlierBuildIsKept) {
  TempDir dir;
  // 32 characters, the ten digits and the letters a to v, so an id is not limited to hexadecimal
  // digits.
  const std::string kept = "0123456789abcdefghijklmnopqrstuv";
  sys::testing::spit(dir.path() / kInstallationIdFile, kept);
  EXPECT_EQ(loadOrCreateInstallationId(dir.path()), kept);
}

}  // namespace
}  // namespace zv::host
