#include <gtest/gtest.h>

#include "platform/render/internal/draw/material.h"
#include "platform/render/internal/scene/mesh_renderer.h"
#include "scene_fixture.h"

namespace zv {
namespace {

using testing::SceneFixture;

TEST(BoxMesh, FacesAreFlatAndWoundOutwards) {
  const auto box = Mesh::box({2, 1, 3});
  ASSERT_EQ(box->vertices.size(), 24u);
  ASSERT_EQ(box->triangles.size(), 36u);
  const struct {
    BoxFace face;
    Vec3 normal;
  } faces[] = {{BoxFace::Front, {0, 0, 1}}, {BoxFace::Top, {0, 1, 0}},   {BoxFace::Back, {0, 0, -1}},
               {BoxFace::Bottom, {0, -1, 0}}, {BoxFace::Left, {-1, 0, 0}}, {BoxFace::Right, {1, 0, 0}}};
  for (const auto& f : faces) {
    // The four vertices of a face lie on its plane.
    for (std::uint32_t i : Mesh::boxFaceVertices(f.face)) {
      const Vec3 v = box->vertices[i];
      EXPECT_NEAR(v.dot(f.normal), std::fabs(Vec3{1, 0.5f, 1.5f}.dot(f.normal)), 1e-6f) << int(f.face);
    }
  }
  // Every triangle's (b - a) x (c - a) points away from the centre.
  for (std::size_t t = 0; t < 36; t += 3) {
    const Vec3 a = box->vertices[box->triangles[t]], b = box->vertices[box->triangles[t + 1]],
               c = box->vertices[box->triangles[t + 2]];
    EXPECT_GT((b - a).cross(c - a).dot((a + b + c) / 3), 0) << t / 3;
  }
}

class MeshFrameTest : public SceneFixture {
 protected:
  MeshRenderer* box(Vec3 at, Vec3 size, const Color& color) {
    GameObject* o = world.createObject("box");
    o->transform().setPosition(at);
    o->addComponent<MeshFilter>(Mesh::box(size));
    auto* r = o->addComponent<MeshRenderer>();
    r->material().setColor(color);
    return r;
  }
};

// A channel ratio test, since faces are shaded: which of red and blue dominates.
bool reddish(render::Rgba8 p) { return p.r > 40 && p.r > 2 * p.b; }
bool bluish(render::Rgba8 p) { return p.b > 40 && p.b > 2 * p.r; }

TEST_F(MeshFrameTest, TheNearerBoxHidesTheFartherOneWhateverTheDrawOrder) {
  // Tilted views of the stacking game: orthographic from above, and a perspective one.
  struct View {
    bool orthographic;
    Vec3 position;
    Vec3 euler;
  };
  const View views[] = {{true, {8, 10, -8}, {35, -45, 0}}, {false, {6, 8, -12}, {30, -25, 0}}};
  for (const View& v : views) {
    for (int created = 0; created < 2; ++created) {
      SCOPED_TRACE(::testing::Message() << "ortho " << v.orthographic << " created " << created);
      camera->orthographic = v.orthographic;
      cameraObject->transform().setPosition(v.position);
      cameraObject->transform().setEulerAngles(v.euler);
      // Two stacked blocks: the upper one is nearer the raised camera along the line of sight
      // through its top face... and both overlap on screen.
      MeshRenderer* lower = nullptr;
      MeshRenderer* upper = nullptr;
      if (created == 0) {
        lower = box({0, 0, 0}, {3, 1, 3}, Color{1, 0, 0});
        upper = box({0, 1, 0}, {3, 1, 3}, Color{0, 0, 1});
      } else {
        upper = box({0, 1, 0}, {3, 1, 3}, Color{0, 0, 1});
        lower = box({0, 0, 0}, {3, 1, 3}, Color{1, 0, 0});
      }
      const render::Image image = frame();
      // The top of the upper block and the side of the lower block show their own colours.
      EXPECT_TRUE(bluish(at(image, *camera, {0, 1.5f, 0}))) << "upper top";
      EXPECT_TRUE(reddish(at(image, *camera, {0, -0.2f, -1.5f}))) << "lower front side";
      // Where the lower block's top face would show, the upper block covers it.
      EXPECT_TRUE(bluish(at(image, *camera, {0, 0.5f, -1.5f}))) << "lower top hidden";
      world.destroyImmediate(&lower->gameObject());
      world.destroyImmediate(&upper->gameObject());
    }
  }
}

TEST_F(MeshFrameTest, ASmallBlockOnTheFarSideOfAWideBaseStaysOnTop) {
  // The block's centre is farther from the camera than the base's, so sorting by distance alone
  // would paint the base over it.
  cameraObject->transform().setPosition({0, 10, -10});
  cameraObject->transform().setEulerAngles({45, 0, 0});
  box({0, 0, 0}, {10, 1, 10}, Color{1, 0, 0});
  box({0, 1, 4}, {1, 1, 1}, Color{0, 0, 1});
  const render::Image image = frame();
  EXPECT_TRUE(bluish(at(image, *camera, {0, 1.5f, 4})));
  EXPECT_TRUE(bluish(at(image, *camera, {0, 1, 3.5f})));  // its front face
  EXPECT_TRUE(reddish(at(image, *camera, {2, 0.5f, 0})));
}

TEST_F(MeshFrameTest, ABoxInFrontHidesOneBehindIt) {
  camera->orthographic = false;
  box({0, 0, 5}, {2, 2, 2}, Color{1, 0, 0});  // far
  box({1, 0, 0}, {2, 2, 2}, Color{0, 0, 1});  // near, covering the right half of the far one
  const render::Image image = frame();
  EXPECT_TRUE(reddish(at(image, *camera, {-0.8f, 0, 4})));  // the far box's uncovered left part
  EXPECT_TRUE(bluish(at(image, *camera, {0.8f, 0, 4})));   // behind the near box
  EXPECT_TRUE(bluish(at(image, *camera, {1.5f, 0, -1})));
}

TEST_F(MeshFrameTest, FacesTurnedFromTheLightAreDarker) {
  cameraObject->transform().setPosition({6, 6, -6});
  cameraObject->transform().setEulerAngles({35, -45, 0});
  box({0, 0, 0}, {2, 2, 2}, Color{1, 1, 1});
  const render::Image image = frame();
  // The default light comes from above: the top is brighter than the sides.
  const render::Rgba8 top = at(image, *camera, {0, 1, 0});
  const render::Rgba8 side = at(image, *camera, {-1, 0, 0});
  EXPECT_GT(int(top.r), int(side.r) + 20);
}

TEST_F(MeshFrameTest, TexturesRepeatAcrossFacesWithUvBeyondOne) {
  // A texture with its left half red and its right half blue, shown twice across the quad.
  render::Image picture(64, 8, {255, 0, 0, 255});
  for (int y = 0; y < 8; ++y)
    for (int x = 32; x < 64; ++x) picture.setPixel(x, y, {0, 0, 255, 255});
  auto texture = Texture::create(std::move(picture));
  GameObject* o = world.createObject("quad");
  auto mesh = Mesh::quad({4, 2});
  mesh->uv = {{0, 0}, {2, 0}, {2, 1}, {0, 1}};
  o->addComponent<MeshFilter>(mesh);
  auto* r = o->addComponent<MeshRenderer>();
  r->setSharedMaterial(Material::create("Unlit/Texture"));
  r->material().mainTexture = texture;
  const render::Image image = frame();
  // Quarters across the quad: red, blue, red, blue.
  EXPECT_TRUE(reddish(at(image, *camera, {-1.5f, 0, 0})));
  EXPECT_TRUE(bluish(at(image, *camera, {-0.5f, 0, 0})));
  EXPECT_TRUE(reddish(at(image, *camera, {0.5f, 0, 0})));
  EXPECT_TRUE(bluish(at(image, *camera, {1.5f, 0, 0})));
}

}  // namespace
}  // namespace zv
