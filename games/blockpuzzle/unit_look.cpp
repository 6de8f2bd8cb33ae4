/*
 * Builds the template that play units are copied from and changes the look of those copies.
 * buildUnitTemplate puts the body's renderer on the unit itself and hangs the shadow, the shine
 * and one hidden mark per colour under it as named children. Those names tie building to play:
 * paintUnit, liftUnit and settleUnit find children by name, and setOrders derives each child's
 * drawing order from it, so a part renamed in one place only would stop responding.
 */
#include "games/blockpuzzle/unit_look.h"

#include <string_view>

#include "games/blockpuzzle/palette.h"
#include "games/blockpuzzle/shapes.h"
#include "games/kit/character.h"
#include "platform/anim/anim.h"
#include "platform/engine/engine.h"
#include "platform/render/render.h"

namespace zv::games::blockpuzzle {

namespace {

// Each part's place relative to the unit's own order.
int orderOffset(std::string_view part) {
  // Layers stay together whatever the unit's base order: with kTrayOrder 6 the shadow draws at 5,
  // the body at 6, the shine at 7 and the mark at 8. Placed units take 1 to 4 and lifted ones 11
  // to 14, so the three bands do not overlap; a new offset must keep them apart.
  if (part == "Shadow") return -1;
  if (part == "Shine") return 1;
  if (part.starts_with("Mark")) return 2;
  return 0;
}

SpriteRenderer* part(World& world, GameObject& unit, const char* name, Vec3 at) {
  GameObject* o = world.createObject(name, &unit.transform());
  o->transform().setLocalPosition(at);
  auto* s = o->addComponent<SpriteRenderer>();
  s->setSortingOrder(kTrayOrder + orderOffset(name));
  return s;
}

void setBody(SpriteRenderer& body, UnitShape shape, float size) {
  switch (shape) {
    case UnitShape::Rounded: body.setRoundedRectangle({size, size}, size * 0.22f); break;
    case UnitShape::Bead: body.setCircle(size); break;
    case UnitShape::Gem:
      // A square with its corners cut off: at size 1 each straight side runs from -0.28 to 0.28,
      // and the cut takes the remaining 0.22.
      body.setPolygon({{-size * 0.5f, size * 0.28f}, {-size * 0.28f, size * 0.5f}, {size * 0.28f, size * 0.5f},
                       {size * 0.5f, size * 0.28f}, {size * 0.5f, -size * 0.28f}, {size * 0.28f, -size * 0.5f},
                       {-size * 0.28f, -size * 0.5f}, {-size * 0.5f, -size * 0.28f}});
      break;
    case UnitShape::Pillow: body.setRoundedRectangle({size, size}, size * 0.42f); break;
    case UnitShape::Frame: body.setRoundedRectangle({size, size}, size * 0.12f); break;
    case UnitShape::Chip: body.setRoundedRectangle({size, size * 0.86f}, size * 0.3f); break;
  }
}

// One child per colour value, all hidden, so paintUnit can recolour a copy without creating
// objects. Values start at 1 and the mark table at 0, so Mark1 uses entry 0.
void addMarks(World& world, GameObject& unit, float size) {
  const Color ink = kMarkColour;
  const float m = size * 0.36f;
  for (int v = 1; v <= kNamedColors; ++v) {
    const std::string name = "Mark" + std::to_string(v);
    SpriteRenderer* s = part(world, unit, name.c_str(), {0, 0, -0.02f});
    s->setColor(ink);
    switch (kColourMarks[std::size_t(v - 1)]) {
      case ColourMark::Dot: s->setCircle(m * 0.8f); break;
      case ColourMark::Bar: s->setRoundedRectangle({m * 1.2f, m * 0.34f}, m * 0.17f); break;
      case ColourMark::Triangle: s->setPolygon({{0, m * 0.6f}, {m * 0.6f, -m * 0.45f}, {-m * 0.6f, -m * 0.45f}}); break;
      case ColourMark::Diamond: s->setPolygon({{0, m * 0.65f}, {m * 0.55f, 0}, {0, -m * 0.65f}, {-m * 0.55f, 0}}); break;
      case ColourMark::Ring: s->setRing(m * 1.1f, m * 0.24f); break;
    }
    s->gameObject().setActive(false);
  }
}

void addAnimations(GameObject& unit) {
  auto* animator = unit.addComponent<Animator>();
  animator->addState("Idle");
  auto grow = std::make_shared<AnimationClip>("New");
  // OutBack overshoots full size a little before it settles at 1.
  grow->localScale("", {{0, {0, 0, 0}}, {0.28f, {1, 1, 1}}}, Ease::OutBack);
  animator->addState("New", grow);
  auto burst = std::make_shared<AnimationClip>("Destroy");
  burst->localScale("", {{0, {0.5f, 0.5f, 1}}, {0.12f, {0.85f, 0.85f, 1}}, {0.45f, {0, 0, 0}}}, Ease::InOutSine);
  burst->alpha("", {{0, 1}, {0.45f, 0}});
  burst->localEulerAngles("", {{0, {0, 0, 0}}, {0.45f, {0, 0, 40}}});
  animator->addState("Destroy", burst);
  animator->addTransition("", "New").onTrigger("New").allowToSelf();
  // "New" returns to "Idle" by itself, but "Destroy" has no such way out: its clip ends at scale 0
  // and alpha 0 after 0.45 seconds, so a burst unit does not reappear on its own.
  animator->addTransition("New", "Idle").afterClip();
  animator->addTransition("", "Destroy").onTrigger("Destroy");
}

void setOrders(GameObject& unit, int base) {
  if (auto* s = unit.getComponent<SpriteRenderer>()) s->setSortingOrder(base);
  for (Transform* child : unit.transform().children())
    if (auto* s = child->gameObject().getComponent<SpriteRenderer>())
      s->setSortingOrder(base + orderOffset(child->gameObject().name()));
}

}  // namespace

GameObject* buildUnitTemplate(World& world, const UnitSkin& skin, float size) {
  GameObject* unit = world.createTemplate(skin.name);
  // The skin itself: the carousel shows this template, play paints its copies in the units' colours.
  auto* character = unit->addComponent<tovik::Character5>();
  character->characterName = skin.name;
  character->price = skin.price;
  character->isFree = skin.isFree;
  SpriteRenderer* shadow = part(world, *unit, "Shadow", {size * 0.1f, -size * 0.16f, 0.05f});
  setBody(*shadow, skin.shape, size);
  shadow->setColor(Color(0, 0, 0, 0.35f));
  shadow->gameObject().setActive(false);

  auto* body = unit->addComponent<SpriteRenderer>();
  setBody(*body, skin.shape, size);
  body->setColor(skin.carouselColour);
  body->setSortingOrder(kTrayOrder);

  // A highlight along the top edge: the units read as raised tiles, not flat squares.
  SpriteRenderer* shine = part(world, *unit, "Shine", {0, size * 0.3f, -0.01f});
  // The shine was placed along the top edge, which suits straight-sided bodies. A bead gets a
  // round spot at its upper left and a frame a centred ring, so these two cases move it as well.
  switch (skin.shape) {
    case UnitShape::Bead: shine->setCircle(size * 0.32f); shine->gameObject().transform().setLocalPosition({-size * 0.18f, size * 0.2f, -0.01f}); break;
    case UnitShape::Frame: shine->setRing(size * 0.74f, size * 0.08f); shine->gameObject().transform().setLocalPosition({0, 0, -0.01f}); break;
    default: shine->setRoundedRectangle({size * 0.62f, size * 0.14f}, size * 0.07f); break;
  }
  shine->setColor(Color(1, 1, 1, 0.3f));
  addMarks(world, *unit, size);
  addAnimations(*unit);
  return unit;
}

// Only the body takes the colour; shine and shadow keep theirs. Every mark is set on or off, so a
// repaint also hides the former one, and a value outside 1 to kNamedColors shows none.
void paintUnit(GameObject& unit, const Color& colour, int value) {
  if (auto* body = unit.getComponent<SpriteRenderer>()) body->setColor(colour);
  for (int v = 1; v <= kNamedColors; ++v)
    if (Transform* mark = unit.transform().find("Mark" + std::to_string(v))) mark->gameObject().setActive(v == value);
}

// Letting go restores the tray's order, not the board's; a unit that lands needs settleUnit.
void liftUnit(GameObject& unit, bool lifted) {
  setOrders(unit, lifted ? kLiftedOrder : kTrayOrder);
  if (Transform* shadow = unit.transform().find("Shadow")) shadow->gameObject().setActive(lifted);
}

void settleUnit(GameObject& unit) {
  setOrders(unit, kPlacedOrder);
  if (Transform* shadow = unit.transform().find("Shadow")) shadow->gameObject().setActive(false);
}

}  // namespace zv::games::blockpuzzle
