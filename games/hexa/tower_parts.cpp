/*
 * Assembles the physical and drawn parts of a tower from plain shapes. layouts() describes each
 * block as rectangles, and addPiece turns every rectangle into a static body with a collider, a
 * sprite and a PieceScript registered with its block. The other builders make the hexagon, the
 * base, the star lines and the gravity zone, setting the tags and triggers on them. Sizes derive
 * from kBlockSize, so the blocks, base and star lines stay matched in width.
 */
#include "games/hexa/tower_parts.h"

#include <string>

#include "games/hexa/hexagon.h"
#include "games/hexa/palette.h"
#include "games/hexa/pieces.h"
#include "platform/physics/physics.h"
#include "platform/render/render.h"

namespace zv::games::hexa {
namespace {

// The space left between neighbouring pieces of a block; the outer edges of the block get none.
constexpr float kGap = 0.06f;

struct PieceRect {
  float x, y, w, h;  // centre and size, in the block's space (y down from its top)
};

// The collider sits on the piece itself and the sprite on a child, so the look can be changed
// without moving the collision shape. Both use the same size, which has to stay so for the picture
// to match what the hexagon rests on.
void addPiece(World& world, GameObject& block, BlockScript& script, const PieceRect& r, int n) {
  GameObject* piece = world.createObject("Piece" + std::to_string(n), &block.transform());
  piece->setLayer(kPieceLayer);
  piece->setTag("Piece");
  piece->transform().setLocalPosition({r.x, r.y, 0});
  auto* body = piece->addComponent<Rigidbody2D>();
  body->setBodyType(RigidbodyType2D::Static);
  auto* box = piece->addComponent<BoxCollider2D>();
  box->setSize({r.w, r.h});
  box->setFriction(0.6f);
  GameObject* look = world.createObject("Sprite", &piece->transform());
  auto* sprite = look->addComponent<SpriteRenderer>();
  sprite->setRoundedRectangle({r.w, r.h}, 0.14f);
  sprite->setSortingOrder(kPieceSortingOrder);
  GameObject* shine = world.createObject("Shine", &look->transform());
  // Places the gloss strip 0.12 below the piece's top edge: a piece 0.96 high gets it at y 0.36
  // from its centre.
  shine->transform().setLocalPosition({0, r.h * 0.5f - 0.12f, 0});
  auto* gloss = shine->addComponent<SpriteRenderer>();
  gloss->setRoundedRectangle({r.w - 0.22f, 0.1f}, 0.05f);
  gloss->setColor(palette::kShine);
  gloss->setSortingOrder(3);
  auto* p = piece->addComponent<PieceScript>();
  p->body = body;
  p->box = box;
  p->pieceSprite = sprite;
  p->startLocalPosition = {r.x, r.y, 0};
  script.pieces.push_back(p);
  // Recomputed after each push, so it always equals the number of pieces added so far.
  script.childNum = static_cast<int>(script.pieces.size());
}

// Equal cells of a columns × rows grid over the block's square.
std::vector<PieceRect> grid(int columns, int rows) {
  std::vector<PieceRect> cells;
  // The gaps are taken off before dividing, so the cells fill the square exactly. For 3 columns w
  // is (3 - 0.12) / 3 = 0.96, and the centres lie at x -1.02, 0 and 1.02.
  const float w = (kBlockSize - kGap * float(columns - 1)) / float(columns);
  const float h = (kBlockSize - kGap * float(rows - 1)) / float(rows);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c)
      cells.push_back({-kBlockSize / 2 + w / 2 + float(c) * (w + kGap), -h / 2 - float(r) * (h + kGap), w, h});
  return cells;
}

std::vector<std::vector<PieceRect>> layouts() {
  const float half = (kBlockSize - kGap) / 2;
  const float third = (kBlockSize - 2 * kGap) / 3;
  // A full-width slab on two legs. With third 0.96 and half 1.47, the slab's centre is at y -0.48;
  // each leg is 1.98 high with its centre at x -0.765 or 0.765 and y -2.01, so the legs end at y
  // -3, the bottom of the block.
  std::vector<PieceRect> arch = {{0, -third / 2, kBlockSize, third},
                                 {-kBlockSize / 2 + half / 2, -third - kGap - (kBlockSize - third - kGap) / 2, half,
                                  kBlockSize - third - kGap},
                                 {kBlockSize / 2 - half / 2, -third - kGap - (kBlockSize - third - kGap) / 2, half,
                                  kBlockSize - third - kGap}};
  // The position in this list becomes the template's number and its place in the returned vector,
  // so reordering it changes which layout an index means.
  return {grid(1, 3), grid(3, 1), grid(2, 2), arch, grid(3, 3)};
}

}  // namespace

