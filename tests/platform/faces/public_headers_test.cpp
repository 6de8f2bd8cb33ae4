// The app and the games see each platform module through its one public header; what lies under
// platform/<module>/internal/ may change without them noticing. A file merged in with an include
// of an internal header (or of a header from before the modules had faces) fails here, by name.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::vector<std::string> includesOfInternals(const fs::path& root) {
  static const std::regex include(R"(^\s*#\s*include\s*"platform/([a-z_]+)/([^"]+)\")");
  std::vector<std::string> found;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const fs::path& file = entry.path();
    if (!entry.is_regular_file() || (file.extension() != ".h" && file.extension() != ".cpp")) continue;
    std::ifstream in(file);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
      std::smatch m;
      if (std::regex_search(line, m, include) && m[2].str() != m[1].str() + ".h")
        found.push_back(fs::relative(file, ZV_SOURCE_DIR).string() + ":" + std::to_string(number) + ": " + line);
    }
  }
  return found;
}

TEST(PlatformFaces, AppAndGamesIncludeOnlyThePublicHeaders) {
  for (const char* folder : {"app", "games"}) {
    const fs::path root = fs::path(ZV_SOURCE_DIR) / folder;
    ASSERT_TRUE(fs::is_directory(root)) << root;
    const std::vector<std::string> found = includesOfInternals(root);
    std::string listing;
    for (const std::string& f : found) listing += "\n  " + f;
    EXPECT_TRUE(found.empty()) << folder << "/ includes platform internals:" << listing;
  }
}

TEST(PlatformFaces, EveryModuleHasItsPublicHeader) {
  for (const auto& entry : fs::directory_iterator(fs::path(ZV_SOURCE_DIR) / "platform")) {
    if (!entry.is_directory()) continue;
    const std::string module = entry.path().filename().string();
    EXPECT_TRUE(fs::exists(entry.path() / (module + ".h"))) << "platform/" << module << " has no " << module << ".h";
  }
}

}  // namespace
