/*
 * Checks that a material stores colours and floats by name, that its shader name sets the lighting
 * and gradient flags, and that renderers sharing a material split only on a change. The last test
 * follows one texture from upload through resize to release, using the null device's texture count
 * as evidence.
 */
#include "platform/render/internal/draw/material.h"

#include <gtest/gtest.h>

#include "platform/engine/internal/game_object.h"
#include "platform/engine/internal/world.h"
#include "platform/render/internal/scene/mesh_renderer.h"
#include "platform/render/internal/devices/null_device.h"

namespace zv {
namespace {

TEST(Material, NamedColoursRoundTripAndUnsetOnesReadAsTheFallback) {
  Material m("Standard");
  EXPECT_EQ(m.color(), Color::white());
  EXPECT_FALSE(m.hasColor("_TopColor"));
  m.setColor("_Color", Color{0.2f, 0.4f, 0.6f, 1});
  m.setColor("_TopColor", Color::hex("#241B5C"));
  m.setColor("_TopColor", Color::hex("#120E33"));  // overwrites
  // The unnamed colour and "_Color" are one entry, and writing "_TopColor" leaves it alone.
  EXPECT_EQ(m.color(), (Color{0.2f, 0.4f, 0.6f, 1}));
  EXPECT_EQ(m.getColor("_TopColor"), Color::hex("#120E33"));
  EXPECT_EQ(m.getColor("_Missing", Color::black()), Color::black());
  m.setFloat("_Glossiness", 0.5f);
  EXPECT_EQ(m.getFloat("_Glossiness"), 0.5f);
}

TEST(Material, ShaderNamesDecideLightingAndGradients) {
  EXPECT_TRUE(Material("Standard").isLit());
  EXPECT_FALSE(Material("Unlit/Color").isLit());
  EXPECT_TRUE(Material("Custom/Gradient").isGradient());
  EXPECT_FALSE(Material("Custom/Gradient").isLit());
}

TEST(Material, ARendererGetsItsOwnCopyBeforeItChangesIt) {
  World world;
  auto shared = Material::create();
  shared->setColor(Color{1, 0, 0});
  auto* a = world.createObject("a")->addComponent<MeshRenderer>();
  auto* b = world.createObject("b")->addComponent<MeshRenderer>();
  a->setSharedMaterial(shared);
  b->setSharedMaterial(shared);
  b->material().setColor(Color{0, 1, 0});  // each new block gets a colour of its own
  // Read through sharedMaterial(), because material() would hand this renderer a copy too and the
  // inequality below would prove nothing.
  EXPECT_EQ(a->sharedMaterial()->color(), (Color{1, 0, 0}));
  EXPECT_EQ(b->material().color(), (Color{0, 1, 0}));
  EXPECT_NE(a->sharedMaterial(), b->sharedMaterial());
  // Later changes go to the same own copy.
  b->material().setColor(Color{0, 0, 1});
  EXPECT_EQ(b->sharedMaterial()->color(), (Color{0, 0, 1}));
}

TEST(TextureCache, UploadsOnceRefreshesAfterAChangeAndFreesWhatIsGone) {
  render::NullDevice device;
  TextureCache cache(device);
  auto t = Texture::solid(Color{1, 0, 0}, 4, 4);
  const auto h = cache.handleOf(*t);
  EXPECT_TRUE(h);
  EXPECT_EQ(cache.handleOf(*t), h);
  t->setImage(render::Image(8, 8));  // a new size needs a new texture
  const auto h2 = cache.handleOf(*t);
  EXPECT_EQ(device.textureSize(h2), (render::PixelSize{8, 8}));
  // One texture, not two: the 4 x 4 upload was released when the 8 x 8 one replaced it.
  EXPECT_EQ(device.textureCount(), 1u);
  // Drops the test's only reference; the cache must not keep the texture alive, or collect() would
  // find nothing to free.
  t.reset();
  cache.collect();
  EXPECT_EQ(device.textureCount(), 0u);
}

}  // namespace
}  // namespace zv
