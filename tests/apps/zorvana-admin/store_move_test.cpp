// A tree moved from a data folder's SQLite file to a PostgreSQL store with zorvana-admin's export
// and import comes out the same.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "backend/service.h"
#include "tests/backend/temp_dir.h"
#include "tests/support/throwaway_postgres.h"

namespace zv {
namespace {

using backend::core::Json;

// Runs zorvana-admin with the arguments (written by the test: no blanks inside) and returns its
// exit status; the output goes to `output`.
int admin(const std::string& arguments, std::string* output = nullptr) {
  const std::string command = std::string(ZV_BINARY_DIR) + "/apps/zorvana-admin/zorvana-admin " + arguments + " 2>&1";
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return -1;
  std::array<char, 4096> buffer{};
  std::size_t n = 0;
  std::string text;
  while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) text.append(buffer.data(), n);
  const int raw = ::pclose(pipe);
  if (output) *output = text;
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

Json readJson(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return Json::parse(text.str());
}

TEST(StoreMoveTest, ExportFromSqliteAndImportIntoPostgresGiveTheSameTree) {
  testing::TempDir dir;
  const auto folder = dir.path() / "sqlite";
  {
    backend::core::ServiceOptions o;
    o.dataDir = folder;
    backend::core::Service s(o);
    // Numbers of both kinds, texts that order by bytes, booleans, nesting and a referral.
    s.operatorWrite("/users", Json{{"u1", {{"hexa", 40}, {"nickname", "Zed"}, {"Totaltime", 1.5}, {"reference", "u2"}}},
                                   {"u2", {{"hexa", 7}, {"nickname", "\xc3\xa7"}, {"totalwin", 3}}},
                                   {"u3", {{"hexa", 40.0}, {"flags", {{"a", true}, {"b", false}}}}}});
    s.addPromoCode("WINTER", 100);
  }
  const std::string store = "'" + testing::ThrowawayPostgres::shared().freshDatabase() + "'";
  const auto exported = dir.path() / "tree.json", again = dir.path() / "again.json";
  std::string out;
  ASSERT_EQ(admin("--backend-dir " + folder.string() + " export " + exported.string(), &out), 0) << out;
  ASSERT_EQ(admin("--backend-dir " + (dir.path() / "pg").string() + " --store " + store + " import " + exported.string(), &out), 0)
      << out;
  ASSERT_EQ(admin("--store " + store + " --backend-dir " + (dir.path() / "pg").string() + " export " + again.string(), &out), 0)
      << out;

  const Json before = readJson(exported), after = readJson(again);
  EXPECT_EQ(after, before);
  EXPECT_EQ(after.dump(), before.dump()) << "the same kinds of numbers, in the same key order";
  EXPECT_EQ(after["users"]["u2"]["refcount"], 1) << "kept values stay as the backend kept them";
}

}  // namespace
}  // namespace zv
