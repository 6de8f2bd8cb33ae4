// A game of Darar Aziz in the scene: the opening ring, the rings after it, the point, the best,
// the game over and the menu it returns to, the pause.
#include <gtest/gtest.h>

#include "tests/games/roundball/roundball_fixture.h"

namespace zv::games::roundball::testing {
namespace {

using PlayFlow = RoundBallTest;

// Times here count from loadPlay(), which already runs one frame. The checks fall at about 0.5 s,
// 1.1 s and 1.4 s, either side of the change of rings at 1 s.
TEST_F(PlayFlow, TheOpeningRingClosesTheWallForASecondThenTheFirstRingAndPointCome) {
  loadPlay();
  stepSeconds(0.5f);
  EXPECT_EQ(spikesOnArena(), 31);
  EXPECT_EQ(game().ActiveSpikes.size(), 31u);
  EXPECT_EQ(game().newPoint, nullptr);
  // At 1 s the opening ring sinks (a quarter of a second at anim_speed 4) and is pooled.
  stepSeconds(0.6f);
  // The list empties as soon as the ring starts to sink: at 1.1 s the quarter-second sink is still
  // under way.
  EXPECT_TRUE(game().ActiveSpikes.empty());
  stepSeconds(0.3f);
  ASSERT_NE(game().newPoint, nullptr);
  EXPECT_EQ(game().newPoint->transform().parent(), &arena()) << "the point turns with the arena";
  // spikesOnArena() counts active children in whatever state, so 5 also shows that the 31 opening
  // spikes have left the arena.
  EXPECT_EQ(spikesOnArena(), 5) << "a score of 0 rings the wall with five spikes";
  for (Spike* s : game().ActiveSpikes) EXPECT_EQ(s->transform().parent(), &arena());
}

TEST_F(PlayFlow, SpikesGrowToFullHeightAtAnimSpeedAndSinkBackIntoThePool) {
  loadPlay();
  Spike* spike = game().ActiveSpikes.front();
  // One frame has already run in loadPlay(), so the growth is measured from the height found here,
  // not from zero.
  const float start = spike->transform().localScale().y;
  EXPECT_LT(start, 0.1f) << "a shown spike starts flat";
  step(6);
  EXPECT_NEAR(spike->transform().localScale().y, start + 0.4f, 1e-4f) << "4 units a second: 0.4 in 6 frames";
  EXPECT_FLOAT_EQ(spike->transform().localScale().x, 1);
  stepSeconds(0.3f);
  EXPECT_FLOAT_EQ(spike->transform().localScale().y, 1);
  // By now 1 + 6 + 18 + 54 = 79 frames have run, about 1.32 s, which is past the end of the sink
  // at 1.25 s.
  stepSeconds(0.6f + 0.3f);
  EXPECT_FALSE(spike->gameObject().activeSelf());
  EXPECT_EQ(spike->transform().parent(), &pool().containerObject->transform());
}

TEST_F(PlayFlow, EveryPointPastTheStartBestIsStoredAtOnce) {
  PrefsStore::instance().setInt(kBestScoreKey, 2);
  startGame();
  EXPECT_EQ(text("//HighscoreText"), "Best:2");
  // The stored best after each of the five points: points 1 and 2 do not pass the starting 2, and
  // from the third on the key follows the score.
  const int stored[] = {2, 2, 3, 4, 5};
  for (int i = 0; i < 5; ++i) {
    collectPoint();
    EXPECT_EQ(PrefsStore::instance().getInt(kBestScoreKey), stored[i]) << "after point " << i + 1;
    EXPECT_EQ(text("//ScoreText"), std::to_string(i + 1));
  }
  EXPECT_EQ(text("//HighscoreText"), "Best:5");
  ASSERT_NE(game().newPoint, nullptr) << "each point is replaced";
  EXPECT_TRUE(game().newPoint->activeInHierarchy());
}

TEST_F(PlayFlow, TheRingAfterABounceCountsTheScore) {
  startGame();
  // Five spikes plus one for every three points: 5 + 30 / 3 = 15.
  for (int i = 0; i < 30; ++i) collectPoint();
  game().StartSpikeRing();
  stepSeconds(0.3f);  // the old ring sinks first
  EXPECT_EQ(game().ActiveSpikes.size(), 15u);
  stepSeconds(0.3f);
  // Had the old five stayed on the arena, this count would be 20.
  EXPECT_EQ(spikesOnArena(), 15);
}

TEST_F(PlayFlow, AGameOverStoresTheScoreAsksForAnAdvertAndTheMenuShowsIt) {
  PrefsStore::instance().setInt(kBestScoreKey, 7);
  loadMenu();
  EXPECT_EQ(text("//HighscoreText"), "HighScore:7");
  EXPECT_FALSE(shown("//ScoreText")) << "no game played in this run yet";
  Menu* menu = world->findObjectOfType<Menu>();
  menu->Play();
  ASSERT_TRUE(stepUntil([&] { return world->activeSceneName() == kPlaySceneName; }, 2));
  // Runs past the opening ring, because collectPoint() needs a point to be out.
  stepSeconds(1.5f);
  for (int i = 0; i < 3; ++i) collectPoint();
  // The fixture sets ads to a new object whenever a scene other than the hub loads, so the play
  // scene's object is held here for the counts below.
  FakeGamesAds* playAds = ads;
  game().SpikeHit({0, -2, 0});
  step();
  EXPECT_EQ(world->findByPath("//Ball"), nullptr) << "the ball is removed with the hit";
  EXPECT_EQ(PrefsStore::instance().getInt(kLastScoreKey), 3);
  // With the single step above this makes 55 frames, about 0.92 s after the hit; the next 12 bring
  // it to about 1.12 s, so the two checks bracket the one-second delay.
  stepSeconds(0.9f);
  EXPECT_EQ(playAds->fullScreenRequests, 0);
  stepSeconds(0.2f);
  EXPECT_EQ(playAds->fullScreenRequests, 1) << "one second after the hit";
  ASSERT_TRUE(stepUntil([&] { return world->activeSceneName() == kMenuSceneName; }, 1.2f));
  step();
  EXPECT_EQ(text("//HighscoreText"), "HighScore:7");
  ASSERT_TRUE(shown("//ScoreText"));
  EXPECT_EQ(text("//ScoreText"), "Score:3");
  stepSeconds(1);
  EXPECT_FALSE(shown("//NewBestBadge")) << "3 did not beat 7";
}

TEST_F(PlayFlow, AGameThatBeatTheBestGetsItsMomentOnTheMenuOnce) {
  PrefsStore::instance().setInt(kBestScoreKey, 1);
  loadMenu();
  world->findObjectOfType<Menu>()->Play();
  ASSERT_TRUE(stepUntil([&] { return world->activeSceneName() == kPlaySceneName; }, 2));
  stepSeconds(1.5f);
  for (int i = 0; i < 4; ++i) collectPoint();
  dieAndReachMenu();
  // The best of 4 was stored during play, yet one frame into the menu the text still shows the
  // value from before the game.
  EXPECT_EQ(text("//HighscoreText"), "HighScore:1") << "the counter starts from the old best";
  EXPECT_FALSE(shown("//NewBestBadge"));
  stepSeconds(1.2f);
  EXPECT_TRUE(shown("//NewBestBadge"));
  EXPECT_EQ(text("//HighscoreText"), "HighScore:4");
  loadMenu();
  stepSeconds(1.2f);
  EXPECT_FALSE(shown("//NewBestBadge")) << "the same best is not celebrated twice";
  EXPECT_EQ(text("//HighscoreText"), "HighScore:4");
}

TEST_F(PlayFlow, PauseStopsGameTimeAndTheToggleTakesItBack) {
  startGame();
  EXPECT_FALSE(shown("//PauseScreen"));
  game().TogglePause();
  EXPECT_EQ(Time::timeScale(), 0);
  EXPECT_TRUE(shown("//PauseScreen"));
  const Vec3 at = world->findByPath("//Ball")->transform().position();
  // The world still steps 30 frames here; the ball keeps its exact height because the time scale
  // is 0.
  stepSeconds(0.5f);
  EXPECT_EQ(world->findByPath("//Ball")->transform().position().y, at.y);
  game().TogglePause();
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_FALSE(shown("//PauseScreen"));

  // Taken to the hub while paused (a lost connection does that), the app does not stay frozen.
  game().TogglePause();
  ads->goto_menu();
  EXPECT_EQ(world->activeSceneName(), kHubScene);
  EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(PlayFlow, TheAudioSwitchIsStoredAndShown) {
  // SetUp stores 0 under this key, so the switch must be turned on before the menu loads and reads
  // it.
  PrefsStore::instance().setInt(kAudioKey, 1);
  loadMenu();
  Menu* menu = world->findObjectOfType<Menu>();
  EXPECT_EQ(menu->AudioImage->icon, menu->AudioOn);
  menu->Audio();
  EXPECT_EQ(PrefsStore::instance().getInt(kAudioKey), 0);
  EXPECT_EQ(menu->AudioImage->icon, menu->AudioOff);
  loadMenu();
  // Looked up again because loading the scene builds another Menu; the earlier pointer belongs to
  // the scene that was replaced.
  Menu* again = world->findObjectOfType<Menu>();
  EXPECT_EQ(again->AudioImage->icon, again->AudioOff) << "a new menu reads the stored switch";
}

}  // namespace
}  // namespace zv::games::roundball::testing
