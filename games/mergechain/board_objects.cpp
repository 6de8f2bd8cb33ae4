/*
 * Builds the world objects of the scene in code and hands back pointers to the ones other code
 * needs. buildBoardObjects creates the board root first, because the camera follows its transform
 * and the backdrop is laid out in its space. The tile and reward templates are assembled from
 * child objects whose components are wired into the fields of MatchItem and RewardEffect.
 * Everything drawn takes its depth from one shared list of sorting orders, so a change to one
 * order affects how all the pieces overlap.
 */
#include "games/mergechain/board_objects.h"

#include "games/kit/coin_pickup.h"
#include "games/kit/follow_camera.h"
#include "games/mergechain/game_manager12.h"
#include "games/mergechain/match_item.h"
#include "games/mergechain/reward_effect.h"
#include "platform/engine/engine.h"
#include "platform/render/render.h"

namespace zv::games::mergechain {

namespace {

// Sorting orders inside the "Default" layer, back to front.
constexpr int kBackdropOrder = -2;
// Slots lie over the tray (-2) and under everything that belongs to a tile, so they show only
// where a tile is missing.
constexpr int kSlotOrder = -1;
constexpr int kOutlineOrder = 1;
constexpr int kTileOrder = 2;
constexpr int kSegmentOrder = 3;  // the chain runs over the tiles, under their numbers
constexpr int kNumberOrder = 4;
// Effects stay above the numbers; the reward's points text uses the next order up, 7.
constexpr int kEffectOrder = 6;

// Half the camera's height in world units: the 5 x 7 board fills the width between the margins
// and leaves room for the header above and the power-ups and banner below.
constexpr float kCameraSize = 5.9f;

// Adds the sprite to the object it is given, so a tile's own face sits on the item itself while
// its outline and shine need child objects.
SpriteRenderer* roundedSprite(GameObject& o, Vec2 size, float radius, Color color, int order) {
  auto* s = o.addComponent<SpriteRenderer>();
  s->setRoundedRectangle(size, radius);
  s->setColor(color);
  s->setSortingOrder(order);
  return s;
}

GameObject* buildItemTemplate(World& world) {
  GameObject* item = world.createTemplate("Item");
  item->setTag("Item");
  auto* tile = item->addComponent<MatchItem>();
  // The outline is the tile's first child, as the tile expects.
  GameObject* outline = world.createObject("Outline", &item->transform());
  // At 1.1 units behind a face of 1 unit, the outline shows as a rim of 0.05 on each side. Its
  // order, 1, keeps the rest of it hidden by the face.
  tile->outLineImage = roundedSprite(*outline, {1.1f, 1.1f}, 0.27f, Color(1, 1, 1, 0.3f), kOutlineOrder);
  tile->itemImage = roundedSprite(*item, {1, 1}, 0.22f, Color::white(), kTileOrder);
  GameObject* shine = world.createObject("Shine", &item->transform());
  shine->transform().setLocalPosition({0, 0.3f, 0});
  roundedSprite(*shine, {0.78f, 0.2f}, 0.1f, Color(1, 1, 1, 0.1f), kTileOrder);

  auto* segment = item->addComponent<LineRenderer>();
  // The orders are only comparable within one layer, so the line names the layer they are meant
  // for.
  segment->setSortingLayerName("Default");
  segment->setSortingOrder(kSegmentOrder);
  segment->setWidth(0.17f);
  // Round caps let segments that meet at a tile's centre join without a notch at the bend.
  segment->cap = render::LineCap::Round;
  tile->segmentBetweenItems = segment;

  GameObject* label = world.createObject("Text", &item->transform());
  auto* number = label->addComponent<TextMesh>();
  number->setBold(true);
  number->setFontSize(0.5f);
  number->setSortingOrder(kNumberOrder);
  tile->displayText = number;

  GameObject* burst = world.createObject("Particles", &item->transform());
  auto* par = burst->addComponent<ParticleSystem>();
  // With no play on awake, no looping and a rate of zero, the system emits nothing by itself;
  // particles appear only when code asks for a burst.
  par->playOnAwake = false;
  par->looping = false;
  par->rateOverTime = 0;
  par->shape = ParticleShape::Circle;
  par->shapeRadius = 0.3f;
  par->startSpeed = 2.5f;
  par->startSpeedRandomness = 0.6f;
  par->startLifetime = 0.45f;
  par->startSize = 0.16f;
  par->endSizeMultiplier = 0.2f;
  par->setSortingOrder(kEffectOrder);
  tile->par = par;
  return item;
}

// The reward effect has two parts under one root: a spray of sparks and a text for the points.
// Both are left idle or blank here, and RewardEffect reaches them through its sparks and points
// fields.
GameObject* buildRewardEffectTemplate(World& world) {
  GameObject* effect = world.createTemplate("RewardEffect");
  auto* reward = effect->addComponent<RewardEffect>();
  GameObject* sparks = world.createObject("Sparks", &effect->transform());
  auto* par = sparks->addComponent<ParticleSystem>();
  par->playOnAwake = false;
  par->looping = false;
  par->rateOverTime = 0;
  par->shape = ParticleShape::Circle;
  par->shapeRadius = 0.25f;
  par->startSpeed = 4.5f;
  par->startSpeedRandomness = 0.7f;
  par->startLifetime = 0.7f;
  par->startSize = 0.15f;
  par->endSizeMultiplier = 0.1f;
  par->gravityModifier = 0.35f;
  par->setSortingOrder(kEffectOrder);
  reward->sparks = par;
  GameObject* points = world.createObject("Points", &effect->transform());
  points->transform().setLocalPosition({0, 0.35f, 0});
  auto* text = points->addComponent<TextMesh>();
  text->setBold(true);
  text->setFontSize(0.5f);
  text->setColor(Color::hex("#F7C948"));
  // One above the sparks, so they cannot cover the points.
  text->setSortingOrder(kEffectOrder + 1);
  reward->points = text;
  return effect;
}

// A dark tray under the tiles and a faint slot per cell, so a gap reads as a gap while tiles fall.
void buildBoardBackdrop(World& world, GameObject& board, const GridSettings& s) {
  // The first and last cells are opposite corners of the grid, so their midpoint is the board's
  // centre and their difference its span between tile centres.
  const Vec3 first = tileLocalPosition(s, 0, 0);
  const Vec3 last = tileLocalPosition(s, s.rowCount - 1, s.columnCount - 1);
  const float pad = 0.3f;
  GameObject* tray = world.createObject("Backdrop", &board.transform());
  tray->transform().setLocalPosition({(first.x + last.x) * 0.5f, (first.y + last.y) * 0.5f, 2});
  // The span runs from centre to centre, so one itemScale adds the two outer half tiles and 2 *
  // pad the margin. A span of 4 with itemScale 1 gives 4 + 1 + 0.6 = 5.6. Rows go downwards, hence
  // first.y - last.y for a positive height.
  roundedSprite(*tray, {last.x - first.x + s.itemScale + 2 * pad, first.y - last.y + s.itemScale + 2 * pad}, 0.4f,
                Color::hex("#0E0B2ACC"), kBackdropOrder);
  for (int r = 0; r < s.rowCount; ++r)
    for (int c = 0; c < s.columnCount; ++c) {
      GameObject* slot = world.createObject("Slot", &tray->transform());
      const Vec3 at = tileLocalPosition(s, r, c);
      // The slot's parent is the tray, which is shifted to the board's centre, while the cell
      // position is in board space. Going through world space keeps that shift out; setting it as
      // a local position would add it to every slot.
      slot->transform().setPosition(board.transform().transformPoint({at.x, at.y, 2}));
      roundedSprite(*slot, {s.itemScale, s.itemScale}, 0.18f, Color::hex("#2F2A7288"), kSlotOrder);
    }
}

// The token is built from three layers: the disc at order 2, the ring at 3 and the bolt at 4. The
// ring and bolt are children, so they move with the token.
GameObject* buildEnergyToken(World& world, Vec3 at) {
  GameObject* token = world.createObject("EnergyToken");
  token->transform().setPosition(at);
  auto* face = token->addComponent<SpriteRenderer>();
  face->setCircle(1.0f);
  face->setColor(Color::hex("#F7C948"));
  face->setSortingOrder(kTileOrder);
  GameObject* rim = world.createObject("Rim", &token->transform());
  auto* ring = rim->addComponent<SpriteRenderer>();
  ring->setRing(0.8f, 0.06f);
  ring->setColor(Color::hex("#C9971E"));
  ring->setSortingOrder(kTileOrder + 1);
  GameObject* glyph = world.createObject("Glyph", &token->transform());
  auto* bolt = glyph->addComponent<TextMesh>();
  bolt->setText("⚡");
  bolt->setBold(true);
  bolt->setFontSize(0.55f);
  bolt->setColor(Color::hex("#120E33"));
  bolt->setSortingOrder(kNumberOrder);
  token->addComponent<tovik::CoinController>();
  return token;
}

}  // namespace

BoardObjects buildBoardObjects(World& world, const GridSettings& s) {
  BoardObjects out;
  out.board = world.createObject("Board");
  const Vec2 centre = cameraCentre(s);

  GameObject* cameraObject = world.createObject("Main Camera");
  cameraObject->setTag("MainCamera");
  cameraObject->transform().setPosition({centre.x, centre.y, -10});
  out.camera = cameraObject->addComponent<Camera>();
  out.camera->orthographic = true;
  // The size is half the height, so the view is 11.8 units high on every screen and its width
  // follows the screen's shape: about 6.6 units at 9:16.
  out.camera->orthographicSize = kCameraSize;
  out.camera->clearFlags = CameraClear::Background;
  auto* follow = cameraObject->addComponent<tovik::CameraController>();
  follow->playerTransform = &out.board->transform();
  // Looks the manager up at each call instead of capturing it, since a captured pointer would
  // dangle once that manager is destroyed. Without a manager the game counts as not playing.
  follow->isGamePlaying = [] {
    const GameManager12* gm = GameManager12::Instance();
    return gm && gm->GameState() == GameState12::Playing;
  };

  buildBoardBackdrop(world, *out.board, s);
  out.itemTemplate = buildItemTemplate(world);
  out.rewardEffectTemplate = buildRewardEffectTemplate(world);
  out.energyToken = buildEnergyToken(world, {centre.x, centre.y - 0.2f, 0});
  return out;
}

}  // namespace zv::games::mergechain
