/*
 * Tests easing functions and keyframe curves mostly through the properties they must keep: fixed
 * ends, mirror symmetry, steady growth, passing through their keys and holding beyond them. The
 * last test joins the two halves by sampling eases into curves and comparing the results.
 */
#include <gtest/gtest.h>

#include "platform/anim/internal/animation_curve.h"
#include "platform/anim/internal/easing.h"

namespace zv {
namespace {

TEST(Easing, EveryCurveStartsAtZeroEndsAtOneAndClampsItsInput) {
  // The cast needs the Ease values to run from 0 without gaps; a new one counted in kEaseCount is
  // then covered here too, including its name.
  for (int i = 0; i < kEaseCount; ++i) {
    const Ease e = Ease(i);
    SCOPED_TRACE(std::string(easeName(e)));
    EXPECT_NEAR(ease(e, 0), 0, 1e-5f);
    EXPECT_NEAR(ease(e, 1), 1, 1e-5f);
    EXPECT_NEAR(ease(e, -3), 0, 1e-5f);
    EXPECT_NEAR(ease(e, 7), 1, 1e-5f);
    EXPECT_EQ(easeFromName(easeName(e)), e);
  }
  EXPECT_EQ(easeFromName("Wobbly"), std::nullopt);
}

TEST(Easing, OutMirrorsInAndInOutPassesTheMiddle) {
  const Ease families[][3] = {{Ease::InQuad, Ease::OutQuad, Ease::InOutQuad},
                              {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic},
                              {Ease::InSine, Ease::OutSine, Ease::InOutSine},
                              {Ease::InBack, Ease::OutBack, Ease::InOutBack},
                              {Ease::InElastic, Ease::OutElastic, Ease::InOutElastic},
                              {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce}};
  for (const auto& f : families) {
    SCOPED_TRACE(std::string(easeName(f[0])));
    // Mirroring means out(t) = 1 - in(1 - t): for the quadratic at 0.3, in(0.7) is 0.49 and out is
    // 0.51. The limit of 1.0001 lets the summed steps reach 1 despite rounding.
    for (float t = 0; t <= 1.0001f; t += 0.05f) EXPECT_NEAR(ease(f[1], t), 1 - ease(f[0], 1 - t), 1e-4f);
    EXPECT_NEAR(ease(f[2], 0.5f), 0.5f, 1e-4f);
  }
}

TEST(Easing, ShapesOfTheFamilies) {
  // Monotonic ones never step back; "in" curves start slow (below the line), "out" curves fast.
  const Ease monotonic[] = {Ease::Linear,  Ease::InQuad, Ease::OutQuad,  Ease::InOutQuad, Ease::InCubic,
                            Ease::OutCubic, Ease::InOutCubic, Ease::InSine, Ease::OutSine, Ease::InOutSine};
  for (Ease e : monotonic) {
    // Starting from 0 is right for every ease in the list, as each begins there.
    float last = 0;
    for (float t = 0.01f; t <= 1.0001f; t += 0.01f) {
      EXPECT_GE(ease(e, t), last - 1e-6f) << easeName(e) << " at " << t;
      last = ease(e, t);
    }
  }
  EXPECT_LT(ease(Ease::InQuad, 0.3f), 0.3f);
  EXPECT_GT(ease(Ease::OutQuad, 0.3f), 0.3f);
  // Back dips below 0 (in) or overshoots 1 (out); bounce and elastic stay near their ends.
  EXPECT_LT(ease(Ease::InBack, 0.2f), 0);
  EXPECT_GT(ease(Ease::OutBack, 0.8f), 1);
  EXPECT_GT(ease(Ease::OutElastic, 0.1f), 1);
  for (float t = 0; t <= 1; t += 0.01f) {
    EXPECT_GE(ease(Ease::OutBounce, t), 0);
    // A bounce touches 1 but does not pass it, unlike Back and Elastic above; the margin only
    // covers rounding.
    EXPECT_LE(ease(Ease::OutBounce, t), 1 + 1e-5f);
  }
}

TEST(AnimationCurve, EvaluatesBetweenKeysAndHoldsBeyondThem) {
  // From value 2 at time 0 to value 10 at time 4, so 2 per unit of time: time 1 gives 4, and time
  // 9 holds 10.
  const AnimationCurve line = AnimationCurve::linear(0, 2, 4, 10);
  struct Case {
    float t, value;
  };
  for (Case c : {Case{-1, 2}, Case{0, 2}, Case{1, 4}, Case{2, 6}, Case{4, 10}, Case{9, 10}})
    EXPECT_NEAR(line.evaluate(c.t), c.value, 1e-4f) << c.t;

  // Flat tangents: slow at both ends, the midpoint in the middle.
  const AnimationCurve s = AnimationCurve::easeInOut();
  EXPECT_NEAR(s.evaluate(0.5f), 0.5f, 1e-5f);
  // Flat tangents give 3t² - 2t³, which is 0.028 at 0.1 and 0.972 at 0.9.
  EXPECT_LT(s.evaluate(0.1f), 0.05f);
  EXPECT_GT(s.evaluate(0.9f), 0.95f);

  // Keys come in any order; a curve of one key is constant; an empty one is 0.
  const AnimationCurve unordered{{1, 1, 0, 0}, {0, 0, 0, 0}, {0.5f, 0.8f, 0, 0}};
  EXPECT_NEAR(unordered.evaluate(0.5f), 0.8f, 1e-5f);
  EXPECT_EQ(AnimationCurve::constant(3).evaluate(12), 3);
  EXPECT_EQ(AnimationCurve().evaluate(0.5f), 0);
}

TEST(AnimationCurve, KeysCanBeAddedAndMadeLinearOrSmooth) {
  AnimationCurve c;
  c.addKey(1, 1);
  c.addKey(0, 0);
  c.addKey(0.5f, 0.25f);
  ASSERT_EQ(c.length(), 3);
  // The key at 0.5 was added last but must sit at index 1, since keys are kept in order of time.
  EXPECT_EQ(c.keys()[1].time, 0.5f);
  c.makeLinear();
  // The two segments differ in slope: halfway to (0.5, 0.25) is 0.125, and halfway from there to
  // (1, 1) is 0.625.
  EXPECT_NEAR(c.evaluate(0.25f), 0.125f, 1e-5f);
  EXPECT_NEAR(c.evaluate(0.75f), 0.625f, 1e-5f);
  c.smoothTangents();
  EXPECT_NEAR(c.evaluate(0.5f), 0.25f, 1e-5f);  // still through its keys
  c.removeKey(1);
  EXPECT_EQ(c.length(), 2);
}

TEST(AnimationCurve, AnEaseSampledAsACurveFollowsIt) {
  for (Ease e : {Ease::OutQuad, Ease::InOutSine, Ease::OutBack}) {
    const AnimationCurve c = AnimationCurve::fromEase(e, 24);
    // The tolerance is wider than elsewhere because the curve only interpolates between samples;
    // OutBack also checks that values above 1 survive.
    for (float t = 0; t <= 1.0001f; t += 0.05f) EXPECT_NEAR(c.evaluate(t), ease(e, t), 0.01f) << easeName(e) << t;
  }
}

}  // namespace
}  // namespace zv
