// The pause of a game under a full-screen advert: the time scale it had comes back, its own pause
// included, and no input reaches game code while the cover is on.
#include <gtest/gtest.h>

#include "app/ads/game_cover.h"
#include "platform/engine/internal/time.h"
#include "platform/engine/internal/world.h"

namespace zv::app {
namespace {

struct CoverCase {
  const char* name;
  float gameTimeScale;  // what the game had set before the advert
};

class GameCoverTest : public ::testing::TestWithParam<CoverCase> {};

TEST_P(GameCoverTest, TheGameGetsItsOwnTimeScaleBack) {
  World world;
  Time::setTimeScale(GetParam().gameTimeScale);
  GameCover cover;
  cover.cover();
  EXPECT_EQ(Time::timeScale(), 0);
  // A second advert event while covered (the video's opened after the entry video was seen) must
  // not take the paused 0 for the game's own scale.
  cover.cover();
  cover.uncover();
  EXPECT_EQ(Time::timeScale(), GetParam().gameTimeScale);
  cover.uncover();
  EXPECT_EQ(Time::timeScale(), GetParam().gameTimeScale) << "a second close changes nothing";
}

INSTANTIATE_TEST_SUITE_P(Scales, GameCoverTest,
                         ::testing::Values(CoverCase{"Running", 1}, CoverCase{"SlowMotion", 0.5f},
                                           CoverCase{"PausedByTheGame", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GameInputGate, GameCodeReadsNothingWhileCovered) {
  World world;
  GameCover cover;
  GameInputGate& gate = gameInputGate(world);
  EXPECT_EQ(&gate, &gameInputGate(world)) << "one gate per world";
  gate.cover = &cover;

  cover.cover();
  world.input().press(0, {540, 900});
  world.input().keyDown(Key::Space);
  world.step(0.02);
  EXPECT_FALSE(world.input().pointerDown());
  EXPECT_FALSE(world.input().pointerHeld());
  EXPECT_EQ(world.input().touchCount(), 0);
  EXPECT_FALSE(world.input().getKey(Key::Space));

  // Gone: the finger still on the glass reads as held again, the key too.
  cover.uncover();
  world.step(0.02);
  EXPECT_TRUE(world.input().pointerHeld());
  EXPECT_TRUE(world.input().getKey(Key::Space));
}

}  // namespace
}  // namespace zv::app
