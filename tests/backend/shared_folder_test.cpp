#include <gtest/gtest.h>

#include <thread>

#include "backend/service.h"
#include "tests/backend/temp_dir.h"
#include "tests/backend/test_store.h"

namespace zv::backend::core {
namespace {

ServiceOptions quietOptions(const std::filesystem::path& dir, const std::string& store) {
  ServiceOptions o;
  o.dataDir = dir;
  o.store = store;
  o.passwordCost = PasswordCost::minimum();
  return o;
}

// Two hosts on one store at once (as two app processes on one folder, or two server instances on
// one database would be) interleave their commits without losing any: SQLite's locking with a
// busy timeout, or the PostgreSQL store's writer lock, serialises them.
TEST(SharedFolderTest, TwoHostsWritingAtOnceLoseNothing) {
  zv::testing::TempDir dir;
  const std::string store = zv::testing::freshTestStore();
  Service first(quietOptions(dir.path(), store));
  Service second(quietOptions(dir.path(), store));
  auto writer = [](Service& s, const char* prefix) {
    for (int i = 0; i < 200; ++i) s.operatorWrite(std::string("/log/") + prefix + std::to_string(i), i);
  };
  std::thread a(writer, std::ref(first), "a");
  std::thread b(writer, std::ref(second), "b");
  a.join();
  b.join();
  Json log = first.operatorRead("/log");
  EXPECT_EQ(log.size(), 400u);
  EXPECT_EQ(log["b199"], 199);
  EXPECT_EQ(first.operatorRead("/version"), Json(35)) << "set once, by whichever host made the folder";
}

}  // namespace
}  // namespace zv::backend::core
