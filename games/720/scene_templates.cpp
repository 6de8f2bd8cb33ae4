/*
 * Builds the obstacle and ball templates in code, with no art or scene data behind them. Outlines
 * come from small geometry helpers or plain sizes, and the same numbers feed the sprite and the
 * colliders, so a change to a shape has to keep both in step. Each obstacle builder takes a root
 * and child from obstacleTemplate, decorates the child and returns the root. The ball is put
 * together on its own, with its Player wired to the sprite and trail beside it.
 */
#include "games/720/scene_templates.h"

#include <cmath>
#include <string>

#include "games/720/obstacle.h"
#include "games/720/palette.h"
#include "games/720/player.h"
#include "platform/engine/engine.h"
#include "platform/physics/physics.h"
#include "platform/render/render.h"

namespace zv::games::run720 {
namespace {

// Draw order inside the world.
constexpr int kShapeOrder = 0;
constexpr int kPinOrder = 1;
// The coin's shine is drawn one above this, at 3, which is why the trail starts at 4.
constexpr int kCoinOrder = 2;
constexpr int kTrailOrder = 4;
// The ball's highlight uses the next order, 7.
constexpr int kBallOrder = 6;

constexpr float kCoinRadius = 0.2f;

// A convex polygon with rounded corners: `arcPoints` points on each corner's arc.
std::vector<Vec2> roundedPolygon(const std::vector<Vec2>& corners, float radius, int arcPoints) {
  // Corners must come counter-clockwise and each must turn left. `arcPoints` must be at least 2,
  // because the step along the arc divides by arcPoints - 1. A triangle with 5 points per corner
  // gives 15 points.
  std::vector<Vec2> out;
  const std::size_t n = corners.size();
  for (std::size_t i = 0; i < n; ++i) {
    const Vec2 prev = corners[(i + n - 1) % n], at = corners[i], next = corners[(i + 1) % n];
    const Vec2 toPrev = (prev - at).normalized(), toNext = (next - at).normalized();
    // Half the angle between the two edges. Rounding can push the dot product just past 1 or -1,
    // where acos would give NaN, hence the clamp.
    const float half = std::acos(std::clamp(toPrev.dot(toNext), -1.0f, 1.0f)) * 0.5f;
    // The arc's centre lies on the bisector, `radius` from both edges.
    const Vec2 centre = at + (toPrev + toNext).normalized() * (radius / std::sin(half));
    // The arc starts and ends where it touches the edges, radius / tan(half) from the corner. For
    // a square corner half is 45 degrees, so that distance is the radius itself. Both points are
    // kept relative to the centre for atan2.
    const Vec2 from = at + toPrev * (radius / std::tan(half)) - centre;
    const Vec2 to = at + toNext * (radius / std::tan(half)) - centre;
    // atan2 jumps from 180 to -180 degrees, so an arc from 170 to -100 has its end raised to 260
    // and sweeps 90 degrees forwards.
    float a0 = std::atan2(from.y, from.x), a1 = std::atan2(to.y, to.x);
    while (a1 < a0) a1 += 2 * kPi;  // corners are counter-clockwise: the arc turns left
    for (int k = 0; k < arcPoints; ++k) {
      const float a = a0 + (a1 - a0) * static_cast<float>(k) / static_cast<float>(arcPoints - 1);
      out.push_back(centre + Vec2{std::cos(a), std::sin(a)} * radius);
    }
  }
  return out;
}

// Corners run counter-clockwise from `startDegrees`, the order roundedPolygon needs. Three corners
// from 90 lie at 90, 210 and 330 degrees, a triangle pointing up.
std::vector<Vec2> regularPolygon(int corners, float circumradius, float startDegrees) {
  std::vector<Vec2> out;
  for (int i = 0; i < corners; ++i) {
    const float a = (startDegrees + 360.0f * static_cast<float>(i) / static_cast<float>(corners)) * kDegToRad;
    out.push_back({std::cos(a) * circumradius, std::sin(a) * circumradius});
  }
  return out;
}

// Alternates outer and inner points, starting with a tip at the top. Five points give 10 vertices,
// 36 degrees apart. The inner ones turn right, so this outline must not go through roundedPolygon.
std::vector<Vec2> star(int points, float outer, float inner) {
  std::vector<Vec2> out;
  for (int i = 0; i < points * 2; ++i) {
    const float r = i % 2 == 0 ? outer : inner;
    const float a = (90.0f + 180.0f * static_cast<float>(i) / static_cast<float>(points)) * kDegToRad;
    out.push_back({std::cos(a) * r, std::sin(a) * r});
  }
  return out;
}

struct Part {
  GameObject* root;
  GameObject* shape;  // the "Obstacle" child
};

Part obstacleTemplate(World& world, const std::string& name) {
  GameObject* root = world.createTemplate(name);
  GameObject* shape = world.createObject("Obstacle", &root->transform());
  shape->setTag("Obstacle");
  shape->addComponent<Obstacle>();
  return {root, shape};
}

// Adds another renderer at each call, which lets the cross draw both its bars on one object.
SpriteRenderer* sprite(GameObject& o, int order) {
  auto* s = o.addComponent<SpriteRenderer>();
  s->setSortingOrder(order);
  return s;
}

// Has no collider, so the pin never affects the ball's contacts.
void pin(GameObject& shape, const Color& color, float diameter) {
  GameObject* p = shape.world().createObject("Pin", &shape.transform());
  auto* s = sprite(*p, kPinOrder);
  s->setCircle(diameter);
  s->setColor(color);
}

// The coin is an object of its own, so a touch reports the tag "Coin" and not the obstacle's. As a
// trigger it reports the ball without stopping it.
void coin(GameObject& shape, Vec2 at) {
  World& world = shape.world();
  GameObject* c = world.createObject("Coin", &shape.transform());
  c->setTag("Coin");
  c->transform().setLocalPosition({at.x, at.y, 0});
  auto* face = sprite(*c, kCoinOrder);
  face->setCircle(kCoinRadius * 2);
  face->setColor(palette::kCoin);
  auto* trigger = c->addComponent<CircleCollider2D>();
  trigger->setRadius(kCoinRadius);
  trigger->setTrigger(true);
  GameObject* shine = world.createObject("Shine", &c->transform());
  auto* ring = sprite(*shine, kCoinOrder + 1);
  ring->setRing(kCoinRadius * 1.3f, 0.045f);
  ring->setColor(palette::kCoinShine);
}

// A stadium (a bar with round ends) as a box and two circles, so the ball meets the outline drawn.
void capsuleColliders(GameObject& o, Vec2 size) {
  // The long side decides where the round ends go. For the bar, 2.5 by 0.44, r is 0.22 and reach
  // 1.03: a box 2.06 long with circles at -1.03 and 1.03 ends exactly at 1.25 each way. The two
  // sides must differ, or the box would have no length.
  const bool wide = size.x >= size.y;
  const float r = (wide ? size.y : size.x) * 0.5f;
  const float reach = (wide ? size.x : size.y) * 0.5f - r;
  auto* box = o.addComponent<BoxCollider2D>();
  box->setSize(wide ? Vec2{reach * 2, size.y} : Vec2{size.x, reach * 2});
  for (float side : {-1.0f, 1.0f}) {
    auto* end = o.addComponent<CircleCollider2D>();
    end->setRadius(r);
    end->setOffset(wide ? Vec2{side * reach, 0} : Vec2{0, side * reach});
  }
}

GameObject* ring(World& world) {
  Part p = obstacleTemplate(world, "Ring");
  sprite(*p.shape, kShapeOrder)->setRing(2.3f, 0.3f);
  // Half of the 2.3 given to the sprite. The collider is a full disc, so the ball stops at the
  // outside of the ring.
  p.shape->addComponent<CircleCollider2D>()->setRadius(1.15f);
  pin(*p.shape, Color::white().withAlpha(0.25f), 0.16f);
  // Centred on the rim, the coin reaches 1.15 + 0.2 = 1.35, exactly kObstacleReach. Moving it
  // outwards means raising that constant too.
  coin(*p.shape, {0, 1.15f});
  return p.root;
}

GameObject* bar(World& world) {
  Part p = obstacleTemplate(world, "Bar");
  const Vec2 size{2.5f, 0.44f};
  sprite(*p.shape, kShapeOrder)->setRoundedRectangle(size, size.y * 0.5f);
  capsuleColliders(*p.shape, size);
  pin(*p.shape, palette::kHub, 0.2f);
  // The bar's edge is at 0.22 and the coin starts at 0.3, so the two don't overlap.
  coin(*p.shape, {0, 0.5f});
  return p.root;
}

GameObject* cross(World& world) {
  Part p = obstacleTemplate(world, "Cross");
  for (Vec2 size : {Vec2{2.4f, 0.42f}, Vec2{0.42f, 2.4f}}) {
    sprite(*p.shape, kShapeOrder)->setRoundedRectangle(size, 0.21f);
    capsuleColliders(*p.shape, size);
  }
  pin(*p.shape, palette::kHub, 0.2f);
  // The coins sit in two opposite corners between the arms. Each spans 0.42 to 0.82 on both axes,
  // clear of the arms, which end at 0.21.
  coin(*p.shape, {0.62f, 0.62f});
  coin(*p.shape, {-0.62f, -0.62f});
  return p.root;
}

GameObject* outlined(World& world, const std::string& name, const std::vector<Vec2>& outline) {
  Part p = obstacleTemplate(world, name);
  sprite(*p.shape, kShapeOrder)->setPolygon(outline);
  p.shape->addComponent<PolygonCollider2D>()->setPoints(outline);
  pin(*p.shape, palette::kHub, 0.2f);
  return p.root;
}

}  // namespace

// Every shape has to stay within kObstacleReach, 1.35. The star's tips are at 1.3; rounding pulls
// the triangle's tips in from 1.3 to 1.1, and the square's from about 1.22 to 1.1.
std::vector<GameObject*> buildObstacleTemplates(World& world) {
  const float squareHalf = 0.86f;
  return {
      ring(world),
      bar(world),
      cross(world),
      outlined(world, "Triangle", roundedPolygon(regularPolygon(3, 1.3f, 90), 0.2f, 5)),
      outlined(world, "Square",
               roundedPolygon({{-squareHalf, -squareHalf}, {squareHalf, -squareHalf}, {squareHalf, squareHalf},
                               {-squareHalf, squareHalf}},
                              0.28f, 5)),
      outlined(world, "Star", star(5, 1.3f, 0.6f)),
  };
}

GameObject* buildBallTemplate(World& world) {
  GameObject* ball = world.createTemplate("Player");
  auto* face = sprite(*ball, kBallOrder);
  face->setCircle(kBallRadius * 2);
  auto* trail = ball->addComponent<TrailRenderer>();
  trail->time = 0.3f;
  trail->startWidth = kBallRadius * 1.5f;
  trail->endWidth = 0;
  trail->minVertexDistance = 0.04f;
  trail->setSortingOrder(kTrailOrder);
  auto* body = ball->addComponent<Rigidbody2D>();
  // Without gravity a launched ball keeps a straight line.
  body->setGravityScale(0);
  body->setFixedRotation(true);
  // Checks the path between physics steps, so a fast ball can't skip through a thin bar.
  body->setContinuous(true);
  body->setMass(1);
  auto* collider = ball->addComponent<CircleCollider2D>();
  collider->setRadius(kBallRadius);
  collider->setFriction(0);
  auto* player = ball->addComponent<Player>();
  // These point at the template's own parts; a copy has to be pointed at its own.
  player->sprite = face;
  player->trail = trail;
  GameObject* shine = world.createObject("Shine", &ball->transform());
  shine->transform().setLocalPosition({0.07f, 0.07f, 0});
  auto* highlight = sprite(*shine, kBallOrder + 1);
  highlight->setCircle(0.14f);
  highlight->setColor(palette::kShine);
  return ball;
}

}  // namespace zv::games::run720
