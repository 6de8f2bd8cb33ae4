// The hub, the account panel and the daily-reward panel drawn by the software renderer in both
// languages. With ZV_SCREENSHOT_DIR set the pictures are kept there (docs/screenshots is made so).
#include <cstdlib>

#include <gtest/gtest.h>

#include "tests/support/screen_checks.h"

#include "platform/render/internal/draw/image.h"
#include "tests/app/e2e/hub_session.h"

namespace zv::testing {
namespace {

using nlohmann::json;

class HubScreenshots : public ::testing::TestWithParam<const char*> {};

TEST_P(HubScreenshots, AccountDailyRewardAndHub) {
  const std::string lang = GetParam();
  HubSession::Options o;
  o.lang = lang;
  o.clock = "2026-12-23T13:42:10Z";
  HubSession hub(o);
  const char* env = std::getenv("ZV_SCREENSHOT_DIR");
  const std::filesystem::path dir = env && *env ? std::filesystem::path(env) : hub.app().dataDir();
  std::filesystem::create_directories(dir);
  // hub-<lang>.png, hub-account-<lang>.png, hub-daily-<lang>.png
  auto shoot = [&](const std::string& what) {
    const auto file = dir / ("hub-" + (what.empty() ? "" : what + "-") + lang + ".png");
    hub.must({{"cmd", "screenshot"}, {"file", file.string()}});
    expectDrawn(file);
  };

  hub.type("//email_", "deniz@zorvana.example");
  hub.advance(0.3);
  shoot("account");

  // A device on the third day of its ladder, due for a claim.
  hub.must({{"cmd", "setPref"}, {"key", "gecicigunlukk14"}, {"int", 1}});
  hub.must({{"cmd", "setPref"}, {"key", "gunluk_hangi_gun"}, {"int", 3}});
  hub.must({{"cmd", "setPref"}, {"key", "gunluk_odul"}, {"string", "1"}});
  hub.registerAccount("deniz@zorvana.example");
  ASSERT_TRUE(hub.waitFor([&] { return hub.active("//gunluk_odul_panel"); }, 2));
  EXPECT_TRUE(hub.active("//gun_3"));
  EXPECT_FALSE(hub.active("//gun_4"));
  hub.advance(0.5);
  shoot("daily");

  hub.click("//odulu_al_bt");
  hub.setDb("/OnlineUsers", 1287);
  hub.advance(2.5);
  EXPECT_EQ(hub.text("//coin_text"), "600");
  shoot("");
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, HubScreenshots, ::testing::Values("en", "tr"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace zv::testing
