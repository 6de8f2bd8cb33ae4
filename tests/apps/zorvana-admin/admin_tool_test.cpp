// The operator's tool as an operator runs it: bounded JSON input, and a damaged store that it
// reports and leaves alone.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <string>

#include "backend/service.h"
#include "backend/store_damage.h"
#include "tests/backend/temp_dir.h"

namespace zv {
namespace {

namespace fs = std::filesystem;
using backend::core::Json;

struct AdminRun {
  // Stays -1 if the tool could not be started or did not exit by itself.
  int status = -1;
  std::string output;  // standard output and error together
};

class AdminToolTest : public ::testing::Test {
 protected:
  fs::path dataDir() const { return dir.path() / "backend"; }

  // Arguments are written by the tests themselves (no quotes or blanks inside).
  AdminRun admin(const std::string& arguments) {
    // The line goes through a shell, which is why tests can quote JSON and redirect input with <.
    const std::string command = std::string(ZV_BINARY_DIR) + "/apps/zorvana-admin/zorvana-admin --backend-dir " +
                                dataDir().string() + " " + arguments + " 2>&1";
    AdminRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer{};
    std::size_t n = 0;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.output.append(buffer.data(), n);
    const int raw = ::pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
  }

  fs::path writeFile(const std::string& name, const std::string& text) {
    fs::path p = dir.path() / name;
    std::ofstream(p) << text;
    return p;
  }

  testing::TempDir dir;
};

// Gives `levels` arrays inside one another, so 3 becomes [[[]]].
std::string nestedArrays(int levels) { return std::string(levels, '[') + std::string(levels, ']'); }

TEST_F(AdminToolTest, DeepJsonInputIsRefusedWithAClearError) {
  AdminRun set = admin("set /fixtures/x '" + nestedArrays(65) + "'");
  EXPECT_NE(set.status, 0);
  EXPECT_NE(set.output.find("nested too deeply"), std::string::npos) << set.output;

  // Passed as a file because some 200,000 characters are more than Linux takes in a single
  // argument.
  AdminRun import = admin("import " + writeFile("deep.json", "{\"users\": " + nestedArrays(100000) + "}").string());
  EXPECT_NE(import.status, 0);
  EXPECT_NE(import.output.find("nested too deeply"), std::string::npos) << import.output;

  AdminRun fine = admin("set /fixtures/x '{\"a\":[1,2]}'");
  EXPECT_EQ(fine.status, 0) << fine.output;
  // The last path part is an index into the stored array: a/1 is the second element of [1,2].
  EXPECT_EQ(admin("get /fixtures/x/a/1").output, "2\n");
}

TEST_F(AdminToolTest, CheckReportsOkOrTheProblems) {
  // Creates the store, so that check has a sound one to look at first.
  EXPECT_EQ(admin("set-version 40").status, 0);
  AdminRun sound = admin("check");
  EXPECT_EQ(sound.status, 0);
  EXPECT_EQ(sound.output, "ok\n");

  {
    // Opened for reading as well as writing, since writing alone would truncate the store. The
    // block closes the stream, so the bytes are on file before check runs.
    std::fstream f(backend::core::storeFile(dataDir()), std::ios::in | std::ios::out | std::ios::binary);
    // Leaves the SQLite header at the start of the file whole, so the damage is only met further
    // in.
    f.seekp(4096);
    f << std::string(200, '\x5a');
  }
  AdminRun damaged = admin("check");
  EXPECT_EQ(damaged.status, 1);
  EXPECT_NE(damaged.output, "ok\n");
  EXPECT_FALSE(damaged.output.empty());
}

TEST_F(AdminToolTest, ADamagedStoreIsRefusedAndLeftWhereItIs) {
  // Needed before writeFile, because an ofstream creates the file but not its folder.
  fs::create_directories(dataDir());
  writeFile("backend/backend.sqlite3", std::string(8192, 'x'));
  // Reading commands and one that changes data must all stop at the damage.
  for (const char* command : {"get /version", "users", "close-contest"}) {
    AdminRun run = admin(command);
    EXPECT_EQ(run.status, 1) << command;
    EXPECT_NE(run.output.find("is damaged"), std::string::npos) << run.output;
  }
  EXPECT_EQ(admin("check").status, 1);
  int entries = 0;
  // Counts files whose name marks them as a damaged store put aside.
  for (const auto& e : fs::directory_iterator(dataDir()))
    entries += e.path().filename().string().find("damaged") != std::string::npos ? 1 : 0;
  EXPECT_EQ(entries, 0) << "nothing was moved aside";
  std::ifstream kept(backend::core::storeFile(dataDir()));
  // Compares every byte, so a repair or a fresh store in its place would show up.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), std::string(8192, 'x'));
}

// The console's operators: the password comes from standard input (never the command line, where
// other users of the machine could read it), and the accounts are apart from the players'.
TEST_F(AdminToolTest, OperatorsAreAddedWithThePasswordOnStandardInput) {
  AdminRun added = admin("operator add Ops@Example.com < " + writeFile("password", "opsecret1\n").string());
  ASSERT_EQ(added.status, 0) << added.output;
  EXPECT_EQ(added.output.find("opsecret1"), std::string::npos) << "the password was echoed";
  // "short" has five letters, and six bytes with its newline: the refusal shows that the newline
  // does not count towards the password.
  AdminRun weak = admin("operator add weak@example.com < " + writeFile("weak", "short\n").string());
  EXPECT_NE(weak.status, 0);
  EXPECT_NE(weak.output.find("at least 6 characters"), std::string::npos) << weak.output;
  // The address was typed with capitals and is listed in lower case; the refused operator is not
  // there.
  EXPECT_EQ(admin("operator list").output, "ops@example.com\n");
  {
    // Opens the same store in this process, between two runs of the tool, and closes it at the end
    // of the block.
    backend::core::ServiceOptions options;
    options.dataDir = dataDir();
    backend::core::Service service(options);
    EXPECT_TRUE(service.operatorSignIn("ops@example.com", "opsecret1", 60000).has_value());
    // An operator must not turn up among the players' accounts.
    EXPECT_TRUE(service.accounts().empty());
  }
  EXPECT_EQ(admin("operator remove ops@example.com").status, 0);
  EXPECT_EQ(admin("operator list").output, "no operators\n");
  // Removing twice is an error, not a silent success.
  AdminRun again = admin("operator remove ops@example.com");
  EXPECT_NE(again.status, 0);
  EXPECT_NE(again.output.find("no such operator"), std::string::npos) << again.output;
}

}  // namespace
}  // namespace zv
