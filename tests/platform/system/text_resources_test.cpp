/*
 * Checks the lookup of named text files inside one assets folder, for reading and for saving. A
 * name is given without its extension, and the candidates are tried in a fixed order. Saving goes
 * through the same lookup, so it has to land on the file that a later load would pick. Names that
 * would reach outside the folder are refused both ways.
 */
#include "platform/system/internal/text_resources.h"

#include <gtest/gtest.h>

#include "tests/platform/system/temp_dir.h"

namespace zv::sys {
namespace {

using testing::slurp;
using testing::spit;
using testing::TempDir;

TEST(TextResources, FindsANameByItsExtensionsInOrder) {
  TempDir assets;
  spit(assets / "LevelsData.txt", "{\"levelNumber\":1};\n");
  // Both files answer to the same name, and the .txt one wins.
  spit(assets / "LevelsData.json", "not this one");
  spit(assets / "Skins.json", "[1,2]");
  spit(assets / "Plain", "bare");
  std::filesystem::create_directories(assets / "tables");
  spit(assets / "tables/values.txt", "1 2 3");
  TextResources resources(assets.path());

  EXPECT_EQ(resources.load("LevelsData"), "{\"levelNumber\":1};\n");
  EXPECT_EQ(resources.load("Skins"), "[1,2]");
  EXPECT_EQ(resources.load("Plain"), "bare");
  EXPECT_EQ(resources.load("tables/values"), "1 2 3");
  EXPECT_FALSE(resources.load("Missing"));
}

TEST(TextResources, NamesCannotLeaveTheAssetsFolder) {
  TempDir root;
  std::filesystem::create_directories(root / "assets");
  spit(root / "secret.txt", "outside");
  TextResources resources(root / "assets");
  // A parent step, an absolute path, an empty name, and parent steps hidden behind a subfolder.
  for (const char* name : {"../secret", "/etc/hostname", "", "tables/../../secret"}) {
    EXPECT_FALSE(resources.load(name)) << name;
    EXPECT_FALSE(resources.save(name, "x")) << name;
  }
  // Checking the content as well shows that the refused saves left the outside file untouched.
  EXPECT_EQ(slurp(root / "secret.txt"), "outside");
}

TEST(TextResources, SaveReplacesTheServingFileOrCreatesText) {
  TempDir assets;
  spit(assets / "Skins.json", "old");
  TextResources resources(assets.path());

  ASSERT_TRUE(resources.save("Skins", "new"));
  EXPECT_EQ(slurp(assets / "Skins.json"), "new");
  // A new Skins.txt would come before Skins.json in the lookup and hide it from later loads.
  EXPECT_FALSE(std::filesystem::exists(assets / "Skins.txt"));

  ASSERT_TRUE(resources.save("LevelsData", "a;\nb;\n"));
  EXPECT_EQ(slurp(assets / "LevelsData.txt"), "a;\nb;\n");
  EXPECT_EQ(resources.load("LevelsData"), "a;\nb;\n");
}

TEST(TextResources, AssetsFolderComesFromTheEnvironmentFirst) {
  // The table replaces the real environment, so the result does not depend on the machine.
  EXPECT_EQ(TextResources::findAssetsDir(Environment::fromTable({{"ZV_ASSETS_DIR", "/opt/zv/assets"}})),
            "/opt/zv/assets");
  // Without it, a build-tree run finds the source tree's assets.
  EXPECT_EQ(TextResources::findAssetsDir(Environment::fromTable({})), std::filesystem::path(ZV_SOURCE_DIR) / "assets");
}

}  // namespace
}  // namespace zv::sys
