/*
 * Creates the pedestal and the start block in the world, then sets up templates for blocks,
 * falling leftovers and perfect flashes. Each is made through box, which shares one mesh between
 * them but gives each its own material, so colouring one here leaves the others alone. The
 * templates carry their behaviour and timings with them, and the result is returned as one
 * TowerObjects.
 */
#include "games/stack/tower_objects.h"

#include "games/stack/block_script.h"
#include "games/stack/perfect_effect.h"
#include "games/stack/self_disable.h"
#include "platform/engine/engine.h"
#include "platform/physics/physics.h"
#include "platform/render/render.h"

namespace zv::games::stack {
namespace {

// How long a falling piece drops before it is caught and put away, and how long a flash shows.
constexpr int kPieceSeconds = 3;
constexpr int kFlashSeconds = 1;

GameObject* box(World& world, GameObject* object, const Color& color) {
  object->addComponent<MeshFilter>(shadedBoxMesh());
  auto* r = object->addComponent<MeshRenderer>();
  auto material = Material::create(kBlockShader);
  material->setColor(color);
  r->setSharedMaterial(material);
  (void)world;
  return object;
}

}  // namespace

std::shared_ptr<Mesh> shadedBoxMesh() {
  // Built on the first call and shared from then on, so editing the returned mesh would change
  // each box that uses it.
  static const std::shared_ptr<Mesh> mesh = [] {
    auto m = Mesh::box({1, 1, 1});
    // The colour array must match the vertex count before the loop below writes to it by vertex
    // index.
    m->colors.assign(m->vertices.size(), Color::white());
    const struct {
      BoxFace face;
      float shade;
    } shades[] = {{BoxFace::Top, 1.0f},   {BoxFace::Right, 0.85f}, {BoxFace::Back, 0.7f},
                  {BoxFace::Front, 0.6f}, {BoxFace::Left, 0.6f},   {BoxFace::Bottom, 0.5f}};
    for (const auto& s : shades)
      for (std::uint32_t i : Mesh::boxFaceVertices(s.face)) m->colors[i] = Color{s.shade, s.shade, s.shade, 1};
    m->convex = true;
    m->markChanged();
    return m;
  }();
  return mesh;
}

TowerObjects buildTowerObjects(World& world) {
  TowerObjects t;
  // The pedestal the tower stands on, reaching down out of view.
  GameObject* pedestal = box(world, world.createObject("Pedestal"), Color::hex("#3A3480"));
  pedestal->transform().setLocalScale({kStartBlockSize.x, 14, kStartBlockSize.z});
  // The mesh is one unit high, so the scaled pedestal reaches 7 above and below its centre.
  // Placing that centre 7 below the start block's underside makes the two meet: for a block 1
  // high, the centre is at -7.5 and the top at -0.5.
  pedestal->transform().setPosition({0, -kStartBlockSize.y * 0.5f - 7, 0});

  t.startBaseBlock = box(world, world.createObject("startBaseBlock"), Color::white());
  t.startBaseBlock->transform().setLocalScale(kStartBlockSize);

  t.blockTemplate = box(world, world.createTemplate("Block"), Color::white());
  t.blockTemplate->addComponent<BlockScript>()->setEnabled(false);

  t.leftoverTemplate = box(world, world.createTemplate("leftoverBlock"), Color::white());
  auto* body = t.leftoverTemplate->addComponent<Rigidbody3D>();
  // This matches the resting state SelfDisable restores in onDisable; its onEnable is what lets
  // the piece fall.
  body->setKinematic(true);
  body->setAngularDrag(0);
  auto* fall = t.leftoverTemplate->addComponent<SelfDisable>();
  fall->onlyDisable = false;
  fall->makeKinematicTime = kPieceSeconds;
  // Both delays are equal, and their finishing order does not matter, since onDisable makes the
  // body kinematic anyway.
  fall->disableTime = kPieceSeconds;

  t.perfectTemplate = box(world, world.createTemplate("Perfectfx"), Color{1, 1, 1, 0.75f});
  t.perfectTemplate->addComponent<PerfectEffect>();
  auto* flash = t.perfectTemplate->addComponent<SelfDisable>();
  // The flash is given no rigid body, so it needs only the put-away timer, and makeKinematicTime
  // goes unread.
  flash->onlyDisable = true;
  flash->disableTime = kFlashSeconds;
  return t;
}

}  // namespace zv::games::stack
