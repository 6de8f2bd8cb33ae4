/*
 * Holds the tile patterns as text and turns them into templates the scene can copy. Each digit in
 * a pattern becomes a tile object with a face, a collider, a number and a breakable part, placed
 * on a grid centred on its container. The burst template has to be built first, because its
 * pointer is handed down through the container builder to each tile. The deflector template stands
 * apart: the ball copies it through changeDirObject.
 */
#include "games/spinbreakout/scene_content.h"

#include <string>

#include "games/spinbreakout/breakable_tile.h"
#include "games/spinbreakout/effects.h"
#include "games/spinbreakout/player_controlle15.h"
#include "platform/engine/engine.h"
#include "platform/physics/physics.h"
#include "platform/render/render.h"

namespace zv::games::spinbreakout {

namespace palette {
std::vector<Color> tileColors() {
  return {
      rgb(0x3DDC97),  // 1 mint
      rgb(0x4CC9F0),  // 2 sky
      rgb(0xB388FF),  // 3 lilac
      rgb(0xFF9F43),  // 4 tangerine
      rgb(0xF15BB5),  // magenta: the top of the list, never a starting number
  };
}
}  // namespace palette

// A digit places a tile and becomes its maxRangeNumber, a dot leaves a gap, and the first string
// is the top row. Digits stop at 4, in step with the colours above, whose fifth entry is kept from
// starting numbers.
std::vector<ContainerLayout> containerLayouts() {
  // Eight columns, up to five rows; the bottom container shows each one mirrored.
  return {
      {"Wall", {"........", "22222222", "11111111", "22222222"}},
      {"Pyramid", {"...44...", "..3333..", ".222222.", "11111111"}},
      {"Checker", {"3.3.3.3.", ".2.2.2.2", "3.3.3.3.", ".2.2.2.2"}},
      {"Pillars", {"4..44..4", "3..33..3", "2..22..2", "1..11..1"}},
      {"Diamond", {"...33...", "..2442..", ".24..42.", "..2442..", "...33..."}},
      {"Frame", {"22222222", "2......2", "2..44..2", "2......2", "22222222"}},
      {"Stairs", {"3.......", "33......", "233.....", "1233....", "11233..."}},
      {"Arrows", {"1......1", ".2....2.", "..3..3..", "...44..."}},
  };
}

namespace {

// Draw order inside the world.
constexpr int kTileOrder = 2;
constexpr int kTileTextOrder = 3;
constexpr int kBurstOrder = 5;
constexpr int kDeflectorOrder = 6;

SpriteRenderer* sprite(GameObject& o, int order) {
  auto* s = o.addComponent<SpriteRenderer>();
  s->setSortingOrder(order);
  return s;
}

// Builds one tile under the container. The tag, the collider and BreakableTile share the root
// object: the ball compares the tag on contact, then looks for BreakableTile from the touched
// object upwards, so the tag must stay with the collider.
GameObject* tile(World& world, Transform& container, const std::string& name, Vec2 at, int maxRange, GameObject* burst) {
  GameObject* t = world.createObject(name, &container);
  t->setTag(kTileTag);
  t->transform().setLocalPosition({at.x, at.y, 0});
  auto* face = sprite(*t, kTileOrder);
  face->setRoundedRectangle({kTileWidth, kTileHeight}, 0.14f);
  auto* box = t->addComponent<BoxCollider2D>();
  box->setSize({kTileWidth, kTileHeight});
  box->setFriction(0);
  // A lighter top edge, so a row of tiles reads as separate bricks.
  GameObject* shine = world.createObject("Shine", &t->transform());
  shine->transform().setLocalPosition({0, kTileHeight * 0.3f, 0});
  auto* s = sprite(*shine, kTileOrder);
  s->setRoundedRectangle({kTileWidth - 0.16f, 0.08f}, 0.04f);
  s->setColor(Color::white().withAlpha(0.35f));
  GameObject* label = world.createObject("Number", &t->transform());
  label->transform().setLocalPosition({0, -0.02f, -0.01f});
  auto* text = label->addComponent<TextMesh>();
  text->setFontSize(0.42f);
  text->setBold(true);
  text->setColor(palette::kTileText);
  text->setSortingOrder(kTileTextOrder);
  auto* b = t->addComponent<BreakableTile>();
  b->isRandomNumber = true;
  b->maxRangeNumber = maxRange;
  b->sprite = face;
  b->numberText = text;
  // The template is shared by all tiles, not owned by this one.
  b->burstTemplate = burst;
  return t;
}

}  // namespace

GameObject* buildBurstTemplate(World& world) {
  GameObject* o = world.createTemplate("TileBurst");
  auto* p = o->addComponent<ParticleSystem>();
  p->duration = 0.3f;
  p->looping = false;
  p->playOnAwake = true;
  p->startLifetime = 0.45f;
  p->startSpeed = 3.2f;
  p->startSpeedRandomness = 0.6f;
  p->startSize = 0.18f;
  // No steady emission: the particles come from the single burst below.
  p->rateOverTime = 0;
  p->bursts = {ParticleBurst{0, 14, 1, 0.01f}};
  p->shape = ParticleShape::Circle;
  p->shapeRadius = 0.3f;
  p->look = ParticleLook::Square;
  p->fadeOut = true;
  p->endSizeMultiplier = 0.2f;
  p->maxParticles = 32;
  p->setSortingOrder(kBurstOrder);
  return o;
}

// The tag is what makes the ball leave at random and remove the deflector after a contact.
// DropDeflector sets the copy's scale to 0.5, so the collider radius of 0.5 becomes 0.25 in the
// world.
GameObject* buildDeflectorTemplate(World& world) {
  GameObject* o = world.createTemplate("ChangeDirection");
  o->setTag(kDeflectorTag);
  auto* c = o->addComponent<CircleCollider2D>();
  c->setRadius(0.5f);
  c->setFriction(0);
  GameObject* look = world.createObject("Look", &o->transform());
  auto* ring = sprite(*look, kDeflectorOrder);
  ring->setRing(1.0f, 0.14f);
  ring->setColor(palette::kDeflector);
  GameObject* dot = world.createObject("Dot", &look->transform());
  auto* d = sprite(*dot, kDeflectorOrder);
  d->setCircle(0.36f);
  d->setColor(palette::kDeflector.withAlpha(0.8f));
  auto* self = o->addComponent<SelfDestroy>();
  auto* pop = o->addComponent<DeflectorPop>();
  pop->look = &look->transform();
  // Taken from SelfDestroy so that both parts work with one lifetime; the value is copied here, so
  // a later change to timeDes has to be made in both.
  pop->lifetime = self->timeDes;
  return o;
}

std::vector<GameObject*> buildContainerTemplates(World& world, GameObject* burst) {
  std::vector<GameObject*> out;
  for (const ContainerLayout& layout : containerLayouts()) {
    GameObject* c = world.createTemplate(std::string(layout.name));
    c->addComponent<BreakTileContain>();
    // Blank rows count towards the height. Wall has four rows with an empty top one, so its tiles
    // sit at 0.5, -0.5 and -1.5 steps, below the container's centre.
    const float rows = float(layout.rows.size());
    int n = 0;
    for (std::size_t r = 0; r < layout.rows.size(); ++r) {
      const std::string_view row = layout.rows[r];
      const float columns = float(row.size());
      for (std::size_t k = 0; k < row.size(); ++k) {
        // Skips dots and also '0', so the range passed on is 1 to 9.
        if (row[k] < '1' || row[k] > '9') continue;
        // Centres the grid on the container: with 8 columns k = 0 lies at -3.5 steps and k = 7 at
        // 3.5. The row index is subtracted because rows read downwards while y grows upwards.
        const Vec2 at{(float(k) - (columns - 1) / 2) * kTileStepX, ((rows - 1) / 2 - float(r)) * kTileStepY};
        tile(world, c->transform(), "Tile" + std::to_string(n++), at, row[k] - '0', burst);
      }
    }
    out.push_back(c);
  }
  return out;
}

}  // namespace zv::games::spinbreakout
