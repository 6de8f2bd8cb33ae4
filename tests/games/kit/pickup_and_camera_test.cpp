/*
 * Steps coins and cameras through fixed frame times and compares their motion with worked-out
 * positions. The coin tests cover the idle bounce and the rise after GoUp; the camera tests cover
 * shaking, following a ball and the blur switch. Each lets a frame run before it relies on what a
 * component sets up at its start.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "games/kit/coin_managers.h"
#include "games/kit/coin_pickup.h"
#include "games/kit/follow_camera.h"
#include "platform/physics/internal/colliders2d.h"
#include "platform/physics/internal/physics2d.h"
#include "platform/render/internal/scene/camera.h"
#include "tests/games/kit/kit_fixture.h"

namespace zv::tovik {
namespace {

using Pickups = testing::KitTest;
using FollowCameras = testing::KitTest;

TEST_F(Pickups, ABounceTakesOneSecondAndRisesHalfAUnit) {
  auto* coin = add<CoinController>("coin");
  coin->transform().setPosition({2, 1, 0});
  float highest = 1, highestAt = 0;
  for (int frame = 1; frame <= 20; ++frame) {  // 20 frames of 0.05 s
    world->step(0.05f);
    const float y = coin->transform().position().y;
    // The strict comparison keeps the first frame at the peak: frame 10, at 0.5 s.
    if (y > highest) highest = y, highestAt = 0.05f * static_cast<float>(frame);
  }
  EXPECT_NEAR(highest, 1.5f, 1e-4);
  EXPECT_NEAR(highestAt, 0.5f, 1e-4);
  EXPECT_NEAR(coin->transform().position().y, 1, 1e-4) << "back down after one second";
  EXPECT_FLOAT_EQ(coin->transform().position().x, 2);
  // 20 frames of 2 degrees make 40.
  EXPECT_NEAR(coin->transform().localEulerAngles().y, 40, 1e-3) << "2 degrees per frame, whatever the frame time";
}

TEST_F(Pickups, GoUpRisesTenThenParksTheCoinUnderTheCoinService) {
  world->addSystem<Physics2D>();
  auto* service = add<CoinManager12>("CoinManager12");
  auto* coin = add<CoinController>("coin");
  auto* collider = coin->gameObject().addComponent<CircleCollider2D>();
  // Switched off beforehand, so that finding it enabled at the end shows that parking the coin
  // turned it back on.
  collider->setEnabled(false);
  coin->transform().setPosition({3, 1, 0});
  frames(1, 0.05f);
  coin->GoUp();
  // Read here because the frame before has already bounced the coin off y = 1.
  const float startY = coin->transform().position().y;
  frames(5, 0.05f);
  EXPECT_NEAR(coin->transform().position().y, startY + 5, 1e-3) << "halfway after 0.25 s";
  EXPECT_TRUE(coin->gameObject().activeSelf());
  // 11 frames are 0.55 s, one frame past the 0.5 s that the rise of 10 takes.
  frames(6, 0.05f);
  EXPECT_FALSE(coin->gameObject().activeSelf());
  EXPECT_EQ(coin->transform().parent(), &service->transform());
  EXPECT_EQ(coin->transform().position(), (Vec3{0, 0, 0}));
  EXPECT_TRUE(collider->enabled());
  EXPECT_TRUE(coin->stop);
}

TEST_F(FollowCameras, AShakeWithTheDefaultsLastsAThirdOfASecondThenRestores) {
  auto* camera = add<CameraController>("camera");
  camera->transform().setPosition({0, 0, -10});
  frames(1);
  camera->ShakeCamera();
  int shakenFrames = 0;
  float farthest = 0;
  // The bound of 60 frames ends the loop even if the shake does not.
  for (int i = 0; i < 60 && camera->isShaking(); ++i) {
    frames(1);
    ++shakenFrames;
    farthest = std::max(farthest, (camera->transform().position() - Vec3{0, 0, -10}).length());
  }
  // 0.1 / 0.3 s is 20 frames, and the tolerance of 0.02 s allows one frame either way.
  EXPECT_NEAR(shakenFrames / 60.0f, 0.1f / 0.3f, 0.02f);
  EXPECT_LE(farthest, 0.2f + 1e-5f) << "inside a sphere of shakeAmount";
  EXPECT_GT(farthest, 0);
  EXPECT_EQ(camera->transform().position(), (Vec3{0, 0, -10}));
}

TEST_F(FollowCameras, FollowsCriticallyDampedOnlyWhileTheGameSaysSo) {
  GameObject* ball = world->createObject("ball");
  auto* camera = add<CameraControlle15>("camera");
  camera->playerTransform = &ball->transform();
  camera->transform().setPosition({0, 2, -10});
  bool playing = true;
  // Captures the flag by reference, so setting it to false further down reaches the camera.
  camera->isGamePlaying = [&] { return playing; };
  frames(1);
  // The offset is taken at the start as camera minus ball, here with the ball at the origin.
  EXPECT_EQ(camera->originalDistance, (Vec3{0, 2, -10}));

  ball->transform().setPosition({4, 0, 0});
  frames(30);
  EXPECT_EQ(camera->transform().position(), (Vec3{0, 2, -10})) << "IsFollowPlayer is off";

  camera->IsFollowPlayer = true;
  float lastX = 0;
  for (int i = 0; i < 60; ++i) {
    frames(1);
    const float x = camera->transform().position().x;
    // Rising without a step back and without passing 4 is what tells critical damping from a
    // spring that swings.
    EXPECT_GE(x, lastX) << "no swinging back";
    EXPECT_LE(x, 4 + 1e-4f) << "no overshoot";
    lastX = x;
  }
  EXPECT_NEAR(lastX, 4, 1e-3) << "arrived within a second";

  playing = false;
  ball->transform().setPosition({-4, 0, 0});
  frames(10);
  EXPECT_NEAR(camera->transform().position().x, 4, 1e-3);
  // FixPosition jumps straight to ball plus offset, (-4, 0, 0) + (0, 2, -10), even while the game
  // is not playing.
  camera->FixPosition();
  EXPECT_EQ(camera->transform().position(), (Vec3{-4, 2, -10}));
}

TEST_F(FollowCameras, TheBlockPuzzleCameraStartsWithoutBlur) {
  GameObject* o = world->createObject("camera");
  Camera* cam = o->addComponent<Camera>();
  // Blur is on before the controller exists, so the first frame has to switch it off.
  cam->blur.enabled = true;
  auto* controller = o->addComponent<CameraController5>();
  frames(1);
  EXPECT_FALSE(cam->blur.enabled);
  controller->EnableBlur();
  EXPECT_TRUE(cam->blur.enabled);
}

}  // namespace
}  // namespace zv::tovik
