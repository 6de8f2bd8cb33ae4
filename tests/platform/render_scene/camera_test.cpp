#include "platform/render/internal/scene/camera.h"

#include <gtest/gtest.h>

#include "platform/engine/internal/game_object.h"
#include "platform/engine/internal/world.h"

namespace zv {
namespace {

void expectNear(Vec3 a, Vec3 b, float tol = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

class CameraTest : public ::testing::Test {
 protected:
  Camera* makeCamera(Vec3 position, Vec3 euler = {}) {
    GameObject* o = world.createObject("cam");
    o->transform().setPosition(position);
    o->transform().setEulerAngles(euler);
    return o->addComponent<Camera>();
  }
  World world;
};

TEST_F(CameraTest, OrthographicMapsTheViewToThePortraitCanvas) {
  Camera* cam = makeCamera({0, 0, -10});
  cam->orthographicSize = 5;  // 10 units tall, 10 * 1080 / 1920 = 5.625 wide
  struct Case {
    Vec3 world;
    Vec3 screen;
  };
  const Case cases[] = {
      {{0, 0, 0}, {540, 960, 10}},          // the centre of the view is the centre of the canvas
      {{0, 5, 0}, {540, 1920, 10}},         // the top edge of the view is the top of the canvas
      {{-2.8125f, -5, 0}, {0, 0, 10}},      // bottom-left corner: the canvas origin
      {{2.8125f, 5, 3}, {1080, 1920, 13}},  // z is the distance in front of the camera
  };
  for (const Case& c : cases) {
    expectNear(cam->worldToScreenPoint(c.world), c.screen, 0.05f);
    expectNear(cam->screenToWorldPoint(c.screen), c.world);
  }
}

TEST_F(CameraTest, ConversionsRoundTripForTurnedAndPerspectiveCameras) {
  struct Case {
    bool orthographic;
    Vec3 position;
    Vec3 euler;
    Rect rect;
  };
  const Case cameras[] = {
      {true, {0, 0, -10}, {0, 0, 0}, {0, 0, 1, 1}},
      {true, {3, 20, -15}, {35, 45, 0}, {0, 0, 1, 1}},      // the stacking game's tilted view
      {true, {0, 0, -10}, {0, 0, 30}, {0.25f, 0.5f, 0.5f, 0.5f}},
      {false, {0, 2, -8}, {10, 0, 0}, {0, 0, 1, 1}},
      {false, {5, 1, 5}, {0, 200, 0}, {0.1f, 0.1f, 0.8f, 0.6f}},
  };
  const Vec3 points[] = {{0, 0, 0}, {1.5f, -2, 3}, {-4, 7, 12}};
  for (const Case& c : cameras) {
    Camera* cam = makeCamera(c.position, c.euler);
    cam->orthographic = c.orthographic;
    cam->rect = c.rect;
    for (Vec3 p : points) {
      const Vec3 screen = cam->worldToScreenPoint(p);
      if (screen.z <= cam->nearClipPlane) continue;  // behind: no image
      expectNear(cam->screenToWorldPoint(screen), p, 2e-3f);
      const Vec3 vp = cam->worldToViewportPoint(p);
      expectNear(cam->viewportToWorldPoint(vp), p, 2e-3f);
      // The ray through the point's image passes through the point.
      const CameraRay ray = cam->screenPointToRay({screen.x, screen.y});
      const Vec3 toPoint = p - ray.origin;
      const float along = toPoint.dot(ray.direction);
      expectNear(ray.at(along), p, 2e-3f);
    }
  }
}

TEST_F(CameraTest, PerspectiveShrinksWithDistanceAndFieldOfView) {
  Camera* cam = makeCamera({0, 0, -10});
  cam->orthographic = false;
  cam->fieldOfView = 90;  // at distance d the view is 2d tall
  EXPECT_NEAR(cam->worldToViewportPoint({0, 10, 0}).y, 1.0f, 1e-4f);
  EXPECT_NEAR(cam->worldToViewportPoint({0, 10, 10}).y, 0.75f, 1e-4f);
  // The projection matrix agrees with the conversions.
  const Vec3 ndc = cam->worldToClipMatrix().transformPoint({0, 5, 0});
  EXPECT_NEAR(ndc.y * 0.5f + 0.5f, cam->worldToViewportPoint({0, 5, 0}).y, 1e-4f);
}

TEST_F(CameraTest, MainPrefersTheTaggedCameraAndSkipsDisabledOnes) {
  Camera* first = makeCamera({0, 0, -10});
  Camera* tagged = makeCamera({0, 0, -10});
  EXPECT_EQ(Camera::main(), first);
  tagged->gameObject().setTag("MainCamera");
  EXPECT_EQ(Camera::main(), tagged);
  tagged->setEnabled(false);
  EXPECT_EQ(Camera::main(), first);
  first->gameObject().setActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, CamerasDrawInDepthOrder) {
  Camera* a = makeCamera({0, 0, -10});
  Camera* b = makeCamera({0, 0, -10});
  a->depth = 2;
  b->depth = -1;
  const auto order = Camera::allCameras(world);
  ASSERT_EQ(order.size(), 2u);
  EXPECT_EQ(order[0], b);
  EXPECT_EQ(order[1], a);
}

}  // namespace
}  // namespace zv
