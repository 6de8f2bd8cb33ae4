// The rules of the rings, the point and the turning, as plain functions and in the scene.
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

#include "games/roundball/platform_controller.h"
#include "games/roundball/ring_layout.h"
#include "platform/engine/internal/input.h"
#include "tests/games/roundball/roundball_fixture.h"

namespace zv::games::roundball::testing {
namespace {

constexpr float kRadius = 2.5f;

TEST(RingRules, OneMoreSpikeEveryThreePoints) {
  struct Case {
    int score, spikes;
  };
  for (const Case c : {Case{0, 5}, Case{2, 5}, Case{3, 6}, Case{29, 14}, Case{30, 15}}) {
    const auto angles = ringAngles(c.score, kRadius, [](float lo, float) { return lo; });
    EXPECT_EQ(ringSpikeCount(c.score), c.spikes) << "score " << c.score;
    EXPECT_EQ(static_cast<int>(angles.size()), c.spikes) << "score " << c.score;
  }
  EXPECT_EQ(openingSpikeCount(kRadius), 31) << "two spikes per unit of a 2.5 wall";
}

// Whatever the draws, the last spike of a ring stays within count × maxStep of the first, so the
// ring never runs past the top of the arena onto its own first spikes. The low end of the step
// passes maxStep from about 80 points on: draws there are where a ring would wrap.
TEST(RingRules, ARingNeverWrapsPastAFullTurn) {
  const RandomRange lowest = [](float lo, float) { return lo; };
  const RandomRange highest = [](float, float hi) { return hi; };
  // What a random source does when asked for a range the wrong way round: a value between.
  const RandomRange reversed = [](float lo, float hi) { return std::max(lo, hi); };
  for (int score : {0, 3, 30, 78, 81, 90, 150, 300, 1100}) {
    const int count = ringSpikeCount(score);
    const int maxStep = ringMaxStep(count);
    for (const RandomRange* draw : {&lowest, &highest, &reversed}) {
      const auto angles = ringAngles(score, kRadius, *draw);
      ASSERT_FALSE(angles.empty());
      float previous = 0;
      for (float a : angles) {
        EXPECT_GE(a, previous) << "score " << score;
        EXPECT_LE(a - previous, static_cast<float>(maxStep) + 1e-4f) << "score " << score;
        previous = a;
      }
      EXPECT_LE(angles.back(), static_cast<float>(count * maxStep) + 1e-3f) << "score " << score;
      EXPECT_LE(count * maxStep, 360);
    }
  }
}

TEST(RingRules, StepsComeFromTheUpperHalfOfTheirRange) {
  // Score 0: five spikes, maxStep 72, minStep 180 / (2.5 · 2π) ≈ 11.46: steps in [41.7, 72].
  float seenLo = 0, seenHi = 0;
  ringAngles(0, kRadius, [&](float lo, float hi) {
    seenLo = lo;
    seenHi = hi;
    return lo;
  });
  EXPECT_NEAR(seenLo, 11.459f + (72 - 11.459f) * 0.5f, 1e-2f);
  EXPECT_FLOAT_EQ(seenHi, 72);
}

TEST(RingRules, SpikesPointAtTheCentreAndThePointKeepsItsBand) {
  const SpikePose top = spikePose(0, kRadius), right = spikePose(90, kRadius);
  EXPECT_NEAR(top.localPosition.x, 0, 1e-5f);
  EXPECT_NEAR(top.localPosition.y, kRadius, 1e-5f);
  EXPECT_FLOAT_EQ(top.localRotation, 180);
  EXPECT_NEAR(right.localPosition.x, kRadius, 1e-5f);
  EXPECT_NEAR(right.localPosition.y, 0, 1e-5f);
  EXPECT_FLOAT_EQ(right.localRotation, 90);
  // The vertical coordinate is the cosine alone, whatever r is.
  const Vec3 up = pointPosition(2, 0), side = pointPosition(2, 90);
  EXPECT_NEAR(up.x, 0, 1e-5f);
  EXPECT_NEAR(up.y, 1, 1e-5f);
  EXPECT_NEAR(side.x, 2, 1e-5f);
  EXPECT_NEAR(side.y, 0, 1e-5f);
}

TEST(TurnRules, TheFirstTouchPicksTheHalfAndTheMiddleTurnsBack) {
  struct Case {
    float x;
    float direction;
  };
  for (const Case c : {Case{0, -1}, Case{539, -1}, Case{kScreenWidth / 2, -1}, Case{541, 1}, Case{1080, 1}}) {
    Input input;
    input.press(0, {c.x, 900});
    input.beginFrame();
    EXPECT_EQ(turnDirection(input), c.direction) << "touch at x = " << c.x;
  }
  Input keys;
  EXPECT_EQ(turnDirection(keys), 0);
  keys.keyDown(Key::Right);
  keys.beginFrame();
  EXPECT_EQ(turnDirection(keys), 1);
  keys.keyUp(Key::Right);
  keys.keyDown(Key::Left);
  keys.beginFrame();
  EXPECT_EQ(turnDirection(keys), -1);
  // A touch wins over the keys.
  keys.press(0, {900, 900});
  keys.beginFrame();
  EXPECT_EQ(turnDirection(keys), 1);
}

using ArenaTurn = RoundBallTest;

TEST_F(ArenaTurn, NinetyDegreesASecondAndATouchOnTheMiddleTurnsClockwise) {
  loadPlay();
  const float before = arena().eulerAngles().z;
  world->input().press(0, {kScreenWidth / 2, 900});
  stepSeconds(1);
  world->input().release(0, {kScreenWidth / 2, 900});
  step();
  float turned = arena().eulerAngles().z - before;
  if (turned > 180) turned -= 360;
  EXPECT_NEAR(turned, -90, 2.0f);
}

}  // namespace
}  // namespace zv::games::roundball::testing
