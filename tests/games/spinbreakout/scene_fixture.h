// The game's scene built into a world of its own (physics and the UI system, no window), a finger
// to tap with, and a ball that can be put anywhere on the field flying any way.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "games/kit/score_managers.h"
#include "games/spinbreakout/break_contain_manager.h"
#include "games/spinbreakout/breakable_tile.h"
#include "games/spinbreakout/circle_break_control.h"
#include "games/spinbreakout/game_manage15.h"
#include "games/spinbreakout/player_controlle15.h"
#include "games/spinbreakout/resize_boundary.h"
#include "games/spinbreakout/scenes.h"
#include "games/spinbreakout/ui_manage15.h"
#include "platform/engine/internal/game_object.h"
#include "platform/engine/internal/prefs_store.h"
#include "platform/engine/internal/random.h"
#include "platform/engine/internal/time.h"
#include "platform/engine/internal/world.h"
#include "platform/physics/internal/colliders2d.h"
#include "platform/physics/internal/physics2d.h"
#include "platform/physics/internal/rigidbody2d.h"
#include "platform/render/internal/scene/sprite_renderer.h"
#include "platform/ui/internal/ui_system.h"

namespace zv::games::spinbreakout {

class SpinBreakoutScene : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;
  // A point of the field clear of every control, in screen units.
  static constexpr Vec2 kTapPoint{540, 1150};

  void SetUp() override {
    PrefsStore::closeInstance();
    Random::seed(20261224);
    GameManage15::isRestart = false;
    GameManage15::gameCount = 0;
    BreakContainManager::forgetOrder();
    Time::setTimeScale(1);
    world = std::make_unique<World>();
    world->addSystem<ui::UiSystem>(*world);
    world->addSystem<Physics2D>();
    world->registerScene("SpinBreakout", buildScene);
    world->loadScene("SpinBreakout");
    frame();
  }
  void TearDown() override {
    world.reset();
    Time::setTimeScale(1);
    PrefsStore::closeInstance();
  }

  void frame() { world->step(kFrame); }
  void advance(float seconds) {
    for (float t = 0; t < seconds; t += kFrame) frame();
  }
  // A press and, a frame later, the release: the press is seen in the first frame.
  void tap() {
    world->input().press(0, kTapPoint);
    frame();
    world->input().release(0, kTapPoint);
    frame();
  }
  void play() {
    UIManage15::Instance()->StartGame();
    frame();
  }

  GameManage15& game() { return *GameManage15::Instance(); }
  CircleBreakControl& ring() { return *world->findObjectOfType<CircleBreakControl>(); }
  PlayerControlle15* ball() { return world->findObjectOfType<PlayerControlle15>(); }
  tovik::ScoreManage15& score() { return *tovik::ScoreManage15::Instance(); }
  bool shown(const std::string& path) {
    GameObject* o = world->findByPath(path);
    return o && o->activeInHierarchy();
  }

  // Takes the ball off the ring and sends it from `at` along `direction` at `speed` units a second,
  // with no deflector to drop (so a guard's turn is all that changes its way).
  PlayerControlle15& fly(Vec2 at, Vec2 direction, float speed) {
    PlayerControlle15& b = *ball();
    ring().player = nullptr;  // no longer the ring's to launch
    b.transform().setParent(nullptr, true);
    b.transform().setPosition({at.x, at.y, 0});
    b.changeDirObject = nullptr;
    b.moveForce = speed / Time::fixedDeltaTime();
    b.moveDirection = {direction.x, direction.y, 0};
    b.canMove = true;
    b.gameObject().getComponent<Rigidbody2D>()->setSimulated(true);
    return b;
  }

  // A tile of a fixed number standing on its own on the field.
  BreakableTile& tileAt(Vec2 at, int number) {
    GameObject* t = world->createObject("TestTile");
    t->setTag(kTileTag);
    t->transform().setPosition({at.x, at.y, 0});
    t->addComponent<SpriteRenderer>()->setRectangle({1, 0.56f});
    t->addComponent<BoxCollider2D>()->setSize({1, 0.56f});
    auto* tile = t->addComponent<BreakableTile>();
    tile->isRandomNumber = false;
    tile->setNumberByHand = number;
    tile->sprite = t->getComponent<SpriteRenderer>();
    frame();
    return *tile;
  }

  int deflectors() { return int(world->findAllWithTag(kDeflectorTag).size()); }

  std::unique_ptr<World> world;
};

}  // namespace zv::games::spinbreakout
