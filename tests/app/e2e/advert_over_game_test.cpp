// A full-screen advert over a game stops the game and keeps every tap from it, end to end with
// 720 through the automation driver.
#include <gtest/gtest.h>

#include "tests/app/e2e/hub_session.h"

namespace zv::testing {
namespace {

using nlohmann::json;

double timeScale(HubSession& hub) { return hub.must({{"cmd", "state"}}).value("timeScale", -1.0); }

json ballAt(HubSession& hub) { return hub.must({{"cmd", "get"}, {"path", "//Player"}}).value("world", json()); }

void tapPlayfield(HubSession& hub) {
  hub.must({{"cmd", "tap"}, {"x", 0.5}, {"y", 0.45}});
  hub.must({{"cmd", "frames"}, {"n", 2}});
}

TEST(HubAdvertOverGame, TheGameStandsStillAndTakesNoTapUntilTheAdvertCloses) {
  HubSession::Options o;
  o.adverts = true;
  HubSession hub(o);
  hub.registerAccount("runner@example.com");
  hub.closeDailyReward();
  hub.setPref("haftalik", 1);  // premium: 720 opens without coins
  hub.waitFor([&] { return !hub.active("//yukleniyor") && !hub.active("//reklamObjesi_banner"); }, 2);
  hub.click("//720_bt");
  ASSERT_TRUE(hub.waitFor([&] { return hub.scene() == "Game"; }, 3));
  hub.advance(1);  // the game's interstitial loads
  tapPlayfield(hub);  // leaves the menu: playing, the ball on its first ring
  hub.advance(0.5);
  ASSERT_EQ(timeScale(hub), 1);
  const json before = ballAt(hub);
  ASSERT_TRUE(before.is_array());

  // What the score manager does at 50 points.
  hub.call("games_ads", "games_ads", "reklam_goster_tam_ekran");
  ASSERT_TRUE(hub.active("//interstitial_ad"));
  EXPECT_EQ(timeScale(hub), 0) << "the game is paused under the advert";
  tapPlayfield(hub);
  hub.advance(0.5);
  EXPECT_EQ(ballAt(hub), before) << "a tap on the advert launched the ball underneath";

  hub.must({{"cmd", "ads"}, {"finish", "close"}});
  hub.must({{"cmd", "frames"}, {"n", 1}});
  EXPECT_FALSE(hub.active("//interstitial_ad"));
  EXPECT_EQ(timeScale(hub), 1) << "the game goes on where it was";
  EXPECT_EQ(ballAt(hub), before);
  tapPlayfield(hub);
  hub.advance(0.3);
  EXPECT_NE(ballAt(hub), before) << "with the advert gone, a tap plays again";

  // The rewarded video pauses it the same way, and gives the game its pace back when it ends.
  hub.advance(1);
  hub.call("games_ads", "games_ads", "reklam_goster_odullu");
  ASSERT_TRUE(hub.active("//rewarded_ad"));
  EXPECT_EQ(timeScale(hub), 0);
  hub.must({{"cmd", "ads"}, {"finish", "reward"}});
  hub.must({{"cmd", "frames"}, {"n", 1}});
  EXPECT_EQ(timeScale(hub), 1);
}

}  // namespace
}  // namespace zv::testing
