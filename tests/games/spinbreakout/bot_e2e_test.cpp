// A seeded bot plays Dedu Rorizava through the automation driver against the executable, as QA
// scripts do: into the game through the hub's launcher `goto_SpinBreakout`, Play, a tap to
// launch, then taps at seeded random moments (each one reverses the ring) until the ball dies;
// back to the hub with the round home control (`goto_menu`), where the return path uploads the
// stored best under "spinbreakout" to the player's record.
#include <gtest/gtest.h>

#include <string>

#include "tests/games/spinbreakout/orbit_bot.h"

namespace zv::testing {
namespace {

TEST(SpinBreakoutBot, PlaysFromTheHubUntilTheBallDiesAndTheHubUploadsTheBest) {
  HubSession::Options options;
  HubSession hub(options);
  const std::string uid = hub.registerAccount("orbit@example.com");
  if (hub.waitFor([&] { return hub.active("//gunluk_odul_panel"); }, 1)) hub.click("//gunluk_odul_panel/card/close_bt");

  hub.call("//ayarlar", "ayarlar", "goto_SpinBreakout");
  ASSERT_TRUE(hub.waitFor([&] { return hub.scene() == "SpinBreakout"; }, 3));
  ASSERT_TRUE(hub.waitFor([&] { return hub.active("//PlayButton"); }, 1));
  EXPECT_FALSE(hub.active("//PauseButton"));

  OrbitBot bot(hub, 15);
  int best = 0;
  // Until a game has scored (a first one may die at once); a handful at most.
  for (int game = 0; game < 4 && best == 0; ++game) {
    const int score = bot.playOneGame();
    best = std::max(best, score);
    EXPECT_EQ(bot.storedBest(), best);
  }
  ASSERT_GT(best, 0);
  EXPECT_EQ(hub.text("//FinalBest"), std::to_string(best));

  hub.click("//MenuButtons/HomeButton");
  ASSERT_TRUE(hub.waitFor([&] { return hub.scene() == "menu"; }, 2));
  ASSERT_TRUE(hub.waitSignedIn());
  ASSERT_TRUE(hub.waitFor([&] { return hub.db("/users/" + uid + "/spinbreakout") == best; }, 5))
      << "the return path uploads the game's best";
}

}  // namespace
}  // namespace zv::testing
