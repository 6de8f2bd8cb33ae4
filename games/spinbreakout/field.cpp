/*
 * Builds the whole playing field in code: camera, border, ring with its core and ball, bouncers,
 * container spawner and the menu's coins. Small helpers create objects and sprites, one builder
 * makes each part, and buildField() runs them in order of need and joins the parts through plain
 * pointers. The parts that the rest of the game works with are returned in a Field. The objects
 * themselves belong to the world.
 */
#include "games/spinbreakout/field.h"

#include <cmath>
#include <string>

#include "games/kit/coin_pickup.h"
#include "games/kit/follow_camera.h"
#include "games/spinbreakout/break_contain_manager.h"
#include "games/spinbreakout/breakable_tile.h"
#include "games/spinbreakout/circle_break_control.h"
#include "games/spinbreakout/game_manage15.h"
#include "games/spinbreakout/player_controlle15.h"
#include "games/spinbreakout/resize_boundary.h"
#include "games/spinbreakout/spawner_break_contain.h"
#include "platform/engine/engine.h"
#include "platform/physics/physics.h"
#include "platform/render/render.h"

namespace zv::games::spinbreakout {

namespace {

// Draw order from back to front. Field pieces use 0 to 3, the paddles highest, which leaves the
// trail at 7 and the ball at 8 above them; the shine on the ball takes 9.
constexpr int kBackOrder = -2;
constexpr int kFieldOrder = 0;
constexpr int kTrailOrder = 7;
constexpr int kBallOrder = 8;

// The sprite has no shape yet; each caller sets a circle, ring, rectangle or polygon on the
// returned pointer.
SpriteRenderer* sprite(GameObject& o, int order, Color color) {
  auto* s = o.addComponent<SpriteRenderer>();
  s->setSortingOrder(order);
  s->setColor(color);
  return s;
}

GameObject* child(GameObject& parent, std::string name, Vec2 at = {}) {
  GameObject* o = parent.world().createObject(std::move(name), &parent.transform());
  o->transform().setLocalPosition({at.x, at.y, 0});
  return o;
}

// An arc band between two radii, as a polygon round the origin.
std::vector<Vec2> arcBand(float fromDegrees, float spanDegrees, float inner, float outer, int steps) {
  // Runs along the outer radius and back along the inner one, so the outline closes without
  // crossing itself. Both ends are included: 16 steps give 17 points a side, 34 in all. steps must
  // be at least 1, as it divides the span.
  std::vector<Vec2> out;
  for (int i = 0; i <= steps; ++i) {
    const float a = (fromDegrees + spanDegrees * float(i) / float(steps)) * kDegToRad;
    out.push_back({std::cos(a) * outer, std::sin(a) * outer});
  }
  for (int i = steps; i >= 0; --i) {
    const float a = (fromDegrees + spanDegrees * float(i) / float(steps)) * kDegToRad;
    out.push_back({std::cos(a) * inner, std::sin(a) * inner});
  }
  return out;
}

Camera* buildCamera(World& world, const Tuning& tuning, tovik::CameraControlle15*& follow) {
  GameObject* o = world.createObject("Main Camera");
  o->setTag("MainCamera");
  o->transform().setPosition({0, 0, -10});
  auto* cam = o->addComponent<Camera>();
  cam->orthographic = true;
  cam->orthographicSize = tuning.cameraSize;
  cam->clearFlags = CameraClear::Background;
  // Handed back through the reference parameter, because buildField() still has to give it the
  // ball, which doesn't exist yet.
  follow = o->addComponent<tovik::CameraControlle15>();
  follow->IsFollowPlayer = false;  // the field stands still; the camera only shakes
  follow->isGamePlaying = [] {
    // Asked at each call, as the game manager is not made by this builder and may be missing; the
    // answer is then false.
    const GameManage15* game = GameManage15::Instance();
    return game && game->GameState() == GameStat15::Playing;
  };
  return cam;
}

ResizeBoundary* buildBorder(World& world, Camera& camera) {
  GameObject* o = world.createObject("Boundary");
  o->setTag(kBoundaryTag);
  auto* line = o->addComponent<LineRenderer>();
  line->setWidth(0.07f);
  line->setColor(palette::kBorder);
  line->setSortingOrder(kFieldOrder);
  auto* edge = o->addComponent<EdgeCollider2D>();
  // Without friction a glancing hit keeps the ball's speed along the wall.
  edge->setFriction(0);
  auto* border = o->addComponent<ResizeBoundary>();
  border->camera = &camera;
  border->line = line;
  border->edge = edge;
  // The order fixes the meaning of the corners array: entry 0 is the top right, then on round the
  // field anticlockwise. The corner dots get no position here, only their place in the array.
  const char* names[] = {"TopRight", "TopLeft", "BottomLeft", "BottomRight"};
  for (std::size_t i = 0; i < 4; ++i) {
    GameObject* corner = child(*o, names[i]);
    sprite(*corner, kFieldOrder, palette::kBorder)->setCircle(0.2f);
    border->corners[i] = &corner->transform();
  }
  // The banner's strip under the bottom edge: a darker band the banner covers.
  GameObject* strip = world.createObject("BannerStrip");
  // The view's bottom edge lies at minus the camera size, so half the strip's height is added to
  // reach its centre. With a size of 8 and a strip of 1 the centre is at -7.5, and z 0.5 puts it
  // behind the field.
  strip->transform().setPosition({0, -camera.orthographicSize + kBannerStrip / 2, 0.5f});
  // The camera size is half the view's height, so the full width is twice that times the aspect.
  // It is worked out once, from the aspect at build time.
  sprite(*strip, kBackOrder, palette::kStrip)->setRectangle({camera.orthographicSize * 2 * camera.aspect(), kBannerStrip});
  return border;
}

PlayerControlle15* buildBall(World& world, Transform& carrier, const Tuning& tuning, GameObject* deflector) {
  GameObject* ball = world.createObject("Player", &carrier);
  // Paddle radius, half the paddle's thickness and the ball's radius together would make the ball
  // touch the outer rim; the extra 0.04 keeps a small gap, so it doesn't start in contact with an
  // arc.
  ball->transform().setLocalPosition({0, kPaddleRadius + kPaddleThickness / 2 + kBallRadius + 0.04f, 0});
  sprite(*ball, kBallOrder, palette::kBall)->setCircle(kBallRadius * 2);
  GameObject* shine = child(*ball, "Shine", {0.06f, 0.06f});
  sprite(*shine, kBallOrder + 1, palette::kTrail.withAlpha(0.5f))->setCircle(0.12f);
  auto* trail = ball->addComponent<TrailRenderer>();
  trail->time = 0.28f;
  trail->startWidth = kBallRadius * 1.6f;
  trail->endWidth = 0;
  trail->minVertexDistance = 0.05f;
  trail->setColor(palette::kTrail);
  trail->setSortingOrder(kTrailOrder);
  auto* body = ball->addComponent<Rigidbody2D>();
  // No gravity, no friction and full bounciness work together so that the ball isn't pulled down
  // or slowed by its bounces.
  body->setGravityScale(0);
  // Keeps the shine, a child of the ball, at the upper right instead of spinning with each hit.
  body->setFixedRotation(true);
  // Continuous detection keeps a fast ball from passing through the thin border between two
  // physics steps.
  body->setContinuous(true);
  // Carried by the ring until the launch: out of the physics world until then.
  body->setSimulated(false);
  auto* collider = ball->addComponent<CircleCollider2D>();
  collider->setRadius(kBallRadius);
  collider->setFriction(0);
  collider->setBounciness(1);
  auto* player = ball->addComponent<PlayerControlle15>();
  player->moveForce = tuning.moveForce;
  player->changeDirObject = deflector;
  return player;
}

CircleBreakControl* buildRing(World& world, const Tuning& tuning, PlayerControlle15*& ball, GameObject* deflector) {
  // The root itself stands still. Core and orbit hang directly under it, and only the
  // "BrickBreakout" child turns, taking the arcs and the waiting ball along.
  GameObject* root = world.createObject("CircleBreak");
  // The deadly core: a red disc with a darker heart and a glow.
  GameObject* core = child(*root, "Core");
  core->setTag(kDeadlyTag);
  // Circles are sized by diameter and colliders by radius. The glow is 0.5 wider than the disc, so
  // it reaches 0.25 past the deadly collider on each side, and touching the glow alone does
  // nothing.
  sprite(*core, kFieldOrder, palette::kCore.withAlpha(0.18f))->setCircle(kCoreRadius * 2 + 0.5f);
  GameObject* disc = child(*core, "Disc");
  sprite(*disc, kFieldOrder + 1, palette::kCore)->setCircle(kCoreRadius * 2);
  // The diameter here is the core's radius, so the heart is half as wide as the disc.
  GameObject* heart = child(*core, "Heart");
  sprite(*heart, kFieldOrder + 2, palette::kCoreDeep)->setCircle(kCoreRadius);
  core->addComponent<CircleCollider2D>()->setRadius(kCoreRadius);
  // The orbit the arcs run on.
  GameObject* orbit = child(*root, "Orbit");
  sprite(*orbit, kFieldOrder, palette::kOrbit)->setRing(kPaddleRadius * 2, 0.05f);

  GameObject* turning = child(*root, "BrickBreakout");
  auto* body = turning->addComponent<Rigidbody2D>();
  // A kinematic body is moved by the ring's turning and isn't pushed away when the ball strikes an
  // arc.
  body->setKinematic(true);
  // What is left of each arc's share of the circle. Three arcs of 100 degrees, for example, would
  // leave gaps of 20.
  const float gap = 360.0f / kPaddleArcs - kPaddleArcDegrees;
  for (int i = 0; i < kPaddleArcs; ++i) {
    GameObject* arc = child(*turning, "Paddle" + std::to_string(i));
    arc->setTag(kBouncerTag);
    // Starting half a gap past 90 degrees centres one gap straight up, where the ball rests. In
    // the same example the arcs start at 100, 220 and 340, and the last ends at 440, which is 80
    // degrees.
    const float from = 90 + gap / 2 + float(i) * (360.0f / kPaddleArcs);
    const float inner = kPaddleRadius - kPaddleThickness / 2, outer = kPaddleRadius + kPaddleThickness / 2;
    sprite(*arc, kFieldOrder + 3, palette::kPaddle)->setPolygon(arcBand(from, kPaddleArcDegrees, inner, outer, 16));
    // The collider follows the arc in coarser steps: it turns every frame, and each convex piece is
    // a body part the physics moves.
    auto* collider = arc->addComponent<PolygonCollider2D>();
    collider->setPoints(arcBand(from, kPaddleArcDegrees, inner, outer, kPaddleColliderSteps));
    collider->setFriction(0);
  }
  // The ball is a child of the turning part, so it circles with the arcs until the launch releases
  // it.
  ball = buildBall(world, turning->transform(), tuning, deflector);

  auto* ring = root->addComponent<CircleBreakControl>();
  ring->angularSpeed = tuning.angularSpeed;
  ring->turnDirection = TurnAround::Clockwise;
  // The ring's awake() reads player and brickBreakout to set playerIsAlive and the parenting, so
  // both have to be set before it runs.
  ring->player = ball;
  ring->brickBreakout = &turning->transform();
  return ring;
}

// Four bouncers round the ring. The core is the field's one deadly object: spikes on the field
// ended a newcomer's game within seconds whatever the player did, the core is what a reversal of
// the ring guards.
void buildObstacles(World& world) {
  GameObject* parent = world.createObject("Obstacles");
  // Mirrored in both axes, so each bouncer is about 4.16 from the centre and no side of the field
  // is favoured.
  for (Vec2 at : {Vec2{-3.7f, 1.9f}, Vec2{3.7f, -1.9f}, Vec2{3.7f, 1.9f}, Vec2{-3.7f, -1.9f}}) {
    GameObject* b = child(*parent, "Bouncer", at);
    // The same tag as the paddle arcs, so code that goes by the tag treats a bouncer and an arc
    // alike.
    b->setTag(kBouncerTag);
    sprite(*b, kFieldOrder + 1, palette::kBouncer)->setCircle(1.0f);
    GameObject* inner = child(*b, "Inner");
    sprite(*inner, kFieldOrder + 2, palette::kBouncer.withAlpha(0.4f))->setRing(0.6f, 0.08f);
    auto* c = b->addComponent<CircleCollider2D>();
    // Half the drawn diameter of 1.0; change the two together or the ball will bounce off a
    // different edge than the one shown.
    c->setRadius(0.5f);
    c->setFriction(0);
  }
}

// Two of the kit's coin pickups, spinning and bobbing either side of the characters button: what
// the coins are spent on lies behind it.
GameObject* buildMenuCoins(World& world) {
  // One parent for both coins lets the caller switch them on and off together. This builder gives
  // them no collider.
  GameObject* parent = world.createObject("MenuCoins");
  for (float x : {-kMenuCoinX, kMenuCoinX}) {
    GameObject* coin = child(*parent, "Coin", {x, kMenuCoinY});
    sprite(*coin, kBallOrder, palette::kCoin)->setCircle(0.62f);
    GameObject* rim = child(*coin, "Rim");
    sprite(*rim, kBallOrder + 1, palette::kCoinRim)->setRing(0.42f, 0.06f);
    GameObject* shine = child(*coin, "Shine", {-0.1f, 0.12f});
    sprite(*shine, kBallOrder + 1, Color::white().withAlpha(0.55f))->setCircle(0.1f);
    coin->addComponent<tovik::CoinControlle15>();
  }
  return parent;
}

SpawnerBreakContain* buildSpawner(World& world, const Tuning& tuning, BreakContainManager& containers) {
  auto* spawner = world.createObject("SpawnerBreakContain")->addComponent<SpawnerBreakContain>();
  auto point = [&](const char* name, float y) {
    GameObject* o = world.createObject(name);
    o->transform().setPosition({0, y, 0});
    return &o->transform();
  };
  // The end point is a child of the start, but its position is set in world space, so it lands at
  // the given height wherever the start is. Moving the start later would carry the end with it.
  auto end = [&](const char* name, Transform& start, float y) {
    GameObject* o = world.createObject(name, &start);
    o->transform().setPosition({0, y, 0});
    return &o->transform();
  };
  spawner->topSpawnerStart = point("topSpawnerStart", kSpawnOffY);
  spawner->topSpawnerEnd = end("topSpawnerEnd", *spawner->topSpawnerStart, kTopContainerY);
  // The lower start mirrors the upper one; the two end heights are set separately and need not
  // mirror each other.
  spawner->botSpawnerStart = point("botSpawnerStart", -kSpawnOffY);
  spawner->botSpawnerEnd = end("botSpawnerEnd", *spawner->botSpawnerStart, kBottomContainerY);
  // OutBack runs a little past its target and settles back, so a container needs some free room
  // beyond its end point.
  spawner->easeType = Ease::OutBack;
  spawner->lerpDurationTime = tuning.slideSeconds;
  spawner->containers = &containers;
  return spawner;
}

}  // namespace

Field buildField(World& world, const Tuning& tuning) {
  Field f;
  // The camera comes first because the border keeps a pointer to it and the banner strip is sized
  // from its view. The call also fills f.follow.
  f.camera = buildCamera(world, tuning, f.follow);
  ResizeBoundary* border = buildBorder(world, *f.camera);

  auto* colours = world.createObject("BreakTileColorManager")->addComponent<BreakTileColorManager>();
  // Tiles read their colour and the cap on their number from this list when they start, so it is
  // filled before any container can be sent in.
  colours->tileColorList = palette::tileColors();
  GameObject* burst = buildBurstTemplate(world);
  GameObject* deflector = buildDeflectorTemplate(world);
  auto* containers = world.createObject("BreakContainManager")->addComponent<BreakContainManager>();
  // The burst is made before the containers, whose tiles take it as their template; the deflector
  // likewise comes before the ring, which passes it on to the ball.
  containers->breakContainList = buildContainerTemplates(world, burst);

  f.ring = buildRing(world, tuning, f.ball, deflector);
  buildObstacles(world);
  f.spawner = buildSpawner(world, tuning, *containers);
  f.menuCoins = buildMenuCoins(world);
  // The last links wait until the ball exists. The camera gets its transform although following is
  // switched off, and the ball gets the border.
  f.follow->playerTransform = &f.ball->transform();
  f.ball->border = border;
  return f;
}

}  // namespace zv::games::spinbreakout
