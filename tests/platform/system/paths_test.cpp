/*
 * Checks where the app's data and configuration folders lie, when they are created and with which
 * permissions. Environments are built from tables and files go into temporary folders, so the real
 * home folder is not touched.
 */
#include "platform/system/internal/paths.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "tests/platform/system/temp_dir.h"

namespace zv::sys {
namespace {

using Table = std::map<std::string, std::string, std::less<>>;

TEST(Paths, XdgFoldersWithHomeFallback) {
  struct Case {
    Table env;
    const char* data;
    const char* config;
  } cases[] = {
      {{{"HOME", "/home/ada"}}, "/home/ada/.local/share/zorvana", "/home/ada/.config/zorvana"},
      {{{"HOME", "/home/ada"}, {"XDG_DATA_HOME", "/data"}, {"XDG_CONFIG_HOME", "/conf"}}, "/data/zorvana", "/conf/zorvana"},
      // Relative or empty XDG values are to be ignored.
      {{{"HOME", "/home/ada"}, {"XDG_DATA_HOME", "rel"}, {"XDG_CONFIG_HOME", ""}},
       "/home/ada/.local/share/zorvana",
       "/home/ada/.config/zorvana"},
  };
  for (const auto& c : cases) {
    Environment env = Environment::fromTable(c.env);
    EXPECT_EQ(defaultDataDir(env), c.data);
    EXPECT_EQ(defaultConfigDir(env), c.config);
  }
}

// Resolving only works out the path; the first call to file creates the missing folders, parents
// included.
TEST(Paths, DataFolderOverrideIsCreatedOnDemandOwnerOnly) {
  testing::TempDir temp;
  // The home folder does not exist, so a result that ignored the override would stand out.
  auto env = Environment::fromTable({{"HOME", "/nonexistent-home"}});
  DataFolder data = DataFolder::resolve(temp / "device/one", env);
  EXPECT_EQ(data.location(), temp / "device/one");
  EXPECT_FALSE(std::filesystem::exists(temp / "device"));

  EXPECT_EQ(data.file("GameData.dat"), temp / "device/one/GameData.dat");
  struct stat st {};
  ASSERT_EQ(::stat((temp / "device/one").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST(Paths, PrivateFolderIsNarrowedWhenItExists) {
  testing::TempDir temp;
  // The mode is then set explicitly, so that the umask does not decide whether there is anything
  // to narrow.
  std::filesystem::create_directories(temp / "conf");
  ::chmod((temp / "conf").c_str(), 0755);
  ASSERT_TRUE(ensurePrivateDir(temp / "conf"));
  struct stat st {};
  ASSERT_EQ(::stat((temp / "conf").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);

  // A regular file stands where a parent folder is needed, so creation must fail and give a
  // reason.
  testing::spit(temp / "file", "x");
  std::string error;
  EXPECT_FALSE(ensureDir(temp / "file" / "below", &error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace zv::sys
