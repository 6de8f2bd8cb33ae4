// Launching games from the hub and coming back, end to end: presence, preference keys, the score
// upload, the premium entry and the connectivity watchdog.
#include <gtest/gtest.h>

#include "tests/app/e2e/hub_session.h"

namespace zv::testing {
namespace {

using nlohmann::json;

// The record starts with 50 for roundball while the device holds 0. Finding 0 in the record at the
// end shows that the device's scores replace the record's within the same contest day, even when
// they are lower.
TEST(HubLauncher, AFreeGameAndBackUploadsAllEightScoresInOneUpdate) {
  HubSession hub;
  const std::string uid = hub.registerAccount("player@example.com");
  hub.closeDailyReward();
  hub.setDb("/users/" + uid + "/roundball", 50);

  hub.click("//stacktheblocks_bt");
  EXPECT_TRUE(hub.active("//uploading")) << "the loading overlay shows while the scene loads";
  ASSERT_TRUE(hub.waitFor([&] { return hub.scene() == "Main Scene"; }, 2));
  EXPECT_EQ(hub.prefInt("which_game"), 0);
  EXPECT_EQ(hub.prefInt("stacktheblocks_sifirlama"), 0);
  // In both entries that check it, where is one more than which_game: 0 gives 1 here, and 4 gives
  // 5 for roundball. The value 0 is left for the hub itself.
  ASSERT_TRUE(hub.waitFor([&] { return hub.db("/users/" + uid + "/where") == 1; }, 2));
  EXPECT_TRUE(hub.exists("games_ads")) << "every game scene gets the hub's advert object";

  // The game's best scores; 0 for roundball although the record holds 50.
  const json local = {{"stacktheblocks", 31}, {"spinbreakout", 4}, {"hexa", 120}, {"match3030", 990},
                      {"roundball", 0},       {"mergechain", 2048}, {"720", 12}, {"ShootyClocks", 77}};
  // The scores must be stored before goto_menu, because the upload on the way back takes them from
  // these keys.
  for (auto& [k, v] : local.items()) hub.setPref(k, v.get<int>());
  hub.call("games_ads", "games_ads", "goto_menu");
  ASSERT_TRUE(hub.waitFor([&] { return hub.scene() == "menu"; }, 1));
  ASSERT_TRUE(hub.waitSignedIn()) << "the hub signs in again from the stored credential";
  // The upload follows the sign-in, so the record is read only after this log line has appeared;
  // an earlier read could still see the old scores.
  ASSERT_TRUE(hub.waitFor([&] { return hub.logHas("guncellendi"); }, 3));
  EXPECT_EQ(hub.prefInt("from_games"), 0);
  json record = hub.db("/users/" + uid);
  for (auto& [k, v] : local.items()) EXPECT_EQ(record[k], v) << k;
  EXPECT_EQ(record["where"], 0) << "back in the hub";
  EXPECT_EQ(hub.text("//merge_score"), "2048");
  EXPECT_FALSE(hub.active("//gunluk_odul_panel")) << "the return path runs no daily check";
}

// Tries the price from both sides: 249 coins open the market and the shortage panel and leave the
// balance alone, 250 coins enter the game and leave 0. A second entry with 10 coins then shows
// that access has been bought for a period, not for a single launch.
TEST(HubLauncher, ThePremiumEntryChargesTwoHundredFiftyCoinsForTheDay) {
  HubSession hub;  // 12:00 UTC: six hours left in the contest day
  const std::string uid = hub.registerAccount("premium@example.com");
  hub.closeDailyReward();

  hub.setDb("/users/" + uid + "/coin", 249);
  // Waiting for the label makes sure the hub has received the new balance before the button is
  // pressed.
  ASSERT_TRUE(hub.waitFor([&] { return hub.text("//coin_text") == "249"; }, 2));
  hub.click("//roundball_bt");
  hub.advance(0.2);
  EXPECT_TRUE(hub.active("//market_panel"));
  EXPECT_TRUE(hub.active("//yetersiz_coin_panel"));
  EXPECT_EQ(hub.db("/users/" + uid + "/coin"), 249) << "nothing is written";
  EXPECT_EQ(hub.scene(), "menu");
  // The refused entry opened two panels, so both are closed before the next attempt.
  hub.click("//yetersiz_coin_panel/card/close_bt");
  hub.click("//market_panel/card/close_bt");

  hub.setDb("/users/" + uid + "/coin", 250);
  ASSERT_TRUE(hub.waitFor([&] { return hub.text("//coin_text") == "250"; }, 2));
  hub.click("//roundball_bt");
  ASSERT_TRUE(hub.waitFor([&] { return hub.scene() == "RoundBall_menu"; }, 3));
  EXPECT_EQ(hub.db("/users/" + uid + "/coin"), 0);
  EXPECT_EQ(hub.prefInt("which_game"), 4);
  ASSERT_TRUE(hub.waitFor([&] { return hub.db("/users/" + uid + "/where") == 5; }, 2));
  // Open until 18:00:00 UTC on the day of the entry.
  const double until = std::stod(hub.prefString("pre1_access"));
  // The key holds Unix seconds as text. Midnight UTC of the test's day is 1797984000, and 18 hours
  // add 64800, which gives 1798048800.
  EXPECT_NEAR(until, 1798048800.0, 2.0);

  // Back in the hub, the same game is open without paying again.
  hub.call("games_ads", "games_ads", "goto_menu");
  ASSERT_TRUE(hub.waitFor([&] { return hub.scene() == "menu"; }, 1));
  ASSERT_TRUE(hub.waitSignedIn());
  // Ten coins could not pay the price again, so entering with the balance still at 10 proves that
  // nothing was charged.
  hub.setDb("/users/" + uid + "/coin", 10);
  ASSERT_TRUE(hub.waitFor([&] { return hub.text("//coin_text") == "10"; }, 2));
  EXPECT_FALSE(hub.active("//roundball_bt/lock"));
  hub.click("//roundball_bt");
  ASSERT_TRUE(hub.waitFor([&] { return hub.scene() == "RoundBall_menu"; }, 3));
  EXPECT_EQ(hub.db("/users/" + uid + "/coin"), 10);
}

// Follows one score through a lost connection: stored on the device, kept through the forced
// return and the failed sign-in, and uploaded once the player signs in online.
TEST(HubLauncher, TheWatchdogSendsAGameBackToTheHubAndKeepsItsScores) {
  HubSession hub;
  const std::string uid = hub.registerAccount("offline@example.com");
  hub.closeDailyReward();
  hub.click("//match3030_bt");
  EXPECT_FALSE(hub.active("//uploading")) << "the block puzzle loads without the overlay";
  ASSERT_TRUE(hub.waitFor([&] { return hub.scene() == "match3030"; }, 2));
  hub.setPref("match3030", 640);

  hub.must({{"cmd", "network"}, {"reachable", false}});
  ASSERT_TRUE(hub.waitFor([&] { return hub.scene() == "menu"; }, 1.3)) << "back within about a second";
  EXPECT_TRUE(hub.logHas("No internet access"));
  // The flag stays at 1 while no sign-in has succeeded, which lets the later one still take the
  // return path. After the completed upload in the first test it reads 0.
  EXPECT_EQ(hub.prefInt("from_games"), 1) << "a forced return is still a return from the game";
  ASSERT_TRUE(hub.waitFor([&] { return hub.active("//stop_panel"); }, 1.3));

  hub.must({{"cmd", "network"}, {"reachable", true}});
  ASSERT_TRUE(hub.waitFor([&] { return !hub.active("//stop_panel"); }, 1.3));
  // The automatic sign-in failed offline; signing in now takes the return path and uploads.
  hub.call("firebase", "oturum_ac", "giris_modu");
  hub.submitAccount("offline@example.com", "secret1", "login_bt");
  ASSERT_TRUE(hub.waitSignedIn());
  ASSERT_TRUE(hub.waitFor([&] { return hub.db("/users/" + uid + "/match3030") == 640; }, 3));
}

// The counterpart to the same-day upload: 500 was reached before the close and 7 belongs to the
// new contest, so the record must keep 7 and the device must take it over.
TEST(HubLauncher, AContestCloseBetweenLaunchAndReturnDropsTheClosedContestsScores) {
  HubSession::Options o;
  o.clock = "2026-12-23T17:58:00Z";
  HubSession hub(o);
  const std::string uid = hub.registerAccount("late@example.com");
  hub.closeDailyReward();
  hub.click("//hexa_bt");
  ASSERT_TRUE(hub.waitFor([&] { return hub.scene() == "MainMenu"; }, 2));
  hub.setPref("hexa", 500);
  // The contest closes at 18:00 UTC; the backend's new contest already has a score for this player.
  hub.must({{"cmd", "clock"}, {"utc", "2026-12-23T18:05:00Z"}});
  hub.setDb("/users/" + uid + "/hexa", 7);
  hub.call("games_ads", "games_ads", "goto_menu");
  ASSERT_TRUE(hub.waitFor([&] { return hub.scene() == "menu"; }, 1));
  ASSERT_TRUE(hub.waitSignedIn());
  // The update is logged in this case as well. Checking after it shows that the update itself left
  // the 7 in place, not that it had yet to run.
  ASSERT_TRUE(hub.waitFor([&] { return hub.logHas("guncellendi"); }, 3));
  EXPECT_EQ(hub.db("/users/" + uid + "/hexa"), 7);
  EXPECT_EQ(hub.prefInt("hexa"), 7);
}

// A finished rewarded video also pays the spin prize, so this checks that the same reward signal,
// coming from a game entry, leaves the balance as it was.
TEST(HubLauncher, TheGameEntryVideoPaysNoSpinPrize) {
  HubSession::Options o;
  o.adverts = true;
  HubSession hub(o);
  const std::string uid = hub.registerAccount("viewer@example.com");
  hub.closeDailyReward();
  hub.waitFor([&] { return !hub.active("//reklamObjesi_banner"); }, 2);
  // The balance is taken once the daily panel is closed and before the game starts, so a change
  // seen later could only come from the entry or its video.
  const json coins = hub.db("/users/" + uid + "/coin");
  hub.click("//spinbreakout_bt");
  ASSERT_TRUE(hub.waitFor([&] { return hub.scene() == "SpinBreakout"; }, 2));
  EXPECT_TRUE(hub.active("//rewarded_ad")) << "the video plays over the game as it loads";
  hub.must({{"cmd", "ads"}, {"finish", "reward"}});
  hub.advance(0.5);
  EXPECT_FALSE(hub.active("//rewarded_ad"));
  EXPECT_EQ(hub.db("/users/" + uid + "/coin"), coins);
  EXPECT_TRUE(hub.active("//reklamObjesi_banner")) << "the game's banner";
}

}  // namespace
}  // namespace zv::testing