std::vector<BlockScript*> buildBlockTemplates(World& world) {
  std::vector<BlockScript*> templates;
  int n = 0;
  for (const auto& layout : layouts()) {
    GameObject* block = world.createTemplate("Block" + std::to_string(n++));
    auto* script = block->addComponent<BlockScript>();
    int i = 0;
    for (const PieceRect& r : layout) addPiece(world, *block, *script, r, i++);
    templates.push_back(script);
  }
  return templates;
}

// The core is a child with only a sprite, so it turns with the body and adds no collision shape.
// HexagonPlayer is added last, when the body, collider and sprites are already in place.
HexagonPlayer* buildHexagon(World& world, int skin, Vec3 position) {
  const palette::Skin& look = palette::skins()[static_cast<std::size_t>(skin) % palette::skins().size()];
  GameObject* o = world.createObject("Hexagon");
  o->setTag(kPlayerTag);
  o->transform().setPosition(position);
  auto* body = o->addComponent<Rigidbody2D>();
  body->setMass(1.2f);
  body->setAngularDrag(0.2f);
  auto* shape = o->addComponent<PolygonCollider2D>();
  shape->setPoints(palette::hexagonPoints(kHexagonRadius));
  shape->setFriction(0.7f);
  auto* sprite = o->addComponent<SpriteRenderer>();
  sprite->setPolygon(palette::hexagonPoints(kHexagonRadius));
  sprite->setColor(look.body);
  sprite->setSortingOrder(5);
  GameObject* core = world.createObject("Core", &o->transform());
  auto* inner = core->addComponent<SpriteRenderer>();
  inner->setPolygon(palette::hexagonPoints(kHexagonRadius * 0.45f));
  inner->setColor(look.core);
  inner->setSortingOrder(6);
  return o->addComponent<HexagonPlayer>();
}

GameObject* buildBase(World& world, float topY) {
  GameObject* o = world.createObject("Base");
  o->setTag(kBaseTag);
  // The box is centred on its object and 0.6 high, so the centre goes half of that below the
  // wanted top: topY -10 gives -10.3.
  o->transform().setPosition({0, topY - 0.3f, 0});
  o->addComponent<BoxCollider2D>()->setSize({kBlockSize + 0.6f, 0.6f});
  auto* sprite = o->addComponent<SpriteRenderer>();
  sprite->setRoundedRectangle({kBlockSize + 0.6f, 0.6f}, 0.16f);
  sprite->setColor(palette::kBase);
  sprite->setSortingOrder(2);
  return o;
}

// The index is kept from 0 on the component, while the object's name counts from 1: index 0 is
// named StarLine1.
StarLine* buildStarLine(World& world, int index, float y) {
  GameObject* o = world.createObject("StarLine" + std::to_string(index + 1));
  o->transform().setPosition({0, y, 0});
  auto* trigger = o->addComponent<BoxCollider2D>();
  trigger->setSize({kBlockSize + 1.0f, 0.3f});
  // As a trigger it reports the overlap without stopping the hexagon. It is taller than the drawn
  // bar, 0.3 against 0.08.
  trigger->setTrigger(true);
  auto* sprite = o->addComponent<SpriteRenderer>();
  sprite->setRoundedRectangle({kBlockSize + 0.9f, 0.08f}, 0.04f);
  sprite->setColor(palette::kStarLine);
  sprite->setSortingOrder(4);
  GameObject* star = world.createObject("Star", &o->transform());
  star->transform().setLocalPosition({(kBlockSize + 1.3f) / 2, 0, 0});
  auto* dot = star->addComponent<SpriteRenderer>();
  dot->setPolygon([] {
    std::vector<Vec2> p;
    for (int i = 0; i < 10; ++i) {
      // Ten corners, 36 degrees apart, starting straight up. Even ones use the outer radius and
      // odd ones the inner, which gives five points; i = 0 is at (0, 0.26).
      const float a = 3.14159265f / 2 + float(i) * 3.14159265f / 5;
      const float r = i % 2 == 0 ? 0.26f : 0.11f;
      p.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return p;
  }());
  dot->setColor(palette::kStarGold);
  dot->setSortingOrder(4);
  auto* line = o->addComponent<StarLine>();
  line->index = index;
  return line;
}

void buildGravityZone(World& world, Transform& camera, float localY) {
  GameObject* o = world.createObject("GravityZone", &camera);
  o->setTag(kGravityZoneTag);
  // As a child of the camera the zone follows the view. Its box is 2 high, so the lower edge is 1
  // below localY.
  o->transform().setLocalPosition({0, localY, 10});
  // Kinematic, so that it reports the pieces' static bodies it overlaps.
  o->addComponent<Rigidbody2D>()->setBodyType(RigidbodyType2D::Kinematic);
  auto* zone = o->addComponent<BoxCollider2D>();
  zone->setSize({12, 2});
  zone->setTrigger(true);
}

}  // namespace zv::games::hexa
