// A damaged backend database is reported as such when the store opens, never read as an empty
// tree; the host that wants a fresh start moves the damaged files aside first.
#include "backend/store_damage.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "backend/service.h"
#include "tests/backend/service_fixture.h"

namespace zv::backend::core {
namespace {

namespace fs = std::filesystem;

// A store as the app leaves it: a few players, closed cleanly (the log folded into the file).
void makeSoundStore(const ServiceOptions& options) {
  // The service lives only as long as this function, so the store is closed before a caller
  // damages or moves its file.
  Service service(options);
  // Each player's coin equals the number in the key, which lets a later test expect 7 from u7.
  for (int i = 0; i < 200; ++i)
    service.operatorWrite("/users/u" + std::to_string(i), Json{{"nickname", "player" + std::to_string(i)}, {"coin", i}});
}

void overwrite(const fs::path& file, std::streamoff offset, std::size_t bytes) {
  // Opening for both reading and writing keeps the existing contents, so only the chosen range
  // changes; output mode alone would truncate the file.
  std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
  f.seekp(offset);
  f << std::string(bytes, '\x5a');
  ASSERT_TRUE(f.good());
}

// One way of spoiling a store. The name also becomes the last part of the test's name, so it has
// to be unique and made of letters, digits or underscores.
struct Damage {
  const char* name;
  std::function<void(const ServiceOptions&)> inflict;
};

// GoogleTest finds this by argument type and prints the name in place of the object's raw bytes.
void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }

class StoreDamageTest : public ServiceFixture, public ::testing::WithParamInterface<Damage> {
 protected:
  void SetUp() override {
    if (zv::testing::testingOnPostgres()) GTEST_SKIP() << "damage to the data folder's SQLite file";
  }

  // The base fixture has already opened a service on the folder. Closing it and deleting the
  // folder lets each kind of damage start from nothing.
  StoreDamageTest() { discardFolder(); }
  fs::path db() { return storeFile(options().dataDir); }
};

TEST_P(StoreDamageTest, OpeningReportsTheDamageAndLeavesTheFiles) {
  GetParam().inflict(options());
  try {
    // The constructor is expected to throw, so the next line runs only if the store opened.
    Service refused(options());
    FAIL() << "a damaged store opened";
  } catch (const DamagedStoreError& e) {
    EXPECT_EQ(e.file(), db());
    EXPECT_NE(std::string(e.what()).find("is damaged"), std::string::npos) << e.what();
    EXPECT_FALSE(e.problem().empty());
  }
  EXPECT_TRUE(fs::exists(db())) << "opening never moves or removes anything";
  EXPECT_NE(checkStoreIntegrity(options().dataDir), std::vector<std::string>{"ok"});
}

TEST_P(StoreDamageTest, MovedAsideTheFolderStartsAfresh) {
  GetParam().inflict(options());
  std::vector<fs::path> moved = moveDamagedStoreAside(options().dataDir, kNoonMs);
  ASSERT_FALSE(moved.empty());
  // The suffix is the time passed in, written in UTC: kNoonMs is 2026-12-23 12:00:00. The database
  // file comes first in the returned list.
  EXPECT_EQ(moved.front(), options().dataDir / "backend.sqlite3.damaged-20261223T120000Z");
  // symlink_status looks at the entry itself, so a moved link would count even if its target were
  // gone.
  for (const fs::path& p : moved) EXPECT_TRUE(fs::exists(fs::symlink_status(p))) << p;
  // SQLite's side files must go too, or a new database would open beside the old one's log.
  for (const char* suffix : {"", "-wal", "-shm"}) EXPECT_FALSE(fs::exists(db().string() + suffix)) << suffix;

  Service fresh(options());
  EXPECT_EQ(fresh.operatorRead("/version"), Json(35));
  EXPECT_TRUE(fresh.operatorRead("/users").is_null());
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, StoreDamageTest,
    ::testing::Values(
        Damage{"NotADatabase",
               [](const ServiceOptions& o) {
                 // The fixture deleted the folder, and ofstream does not create missing
                 // directories.
                 fs::create_directories(o.dataDir);
                 std::ofstream(storeFile(o.dataDir)) << std::string(8192, 'x');
               }},
        Damage{"DatabaseIsAFolder", [](const ServiceOptions& o) { fs::create_directories(storeFile(o.dataDir)); }},
        Damage{"LogIsAFolder",
               [](const ServiceOptions& o) {
                 makeSoundStore(o);
                 // The clean close removed SQLite's log file, which leaves this name free for a
                 // folder.
                 fs::create_directories(storeFile(o.dataDir).string() + "-wal");
               }},
        // Page 2 is the first page after the header page; its first 200 bytes overwritten.
        Damage{"DamagedPage",
               [](const ServiceOptions& o) {
                 makeSoundStore(o);
                 // Bytes 4096 to 4295 change; the file header at offset 0 stays intact, so the
                 // file still looks like a database.
                 overwrite(storeFile(o.dataDir), 4096, 200);
               }}),
    [](const ::testing::TestParamInfo<Damage>& i) { return std::string(i.param.name); });

// The data folder's file and its checks are SQLite's; a PostgreSQL store keeps its own.
class SoundStoreTest : public ServiceFixture {
  // The skip sits in SetUp because GTEST_SKIP returns from the function it is used in, which a
  // constructor does not allow; a skip here also keeps the test body from running.
  void SetUp() override {
    if (zv::testing::testingOnPostgres()) GTEST_SKIP() << "checks of the data folder's SQLite file";
  }
};

TEST_F(SoundStoreTest, ASoundOrNewStoreOpensAndChecksOk) {
  discardFolder();
  EXPECT_EQ(checkStoreIntegrity(options().dataDir), std::vector<std::string>{"no backend database at " +
                                                                              storeFile(options().dataDir).string()});
  makeSoundStore(options());
  EXPECT_EQ(checkStoreIntegrity(options().dataDir), std::vector<std::string>{"ok"});
  // Opens the store just made through the fixture's own service, showing that a passed check and a
  // working open go together.
  start();
  EXPECT_EQ(service->operatorRead("/users/u7/coin"), Json(7));
}

TEST_F(SoundStoreTest, EachMoveGetsANameOfItsOwn) {
  discardFolder();
  makeSoundStore(options());
  std::vector<fs::path> first = moveDamagedStoreAside(options().dataDir, kNoonMs);
  makeSoundStore(options());
  // The same time is passed again, so the plain name is already taken and the second move has to
  // add "-2" instead of replacing the first copy.
  std::vector<fs::path> second = moveDamagedStoreAside(options().dataDir, kNoonMs);
  ASSERT_EQ(first.size(), 1u);
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(second.front(), options().dataDir / "backend.sqlite3.damaged-20261223T120000Z-2");
  EXPECT_TRUE(fs::exists(first.front()));
}

TEST_F(SoundStoreTest, NothingMovesWhileAnotherProcessHasTheFolderOpen) {
  ASSERT_TRUE(service);  // the fixture's backend holds the folder, as a second app would
  EXPECT_THROW(moveDamagedStoreAside(options().dataDir, kNoonMs), std::runtime_error);
  // The refusal comes before anything is renamed; once the service is gone, the same call
  // succeeds.
  EXPECT_TRUE(fs::exists(storeFile(options().dataDir)));
  service.reset();
  EXPECT_EQ(moveDamagedStoreAside(options().dataDir, kNoonMs).size(), 1u);
}

}  // namespace
}  // namespace zv::backend::core
