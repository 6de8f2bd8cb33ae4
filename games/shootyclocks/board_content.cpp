/*
 * Builds a board's objects from plain shapes in code. Clock and bullet are made as templates,
 * while the walls, the board parent and the spawn points are ordinary scene objects.
 * buildGameManager ties them together by storing the templates, walls, board and effects in the
 * manager. The parts share one scheme of sorting orders, and the wall tags set here are what
 * BulletController reads to turn a bullet back.
 */
#include "games/shootyclocks/board_content.h"

#include <cmath>
#include <string>

#include "games/shootyclocks/bullet_controller.h"
#include "games/shootyclocks/clock_controller.h"
#include "games/shootyclocks/game_manager.h"
#include "platform/physics/physics.h"
#include "platform/render/render.h"
#include "platform/ui/ui.h"

namespace zv::games::shootyclocks {
namespace {

using ui::theme::rgb;

// Draw order: walls under the clocks, the bullet over everything.
constexpr int kWallOrder = 2;
// The layers of a clock count from here: shadow 9, body 10, hour marks 11, circle 12, symbols 13,
// arrow 14. A part added between them needs an order that fits this sequence.
constexpr int kBodyOrder = 10;
// The trail is drawn one below at 29 and the shine one above at 31, all clear of the clock's
// layers.
constexpr int kBullet = 30;

// Adds a child with an empty sprite renderer and leaves the geometry to the caller. Position and
// rotation are local, so the part follows its parent when that moves, turns or scales.
SpriteRenderer* shape(GameObject& parent, const std::string& name, int order, Vec2 at = {}, float degrees = 0) {
  GameObject* o = parent.world().createObject(name, &parent.transform());
  o->transform().setLocalPosition({at.x, at.y, 0});
  o->transform().setLocalEulerAngles({0, 0, degrees});
  auto* s = o->addComponent<SpriteRenderer>();
  s->setSortingOrder(order);
  return s;
}

// Points upwards, centred on x = 0. triangle(0.62, 0.32, -0.32) has its base corners at (-0.31,
// -0.32) and (0.31, -0.32) and its tip at (0, 0).
std::vector<Vec2> triangle(float width, float height, float baseY) {
  return {{-width / 2, baseY}, {width / 2, baseY}, {0, baseY + height}};
}

// The twelve hour marks round the face, the quarters longer.
GameObject* ticks(GameObject& clock) {
  GameObject* t = clock.world().createObject("Ticks", &clock.transform());
  for (int i = 0; i < 12; ++i) {
    // Marks run counter-clockwise from the top. For i = 3 the angle is 90 degrees, which puts the
    // mark at (-0.62, 0), and the same 90 degrees of rotation lays its long side along the radius.
    const float a = float(i) * 30 * kDegToRad;
    const bool quarter = i % 3 == 0;
    const float r = 0.62f;
    shape(*t, "Tick", kBodyOrder + 1, {-std::sin(a) * r, std::cos(a) * r}, float(i) * 30)
        ->setRoundedRectangle({0.07f, quarter ? 0.2f : 0.11f}, 0.035f);
  }
  return t;
}

// Draws the picture for one clock type under its own parent object, so that a whole symbol can be
// handled as one. The name table is indexed by the enum's value and must keep the order of
// ClockType.
GameObject* symbol(GameObject& other, ClockType type) {
  static const char* kNames[] = {"Hand", "BigBullet", "FillGrid", "SpeedUp", "SpeedDown", "Wall"};
  GameObject* s = other.world().createObject(kNames[int(type)], &other.transform());
  const int o = kBodyOrder + 3;
  switch (type) {
    case ClockType::NORMAL:
      shape(*s, "Shaft", o, {0, 0.25f})->setRoundedRectangle({0.13f, 0.62f}, 0.065f);
      shape(*s, "Hub", o)->setCircle(0.24f);
      break;
    case ClockType::BIG_BULLET:
      // A round-nosed shell, twice the size of a bullet.
      shape(*s, "Shell", o, {0, -0.12f})->setRoundedRectangle({0.4f, 0.5f}, 0.06f);
      shape(*s, "Nose", o, {0, 0.13f})->setCircle(0.4f);
      shape(*s, "Rim", o, {0, -0.42f})->setRoundedRectangle({0.5f, 0.1f}, 0.04f);
      break;
    case ClockType::FILL_GRID:
      // Cells 0.22 wide at a pitch of 0.3 leave gaps of 0.08, and the nine together span 0.82.
      for (int r = -1; r <= 1; ++r)
        for (int c = -1; c <= 1; ++c)
          shape(*s, "Cell", o, {float(c) * 0.3f, float(r) * 0.3f})->setRoundedRectangle({0.22f, 0.22f}, 0.05f);
      break;
    case ClockType::SPEED_UP:
      // Two triangles stacked upwards, the lower from -0.32 to 0 and the upper from 0.02 to 0.34.
      shape(*s, "Chevron", o)->setPolygon(triangle(0.62f, 0.32f, -0.32f));
      shape(*s, "Chevron", o)->setPolygon(triangle(0.62f, 0.32f, 0.02f));
      break;
    case ClockType::SPEED_DOWN:
      // The same two triangles turned by half a circle, so their tips point down and lie at 0 and
      // -0.34.
      shape(*s, "Chevron", o, {}, 180)->setPolygon(triangle(0.62f, 0.32f, -0.32f));
      shape(*s, "Chevron", o, {}, 180)->setPolygon(triangle(0.62f, 0.32f, 0.02f));
      break;
    case ClockType::WALL:
      // Four bars form a square frame whose outer faces lie 0.42 from the centre.
      shape(*s, "Left", o, {-0.36f, 0})->setRoundedRectangle({0.12f, 0.78f}, 0.05f);
      shape(*s, "Right", o, {0.36f, 0})->setRoundedRectangle({0.12f, 0.78f}, 0.05f);
      shape(*s, "Top", o, {0, 0.36f})->setRoundedRectangle({0.6f, 0.12f}, 0.05f);
      shape(*s, "Bottom", o, {0, -0.36f})->setRoundedRectangle({0.6f, 0.12f}, 0.05f);
      shape(*s, "Dot", o)->setCircle(0.16f);
      break;
  }
  return s;
}

}  // namespace

std::vector<Color> boardColors() {
  return {rgb(0xFF5C7A), rgb(0x4CC9F0), rgb(0x3DDC97), rgb(0xB388FF), rgb(0xFF9F43), rgb(0xF15BB5), rgb(0x314D79)};
}

Camera* buildBoardCamera(World& world) {
  GameObject* o = world.createObject("Main Camera");
  o->setTag("MainCamera");
  o->transform().setPosition({0, 0, -10});
  auto* cam = o->addComponent<Camera>();
  cam->orthographic = true;
  cam->orthographicSize = kCameraSize;
  cam->clearFlags = CameraClear::SolidColor;
  // Takes the last entry of the list, so reordering boardColors also changes this backdrop.
  cam->backgroundColor = boardColors().back();
  return cam;
}

// Children are made in a fixed order, and two lookups depend on it: the shadow has to be the
// root's first child, and the tip has to be the arrow's.
GameObject* buildClockTemplate(World& world) {
  GameObject* root = world.createTemplate("Clock");
  auto* collider = root->addComponent<CircleCollider2D>();
  // The collider takes a radius and setCircle a diameter, so a touch starts at the drawn edge, 0.8
  // from the centre.
  collider->setRadius(kClockDiameter / 2);
  collider->setTrigger(true);
  auto* clock = root->addComponent<ClockController>();
  // A soft shadow under the face lifts it off the colour.
  shape(*root, "Shadow", kBodyOrder - 1, {0.05f, -0.08f})->setCircle(kClockDiameter);
  // child(0) is the shadow only because nothing was added to the root before it. A part created
  // earlier would receive this tint instead.
  root->transform().child(0)->gameObject().getComponent<SpriteRenderer>()->setColor(rgb(0x000000, 0.18f));
  clock->body = shape(*root, "Body", kBodyOrder);
  clock->body->setCircle(kClockDiameter);
  clock->ticks = ticks(*root);
  clock->circle = &shape(*root, "circle", kBodyOrder + 2)->gameObject();
  clock->circle->getComponent<SpriteRenderer>()->setRing(kClockDiameter - 0.16f, 0.09f);
  clock->arrow = world.createObject("arrow", &root->transform());
  GameObject* tip = world.createObject("Tip", &clock->arrow->transform());  // first child: the tip
  // The head ends at 0.62 + 0.42 = 1.04, so the tip lies 0.08 beyond the drawn arrow and well
  // outside the face's radius of 0.8.
  tip->transform().setLocalPosition({0, 1.12f, 0});
  shape(*clock->arrow, "Shaft", kBodyOrder + 4, {0, 0.32f})->setRoundedRectangle({0.16f, 0.7f}, 0.08f);
  shape(*clock->arrow, "Head", kBodyOrder + 4)->setPolygon(triangle(0.46f, 0.42f, 0.62f));
  shape(*clock->arrow, "Hub", kBodyOrder + 4)->setCircle(0.3f);
  clock->other = world.createObject("other", &root->transform());
  // Each symbol is stored at the index of its type's value, so a ClockType can select its picture
  // directly.
  for (int t = 0; t < 6; ++t) clock->symbols[t] = symbol(*clock->other, ClockType(t));
  return root;
}

GameObject* buildBulletTemplate(World& world) {
  GameObject* b = world.createTemplate("Bullet");
  auto* face = b->addComponent<SpriteRenderer>();
  face->setCircle(0.3f);
  face->setColor(rgb(0x15112E));
  face->setSortingOrder(kBullet);
  shape(*b, "Shine", kBullet + 1, {0.04f, 0.04f})->setCircle(0.1f);
  auto* trail = b->addComponent<TrailRenderer>();
  // The trail covers the last 0.18 seconds of flight, about 1.8 units at a speed of 10.
  trail->time = 0.18f;
  trail->startWidth = 0.22f;
  trail->endWidth = 0;
  trail->minVertexDistance = 0.04f;
  trail->setSortingOrder(kBullet - 1);
  auto* body = b->addComponent<Rigidbody2D>();
  // BulletController moves the bullet through its transform, so physics must not push it or pull
  // it down; the body is there for the trigger contacts.
  body->setBodyType(RigidbodyType2D::Kinematic);
  body->setGravityScale(0);
  auto* collider = b->addComponent<CircleCollider2D>();
  collider->setRadius(0.15f);
  collider->setTrigger(true);
  b->addComponent<BulletController>();
  return b;
}

GameObject* buildWalls(World& world) {
  GameObject* walls = world.createObject("Walls");
  // For a portrait view of 1080 by 1920 this gives halfW = 2.8125, top = 3.9 and bottom = -3.75,
  // which leaves strips free above and below the board.
  const float halfW = kCameraSize * 1080.0f / 1920.0f, top = kCameraSize - 1.1f, bottom = -kCameraSize + 1.25f;
  struct Side {
    const char* tag;
    Vec2 at, size;
  };
  const float t = 0.16f;
  // Side walls are moved in by half their thickness, so their outer faces meet the view's edge:
  // the right one is centred at x = 2.7325. They are 7.65 high and centred at y = 0.075.
  const Side sides[] = {{"RightWall", {halfW - t / 2, (top + bottom) / 2}, {t, top - bottom}},
                        {"LeftWall", {-halfW + t / 2, (top + bottom) / 2}, {t, top - bottom}},
                        {"TopWall", {0, top}, {halfW * 2, t}},
                        {"BottomWall", {0, bottom}, {halfW * 2, t}}};
  for (const Side& s : sides) {
    GameObject* w = world.createObject(s.tag, &walls->transform());
    // The tag, not the object's name, decides which way a bullet is turned, so it has to match the
    // strings in BulletController.
    w->setTag(s.tag);
    w->transform().setPosition({s.at.x, s.at.y, 0});
    auto* sprite = w->addComponent<SpriteRenderer>();
    sprite->setRoundedRectangle(s.size, t / 2);
    sprite->setColor(rgb(0xFFFFFF, 0.9f));
    sprite->setSortingOrder(kWallOrder);
    auto* box = w->addComponent<BoxCollider2D>();
    box->setSize(s.size);
    // As a trigger the wall reports the contact without stopping the bullet; the bullet's own
    // handler changes its direction.
    box->setTrigger(true);
  }
  return walls;
}

void addSpawnPoints(GameObject& gameManager) {
  // 4 x 6 places between the top banner and the shoot button.
  for (int r = 0; r < 6; ++r)
    for (int c = 0; c < 4; ++c) {
      GameObject* p = gameManager.world().createObject("SpawnPoint", &gameManager.transform());
      // Columns lie at x = -2.1, -0.7, 0.7 and 2.1, rows from y = 2.9 down to -3.1. These are
      // world positions, set after parenting, so the manager's own place does not shift them.
      p->transform().setPosition({-2.1f + 1.4f * float(c), 2.9f - 1.2f * float(r), 0});
    }
}

// The editor flag changes only the environment value; both modes get the same templates, walls,
// colours and spawn points.
GameManager* buildGameManager(World& world, bool editor) {
  GameObject* o = world.createObject("GameManager");
  auto* g = o->addComponent<GameManager>();
  g->environment = editor ? GameEnvironment::LEVEL_EDITOR : GameEnvironment::PLAY;
  g->colors = boardColors();
  g->clockTemplate = buildClockTemplate(world);
  g->bulletTemplate = buildBulletTemplate(world);
  g->walls = buildWalls(world);
  g->board = world.createObject("Board");
  g->effects = buildBoardEffects(world);
  addSpawnPoints(*o);
  return g;
}

}  // namespace zv::games::shootyclocks
