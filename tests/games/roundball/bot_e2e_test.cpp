// A seeded bot plays Darar Aziz through the automation driver with the zorvana executable, as QA
// scripts do: into the game through the hub's launcher `goto_roundball`, Play on the game's
// menu, the arrow keys turning the arena so that the point comes to meet the ball, until a spike
// ends the game; then back to the hub through the menu's home control, whose return path
// uploads the stored best under "roundball".
#include <gtest/gtest.h>

#include <string>

#include "tests/games/roundball/arena_bot.h"

namespace zv::testing {
namespace {

using nlohmann::json;

TEST(RoundBallBot, PlaysFromTheHubUntilASpikeAndTheHubUploadsTheBest) {
  HubSession hub;
  const std::string uid = hub.registerAccount("roundball@example.com");
  if (hub.waitFor([&] { return hub.active("//gunluk_odul_panel"); }, 1)) hub.click("//gunluk_odul_panel/card/close_bt");
  hub.setPref("Audio", 0);

  hub.call("//ayarlar", "ayarlar", "goto_roundball");
  ASSERT_TRUE(hub.waitFor([&] { return hub.scene() == "RoundBall_menu"; }, 3));
  EXPECT_EQ(hub.text("//HighscoreText"), "HighScore:0");
  EXPECT_FALSE(hub.active("//ScoreText")) << "no game in this run yet";
  EXPECT_TRUE(hub.exists("games_ads"));

  // Games until one scores: each ends on a spike, and the stored best must follow the highest.
  RoundBallBot bot(hub);
  int best = 0, games = 0;
  hub.advance(1.5);  // the menu's fade-in
  while (games < 6 && best == 0) {
    const int score = bot.playOneGame();
    ++games;
    best = std::max(best, score);
    hub.advance(1.5);  // the fade-in, and the moment of a new best
    EXPECT_EQ(hub.prefInt("Score"), score);
    EXPECT_EQ(hub.prefInt("roundball"), best);
    EXPECT_EQ(hub.text("//ScoreText"), "Score:" + std::to_string(score));
    EXPECT_EQ(hub.text("//HighscoreText"), "HighScore:" + std::to_string(best));
  }
  EXPECT_GT(best, 0) << "the bot collected no point in " << games << " games";
  EXPECT_TRUE(hub.logHas("reklam_goster_tam_ekran")) << "each game over asks for a full-screen advert";

  hub.click("//HomeButton");
  ASSERT_TRUE(hub.waitFor([&] { return hub.scene() == "menu"; }, 2));
  ASSERT_TRUE(hub.waitSignedIn());
  ASSERT_TRUE(hub.waitFor([&] { return hub.db("/users/" + uid + "/roundball") == best; }, 3))
      << "the hub uploads the game's best";
}

}  // namespace
}  // namespace zv::testing
