// End to end through the zorvana executable: a registered player opens the game from the hub's
// launcher, a seeded bot stacks thirty blocks and more, misses, and goes back to the hub with the
// round home control; the hub then uploads the new best under "stacktheblocks". And the pictures
// of the game's screens, drawn by the software renderer (kept in ZV_SCREENSHOT_DIR when set).
#include <cstdlib>

#include <gtest/gtest.h>

#include "tests/app/e2e/hub_session.h"
#include "tests/games/stack/tower_bot.h"
#include "tests/support/screen_checks.h"

namespace zv::games::stack::testing {
namespace {

using nlohmann::json;
using zv::testing::AppProcess;
using zv::testing::HubSession;

constexpr double kFrameRate = 240;

TEST(StackBot, ThirtyBlocksAMissAndTheHubUploadsTheBest) {
  HubSession hub;
  const std::string uid = hub.registerAccount("stacker@example.com");
  if (hub.waitFor([&] { return hub.active("//gunluk_odul_panel"); }, 1)) hub.click("//gunluk_odul_panel/card/close_bt");
  hub.call("//ayarlar", "ayarlar", "goto_stacktheblocks");
  ASSERT_TRUE(hub.waitFor([&] { return hub.scene() == "Main Scene"; }, 3));
  hub.must({{"cmd", "frames"}, {"n", 30}});
  ASSERT_TRUE(hub.active("//HomeScreen"));
  hub.click("//PlayButton");
  ASSERT_TRUE(hub.active("//HUD"));

  // The hub session runs at the default 60 frames per second.
  TowerBot bot([&](const json& c) { return hub.must(c); }, 60);
  ASSERT_TRUE(bot.stack(32));
  const int score = bot.score();
  EXPECT_GE(score, 30);
  EXPECT_EQ(hub.text("//scoretext_HUD"), std::to_string(score));
  EXPECT_EQ(hub.text("//cashtext_HUD"), std::to_string(score / 5));
  ASSERT_TRUE(bot.miss());
  hub.advance(0.3);
  ASSERT_TRUE(hub.active("//GameOver"));
  EXPECT_EQ(hub.text("//scoreText_Gameover"), std::to_string(score));
  EXPECT_EQ(hub.text("//highScoreText_GameOver"), std::to_string(score));
  EXPECT_EQ(hub.text("//cashText_GameOver"), std::to_string(10 + score / 5));
  EXPECT_EQ(hub.prefInt("stacktheblocks"), score);

  hub.click("//GameOverHomeButton");
  ASSERT_TRUE(hub.waitFor([&] { return hub.scene() == "menu"; }, 2));
  ASSERT_TRUE(hub.waitSignedIn());
  ASSERT_TRUE(hub.waitFor([&] { return hub.db("/users/" + uid + "/stacktheblocks") == score; }, 5))
      << hub.db("/users/" + uid + "/stacktheblocks").dump();
}

TEST(StackScreens, HomeShopATallTowerAndGameOverAreDrawn) {
  AppProcess app({.extraArgs = {"--seed", "11", "--frame-rate", "240"}});
  auto must = [&](const json& c) {
    json r = app.send(c);
    EXPECT_EQ(r["ok"], true) << c.dump() << " -> " << r.dump();
    return r;
  };
  auto call = [&](const char* component, const char* method, json args = json::array()) {
    return must({{"cmd", "call"}, {"path", component}, {"component", component}, {"method", method}, {"args", args}});
  };
  const char* env = std::getenv("ZV_SCREENSHOT_DIR");
  const std::filesystem::path dir = env && *env ? std::filesystem::path(env) : app.dataDir();
  std::filesystem::create_directories(dir);
  auto shoot = [&](const std::string& name) {
    const auto file = dir / ("stack-" + name + ".png");
    must({{"cmd", "screenshot"}, {"file", file.string()}});
    zv::testing::expectDrawn(file);
  };
  must({{"cmd", "ads"}, {"fill", false}});
  must({{"cmd", "call"}, {"path", "//ayarlar"}, {"component", "ayarlar"}, {"method", "goto_stacktheblocks"}, {"args", json::array()}});
  for (int i = 0; i < 40 && app.send({{"cmd", "state"}})["scene"] != "Main Scene"; ++i) must({{"cmd", "advance"}, {"seconds", 0.1}});
  must({{"cmd", "advance"}, {"seconds", 1}});
  shoot("home");

  // Cash for the shop: one skin bought, another offered.
  call("GameManager6", "IncreasePlayerCash");
  must({{"cmd", "click"}, {"path", "//SkinsButton"}});
  must({{"cmd", "advance"}, {"seconds", 0.5}});
  must({{"cmd", "click"}, {"path", "//Skin3"}});
  must({{"cmd", "advance"}, {"seconds", 0.3}});
  EXPECT_EQ(must({{"cmd", "get"}, {"path", "//buyPopUpText"}})["text"], "buy this skin?");
  must({{"cmd", "click"}, {"path", "//BuyButton"}});
  must({{"cmd", "click"}, {"path", "//Skin4"}});
  must({{"cmd", "advance"}, {"seconds", 0.4}});
  shoot("shop");
  must({{"cmd", "click"}, {"path", "//ClosePopUpButton"}});
  must({{"cmd", "click"}, {"path", "//ShopBackButton"}});
  must({{"cmd", "advance"}, {"seconds", 0.3}});

  must({{"cmd", "click"}, {"path", "//PlayButton"}});
  TowerBot bot([&](const json& c) { return must(c); }, 240);
  ASSERT_TRUE(bot.stack(39, 5, 0.15));
  ASSERT_TRUE(bot.tapAt(0.6));  // a wide piece drops
  must({{"cmd", "frames"}, {"n", 70}});
  shoot("tower");
  ASSERT_TRUE(bot.miss());
  must({{"cmd", "advance"}, {"seconds", 4}});
  shoot("game-over");
  EXPECT_EQ(app.finish(), 0);
}

}  // namespace
}  // namespace zv::games::stack::testing
