#include <fstream>

#include <gtest/gtest.h>

#include "app/settings/hub_settings.h"

namespace zv::app {
namespace {

TEST(HubSettings, TheShippedFileDocumentsAndFillsEveryKey) {
  std::ifstream in(std::string(ZV_SOURCE_DIR) + "/assets/settings.json");
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  HubSettings s = HubSettings::loadFrom(text, {});
  for (const std::string* v : {&s.databaseUrl, &s.adUnitBanner, &s.adUnitInterstitial, &s.adUnitRewarded, &s.storePage,
                               &s.privacyPolicy, &s.communityChat, &s.socialPage, &s.photoSharePage, &s.photoShareBase,
                               &s.supportMail})
    EXPECT_FALSE(v->empty());
  for (auto& page : s.teamPages) EXPECT_FALSE(page.empty());
  EXPECT_NE(text.find("\"_documentation\""), std::string::npos);
}

TEST(HubSettings, AnInstallationsFileOverridesSomeKeysAndAJunkFileNone) {
  const auto dir = std::filesystem::temp_directory_path() / ("zv-settings-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const auto file = dir / "settings.json";
  std::ofstream(file) << R"({"support_mail": "desk@example.org", "team_pages": ["a"], "store_page": 3})";
  const char* defaults = R"({"support_mail": "x@y", "store_page": "https://store", "team_pages": ["1", "2", "3", "4"]})";
  HubSettings s = HubSettings::loadFrom(defaults, file);
  EXPECT_EQ(s.supportMail, "desk@example.org");
  EXPECT_EQ(s.storePage, "https://store") << "a key of the wrong type keeps its default";
  EXPECT_EQ(s.teamPages[0], "a");
  EXPECT_EQ(s.teamPages[1], "2");

  std::ofstream(file) << "not json";
  EXPECT_EQ(HubSettings::loadFrom(defaults, file).supportMail, "x@y");
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace zv::app
