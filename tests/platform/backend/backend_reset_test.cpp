// A damaged backend database no longer stops the app for good: the damaged files are kept aside,
// a fresh backend starts, and the fact is there to be told. Each case opens the damaged folder in
// a child process, since the core does not close the connection of a database it fails to open
// and the leak check of this test program would count that against the test.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <regex>

#include "tests/platform/backend/backend_fixture.h"
#include "tests/platform/system/child_report.h"

namespace zv::testing {
namespace {

namespace fs = std::filesystem;

std::string contentOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// What opening the folder gave, as the child reports it.
struct Opened {
  bool started = false;
  bool reset = false;
  std::string version;  // "/version" of the backend that started
  std::string users;    // "/users" of it
};

class BackendResetTest : public BackendFixture {
 protected:
  fs::path folder() { return options().dataDir; }
  fs::path database() { return folder() / backend::kBackendDatabaseFile; }

  Opened openInChild() {
    const std::string report = sys::testing::reportFromChild([this] {
      try {
        backend::EmbeddedBackend b(options());
        Json r = {{"started", true},
                  {"reset", b.wasReset()},
                  {"version", b.read("/version").dump()},
                  {"users", b.read("/users").dump()}};
        b.shutdown();
        return r.dump();
      } catch (const std::exception& e) {
        return Json{{"started", false}, {"error", e.what()}}.dump();
      }
    });
    Json r = Json::parse(report, nullptr, false);
    if (r.is_discarded()) {
      ADD_FAILURE() << "the child reported nothing";
      return {};
    }
    return {r.value("started", false), r.value("reset", false), r.value("version", ""), r.value("users", "")};
  }

  // The names in the folder that were kept aside, with the UTC stamp written as "*".
  std::vector<std::string> keptAside() {
    static const std::regex stamp(R"(\d{8}T\d{6}Z(-\d+)?)");
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder())) {
      const std::string name = entry.path().filename().string();
      if (name.find(".damaged-") != std::string::npos) names.push_back(std::regex_replace(name, stamp, "*"));
    }
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(BackendResetTest, ADamagedDatabaseIsKeptAsideAndAFreshBackendStarts) {
  signUpWithRecord(connect(), "ada@example.com");
  stopBackend();
  const std::string healthy = contentOf(database());
  const std::vector<std::string> justTheDatabase = {"backend.sqlite3.damaged-*"};
  struct Case {
    const char* damage;
    std::function<void()> apply;
    std::vector<std::string> kept;
  } cases[] = {
      {"cut to 100 bytes", [&] { fs::resize_file(database(), 100); }, justTheDatabase},
      {"cut to half", [&] { fs::resize_file(database(), healthy.size() / 2); }, justTheDatabase},
      {"filled with garbage",
       [&] {
         std::string garbage(healthy.size(), '\0');
         for (std::size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<char>(i * 131 + 7);
         std::ofstream(database(), std::ios::binary | std::ios::trunc) << garbage;
       },
       justTheDatabase},
      {"200 bytes overwritten in page 2",
       [&] {
         std::fstream file(database(), std::ios::binary | std::ios::in | std::ios::out);
         file.seekp(4096);
         file << std::string(200, '\x5A');
       },
       justTheDatabase},
      {"replaced by a text", [&] { std::ofstream(database(), std::ios::trunc) << "not a database"; }, justTheDatabase},
      {"its WAL is a folder", [&] { fs::create_directory(database().string() + "-wal"); },
       {"backend.sqlite3.damaged-*", "backend.sqlite3.damaged-*-wal"}},
      {"it is a FIFO",
       [&] {
         fs::remove(database());
         ::mkfifo(database().c_str(), 0600);
       },
       justTheDatabase},
      {"it is a folder",
       [&] {
         fs::remove(database());
         fs::create_directory(database());
       },
       justTheDatabase},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.damage);
    fs::remove_all(folder());
    fs::create_directories(folder());
    std::ofstream(database(), std::ios::binary) << healthy;
    c.apply();
    const std::string damaged = fs::is_regular_file(database()) ? contentOf(database()) : "";

    const Opened opened = openInChild();
    EXPECT_TRUE(opened.started) << "start-up goes on";
    EXPECT_TRUE(opened.reset) << "the fact is there for the hub";
    EXPECT_EQ(opened.version, "35") << "a fresh backend";
    EXPECT_EQ(opened.users, "null");
    EXPECT_EQ(keptAside(), c.kept);
    for (const auto& entry : fs::directory_iterator(folder())) {
      if (entry.path().filename().string().rfind("backend.sqlite3.damaged-", 0) == 0 && entry.is_regular_file()) {
        EXPECT_EQ(contentOf(entry.path()), damaged) << "kept as it was found";
      }
    }
  }
}

TEST_F(BackendResetTest, AHealthyDatabaseIsOpenedAsItIs) {
  std::string uid = signUpWithRecord(connect(), "ada@example.com");
  stopBackend();
  const Opened opened = openInChild();
  EXPECT_TRUE(opened.started);
  EXPECT_FALSE(opened.reset);
  EXPECT_NE(opened.users.find(uid), std::string::npos);
  EXPECT_TRUE(keptAside().empty());
}

// Only damage is repaired this way: a database that is busy or may not be written is not moved.
TEST(BackendDamage, OnlyDamagedFilesCountAsDamage) {
  TempDir dir;
  std::ofstream(dir.path() / backend::kBackendDatabaseFile) << "x";
  struct Case {
    const char* error;
    bool damaged;
  } cases[] = {
      {"exec \"PRAGMA journal_mode=WAL\": file is not a database", true},
      {"exec \"PRAGMA journal_mode=WAL\": database disk image is malformed", true},
      {"exec \"PRAGMA journal_mode=WAL\": database is locked", false},
      {"exec \"PRAGMA journal_mode=WAL\": attempt to write a readonly database", false},
      {"exec \"PRAGMA journal_mode=WAL\": unable to open database file", false},  // every file is a file
      {"open backend.sqlite3: disk I/O error", false},
  };
  for (const auto& c : cases) EXPECT_EQ(backend::looksDamaged(dir.path(), c.error), c.damaged) << c.error;
  fs::create_directory(dir.path() / "backend.sqlite3-shm");
  EXPECT_TRUE(backend::looksDamaged(dir.path(), "disk I/O error")) << "a folder where a file belongs";
}

}  // namespace
}  // namespace zv::testing
