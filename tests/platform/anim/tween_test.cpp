#include "platform/anim/internal/tween.h"

#include <gtest/gtest.h>

#include "platform/anim/internal/motion.h"
#include "platform/engine/internal/game_object.h"
#include "platform/engine/internal/world.h"
#include "platform/render/internal/scene/sprite_renderer.h"

namespace zv {
namespace {

class TweenTest : public ::testing::Test {
 protected:
  void frames(int n, float dt = 0.05f) {
    for (int i = 0; i < n; ++i) world.step(dt);
  }
  World world;
  GameObject* obj = world.createObject("panel");
};

TEST_F(TweenTest, MovesFromWhereItIsToTheTargetAndLandsExactly) {
  obj->transform().setLocalPosition({0, -48, 0});
  int completed = 0;
  tween::moveLocalTo(obj->transform(), {0, 0, 0}, 0.2f).ease(Ease::OutQuad).onComplete([&] { ++completed; });
  frames(2);  // half of the time
  const float y = obj->transform().localPosition().y;
  EXPECT_GT(y, -48 + 48 * 0.6f);  // ease-out: well past half of the way
  EXPECT_LT(y, 0);
  frames(10);
  EXPECT_EQ(obj->transform().localPosition(), (Vec3{0, 0, 0}));
  EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, DelayedTweensReadTheirStartWhenTheyStart) {
  tween::scaleTo(obj->transform(), 2.0f, 0.1f).delay(0.3f);
  frames(2);
  obj->transform().setLocalScale({4, 4, 4});  // moved during the delay
  frames(3);  // the delay ends here
  frames(4);
  EXPECT_EQ(obj->transform().localScale(), (Vec3{2, 2, 2}));
}

TEST_F(TweenTest, ScaledTweensPauseWithTheGameAndUnscaledOnesDoNot) {
  float scaled = 0, real = 0;
  tween::value(*obj, 0.0f, 1.0f, 0.5f, [&](float v) { scaled = v; });
  tween::value(*obj, 0.0f, 1.0f, 0.5f, [&](float v) { real = v; }).unscaled();
  world.time().timeScale = 0;
  frames(20);
  EXPECT_EQ(scaled, 0);
  EXPECT_EQ(real, 1);
}

TEST_F(TweenTest, KillStopsOrCompletesAndTweensEndWithTheirObject) {
  float v = -1;
  bool done = false;
  TweenHandle h = tween::value(*obj, 0.0f, 10.0f, 1.0f, [&](float x) { v = x; }).onComplete([&] { done = true; });
  frames(3);
  h.kill(true);
  EXPECT_EQ(v, 10);
  EXPECT_TRUE(done);
  EXPECT_FALSE(h.isActive());
  h.ease(Ease::InQuad).kill();  // a finished tween ignores its handle

  auto* sprite = obj->addComponent<SpriteRenderer>();
  TweenHandle fade = tween::fadeTo(*sprite, 0, 1.0f);
  frames(2);
  EXPECT_EQ(tween::killAll(*obj), 1);
  world.destroy(obj);
  frames(2);
  EXPECT_FALSE(fade.isActive());
  fade.kill(true);  // its object is gone: nothing happens
}

TEST_F(TweenTest, LoopsPingPongAndPulsesReturnToRest) {
  float v = 0;
  tween::value(*obj, 0.0f, 1.0f, 0.1f, [&](float x) { v = x; }).loops(3, LoopMode::PingPong);
  frames(3);  // 0.15 s: on the way back of the second pass
  EXPECT_GT(v, 0.3f);
  EXPECT_LT(v, 0.7f);
  frames(10);
  EXPECT_EQ(v, 1);  // three passes end forwards

  // A counter pulsed again before its pulse ended must not keep growing.
  for (int i = 0; i < 5; ++i) {
    tween::pulse(obj->transform(), 0.12f, 0.3f);
    frames(2);
  }
  frames(20);
  EXPECT_EQ(obj->transform().localScale(), (Vec3{1, 1, 1}));
}

TEST_F(TweenTest, LookGuideMotionOneLiners) {
  float opacity = -1, offset = 1;
  motion::panelIn(*obj, [&](float a, float dy) {
    opacity = a;
    offset = dy;
  });
  EXPECT_EQ(opacity, 0);  // applied at once: no frame shows the panel before it fades in
  EXPECT_EQ(offset, -motion::kPanelRise);
  frames(6);
  EXPECT_EQ(opacity, 1);
  EXPECT_EQ(offset, 0);

  std::int64_t shown = 0;
  motion::rollCounter(*obj, 100, 250, [&](std::int64_t v) { shown = v; }, &obj->transform());
  frames(2);
  EXPECT_GT(shown, 100);
  EXPECT_LT(shown, 250);
  EXPECT_GT(obj->transform().localScale().x, 1);
  frames(10);
  EXPECT_EQ(shown, 250);
  EXPECT_EQ(obj->transform().localScale(), (Vec3{1, 1, 1}));
}

}  // namespace
}  // namespace zv
