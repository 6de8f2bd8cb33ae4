/*
 * Builds the round arena, the ball, the pool templates and the menu emblem out of plain shapes.
 * Small helpers make the shared looks: arenaFloor and wallRing serve both the playable arena and
 * the emblem, and spikeLook serves both the pooled spike and the emblem's. The builders assemble
 * and tune components, while contacts are handled in BallController. That class tells objects
 * apart by name, so "Circle0", "spike" and "point" must stay as spelled here.
 */
#include "games/roundball/arena_objects.h"

#include <cmath>

#include "games/roundball/animate_colors.h"
#include "games/roundball/ball_controller.h"
#include "games/roundball/object_pool.h"
#include "games/roundball/palette.h"
#include "games/roundball/platform_controller.h"
#include "games/roundball/ring_layout.h"
#include "games/roundball/spike.h"
#include "platform/anim/anim.h"
#include "platform/engine/engine.h"
#include "platform/physics/physics.h"
#include "platform/render/render.h"

namespace zv::games::roundball {
namespace {

// Draw order inside the world.
constexpr int kFloorOrder = -3;
constexpr int kMarksOrder = -2;
constexpr int kSpikeOrder = 0;
constexpr int kWallOrder = 1;
constexpr int kPointOrder = 2;
constexpr int kTrailOrder = 3;
constexpr int kBallOrder = 4;
// Well above the details that are drawn at their parent's order + 1, the highest being the ball's
// shine at 5.
constexpr int kEffectOrder = 10;

constexpr float kWallThickness = 0.16f;
// With 96 chords the collider strays from the true circle by at most 1 - cos(pi / 96), about 0.05%
// of the radius.
constexpr int kWallSegments = 96;

SpriteRenderer* sprite(GameObject& o, int order, const Color& color) {
  auto* s = o.addComponent<SpriteRenderer>();
  s->setSortingOrder(order);
  s->setColor(color);
  return s;
}

// The floor and the faint marks that show a turn, under `parent`.
void arenaFloor(World& world, Transform& parent, float radius) {
  GameObject* floor = world.createObject("Floor", &parent);
  sprite(*floor, kFloorOrder, palette::kArenaFloor)->setCircle(radius * 2);
  // Marks inside the wall so a turn shows even when no spike is out.
  for (int i = 0; i < 12; ++i) {
    // Angles run clockwise from the top, as sine gives x and cosine y: mark 3 is at 90 degrees, on
    // the right. Every third mark is larger and further in, which makes four big and eight small
    // ones.
    const float a = static_cast<float>(i) * 30.0f * kDegToRad;
    const float r = radius * (i % 3 == 0 ? 0.55f : 0.78f);
    GameObject* mark = world.createObject("Mark", &parent);
    mark->transform().setLocalPosition({r * std::sin(a), r * std::cos(a), 0});
    sprite(*mark, kMarksOrder, palette::kArenaMarks)->setCircle(i % 3 == 0 ? 0.14f : 0.08f);
  }
}

// The wall's ring, its colour cycling.
GameObject* wallRing(World& world, Transform* parent, float radius) {
  GameObject* wall = world.createObject("Circle0", parent);
  // The ring starts on the colour that AnimateColors aims for first, at index 0, so the first
  // frames show no change.
  auto* ring = sprite(*wall, kWallOrder, palette::cycleColors().front());
  ring->setRing(radius * 2 + kWallThickness, kWallThickness);
  auto* cycle = wall->addComponent<AnimateColors>();
  cycle->colorList = palette::cycleColors();
  cycle->changeTime = 1.5f;
  cycle->sprite = ring;
  return wall;
}

std::vector<Vec2> spikeOutline() {
  // Tip towards the centre (local +y); the base sits a little into the wall so no seam shows.
  return {{-kSpikeBase * 0.5f, -0.06f}, {kSpikeBase * 0.5f, -0.06f}, {0, kSpikeHeight}};
}

// With a parent this makes a visible child in the scene; with null it makes a template.
GameObject* spikeLook(World& world, Transform* parent, const char* name) {
  GameObject* s = parent ? world.createObject(name, parent) : world.createTemplate(name);
  sprite(*s, kSpikeOrder, palette::kSpike)->setPolygon(spikeOutline());
  GameObject* edge = world.createObject("Edge", &s->transform());
  edge->transform().setLocalPosition({0, 0.03f, 0});
  // Scaled and raised this way, the outline spans y from about 0 to 0.28, inside the spike's own
  // -0.06 to 0.46, and so reads as an inner highlight.
  edge->transform().setLocalScale({0.45f, 0.55f, 1});
  sprite(*edge, kSpikeOrder + 1, palette::kSpikeEdge.withAlpha(0.45f))->setPolygon(spikeOutline());
  return s;
}

GameObject* spikeTemplate(World& world) {
  GameObject* s = spikeLook(world, nullptr, "spike");
  // The collider keeps to the visible tip and sides, without the base hidden in the wall.
  s->addComponent<PolygonCollider2D>()->setPoints({{-kSpikeBase * 0.45f, 0}, {kSpikeBase * 0.45f, 0}, {0, kSpikeHeight * 0.95f}});
  s->addComponent<Spike>();
  s->addComponent<PooledObject>();
  return s;
}

GameObject* pointTemplate(World& world) {
  GameObject* p = world.createTemplate("point");
  sprite(*p, kPointOrder, palette::kPoint)->setCircle(kPointRadius * 2);
  auto* trigger = p->addComponent<CircleCollider2D>();
  trigger->setRadius(kPointRadius);
  // A trigger reports the contact without a bounce, so the ball flies on through the point and
  // onTriggerEnter2D gets the call.
  trigger->setTrigger(true);
  GameObject* shine = world.createObject("Shine", &p->transform());
  sprite(*shine, kPointOrder + 1, palette::kPointShine)->setRing(kPointRadius * 2.7f, 0.04f);
  GameObject* dot = world.createObject("Glint", &p->transform());
  dot->transform().setLocalPosition({-0.06f, 0.06f, 0});
  sprite(*dot, kPointOrder + 1, palette::kPointShine)->setCircle(0.08f);
  p->addComponent<PooledObject>();
  return p;
}

GameObject* burstTemplate(World& world, const char* name, const Color& color, int count, float speed, float size,
                          float lifetime) {
  GameObject* o = world.createTemplate(name);
  auto* ps = o->addComponent<ParticleSystem>();
  ps->shape = ParticleShape::Circle;
  ps->shapeRadius = 0.1f;
  ps->duration = lifetime;
  // Without looping and with a rate of 0, the burst is the only source of particles, so each play
  // is a single puff.
  ps->looping = false;
  ps->rateOverTime = 0;
  ps->bursts = {ParticleBurst{0, count, 1, 0.01f}};
  ps->startLifetime = lifetime;
  ps->startSpeed = speed;
  ps->startSpeedRandomness = 0.6f;
  ps->startSize = size;
  ps->endSizeMultiplier = 0.2f;
  ps->startColor = color;
  ps->startColorMax = Color::lerp(color, Color::white(), 0.6f);
  ps->setSortingOrder(kEffectOrder);
  o->addComponent<PooledObject>();
  return o;
}

GameObject* deadTemplate(World& world) {
  GameObject* o = burstTemplate(world, "Dead", palette::kDead, 46, 3.6f, 0.16f, 0.9f);
  // A white flash ring under the burst, so the moment reads at a glance.
  GameObject* flash = world.createObject("Flash", &o->transform());
  // The flash hangs under the burst's object, which alone carries PooledObject. Its particles last
  // 0.45 s, half of the burst's 0.9 s.
  auto* ps = flash->addComponent<ParticleSystem>();
  ps->shape = ParticleShape::Circle;
  ps->shapeRadius = 0.05f;
  ps->duration = 0.5f;
  ps->looping = false;
  ps->rateOverTime = 0;
  ps->bursts = {ParticleBurst{0, 18, 1, 0.01f}};
  ps->startLifetime = 0.45f;
  ps->startSpeed = 1.6f;
  ps->startSize = 0.22f;
  ps->endSizeMultiplier = 0.1f;
  ps->startColor = Color::white();
  ps->setSortingOrder(kEffectOrder + 1);
  return o;
}

}  // namespace

GameObject* buildArena(World& world, float radius) {
  GameObject* arena = world.createObject("Platform");
  arena->addComponent<PlatformController>();
  arenaFloor(world, arena->transform(), radius);
  // A turn of a circle is the same circle: the wall stays put, so turning the arena moves none
  // of its many segments in the physics world (only the spikes and the point go round).
  GameObject* wall = wallRing(world, nullptr, radius);
  std::vector<Vec2> circle;
  // The <= adds a 97th point on top of the first. An edge collider is an open chain, so without it
  // the last segment would be missing and the ball could leave through the gap.
  for (int i = 0; i <= kWallSegments; ++i) {
    const float a = kFullTurnRadians * static_cast<float>(i) / static_cast<float>(kWallSegments);
    circle.push_back({radius * std::cos(a), radius * std::sin(a)});
  }
  // An edge collider is a bare line, so the ball can move inside it; a circle collider would be
  // solid there.
  auto* edge = wall->addComponent<EdgeCollider2D>();
  edge->setPoints(std::move(circle));
  edge->setFriction(0);
  return arena;
}

GameObject* buildBall(World& world, float y, const BallTuning& tuning) {
  GameObject* ball = world.createObject("Ball");
  ball->transform().setPosition({0, y, 0});
  sprite(*ball, kBallOrder, palette::kBall)->setCircle(kBallRadius * 2);
  GameObject* shine = world.createObject("Shine", &ball->transform());
  shine->transform().setLocalPosition({0.05f, 0.05f, 0});
  sprite(*shine, kBallOrder + 1, palette::kArenaFloor.withAlpha(0.12f))->setCircle(0.1f);
  auto* trail = ball->addComponent<TrailRenderer>();
  trail->time = 0.22f;
  trail->startWidth = kBallRadius * 1.6f;
  trail->endWidth = 0;
  trail->minVertexDistance = 0.04f;
  trail->setColor(palette::kBallTrail);
  trail->setSortingOrder(kTrailOrder);
  auto* body = ball->addComponent<Rigidbody2D>();
  body->setMass(tuning.mass);
  body->setGravityScale(tuning.gravityScale);
  // Without rotation the shine stays at the ball's upper right however it bounces.
  body->setFixedRotation(true);
  // The wall has no thickness for physics; continuous detection keeps a fast ball from skipping
  // over it between two steps.
  body->setContinuous(true);
  auto* collider = ball->addComponent<CircleCollider2D>();
  collider->setRadius(kBallRadius);
  // With no friction here or on the wall, a glancing bounce keeps its speed along the wall.
  collider->setFriction(0);
  collider->setBounciness(tuning.bounciness);
  ball->addComponent<BallController>()->rb = body;
  return ball;
}

std::vector<GameObject*> buildPoolTemplates(World& world) {
  return {
      spikeTemplate(world),
      pointTemplate(world),
      burstTemplate(world, "WallHit", palette::kWallHit, 12, 1.8f, 0.1f, 0.4f),
      deadTemplate(world),
  };
}

GameObject* buildMenuEmblem(World& world, float radius) {
  GameObject* emblem = world.createObject("Emblem");
  arenaFloor(world, emblem->transform(), radius);
  wallRing(world, &emblem->transform(), radius);
  // A ring as a game at a few points would grow it, fixed: the emblem only turns.
  const float angles[] = {20, 68, 121, 170, 214, 262};
  for (float a : angles) {
    const SpikePose pose = spikePose(a, radius);
    // Only the look is wanted: spikeTemplate would add a collider and pooling, which the emblem
    // has no use for.
    GameObject* s = spikeLook(world, &emblem->transform(), "EmblemSpike");
    s->transform().setLocalPosition({pose.localPosition, 0});
    s->transform().setLocalEulerAngles({0, 0, pose.localRotation});
  }
  GameObject* point = world.createObject("EmblemPoint", &emblem->transform());
  point->transform().setLocalPosition({-0.55f * radius, 0.25f * radius, 0});
  sprite(*point, kPointOrder, palette::kPoint)->setCircle(kPointRadius * 2);
  // A root object and not a child of the emblem, so the ball holds still while the ring turns.
  // Moving or hiding the emblem does not carry it along.
  GameObject* ball = world.createObject("EmblemBall");
  ball->transform().setPosition({0.1f, -0.35f * radius, 0});
  sprite(*ball, kBallOrder, palette::kBall)->setCircle(kBallRadius * 2);
  // One slow turn every twelve seconds, for ever.
  tween::value(*emblem, 0.0f, -360.0f, 12, [t = &emblem->transform()](float deg) {
    t->setLocalEulerAngles({0, 0, deg});
  })
      .ease(Ease::Linear)
      .loops(-1, LoopMode::Restart);
  return emblem;
}

}  // namespace zv::games::roundball
