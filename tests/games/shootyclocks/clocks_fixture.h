// A world like the app's (physics, rendering on the null device, the UI) with Dedeve Zariza's
// scenes registered, and a marksman that waits for the arrow to point at a clock and shoots.
#pragma once

#include <cmath>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "games/kit/score_managers.h"
#include "games/shootyclocks/bullet_controller.h"
#include "games/shootyclocks/clock_controller.h"
#include "games/shootyclocks/game_manager.h"
#include "games/shootyclocks/gameplay_ui.h"
#include "games/shootyclocks/level_file.h"
#include "games/shootyclocks/scenes.h"
#include "platform/ads/internal/game_ads_port.h"
#include "platform/engine/internal/prefs_store.h"
#include "platform/engine/internal/random.h"
#include "platform/engine/internal/world.h"
#include "platform/physics/internal/physics2d.h"
#include "platform/render/internal/scene/render_system.h"
#include "platform/ui/internal/ui_system.h"

namespace zv::games::shootyclocks::testing {

inline constexpr float kFrame = 1.0f / 60.0f;

class ClocksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PrefsStore::closeInstance();
    PrefsStore::instance().space("ShootyClocks").setInt("MutePreference", 1);
    Random::seed(1313);
    GameSession::levelLoaded = 1;
    GameSession::gameMode = GameMode::Endless;
    world = std::make_unique<World>();
    world->addSystem<RenderSystem>();
    world->addSystem<ui::UiSystem>(*world);
    world->addSystem<Physics2D>();
    registerScenes(*world);
  }
  void TearDown() override {
    world.reset();
    PrefsStore::closeInstance();
  }

  void load(std::string_view scene) {
    ASSERT_TRUE(world->loadScene(scene));
    step(2);
  }
  void endless() {
    GameSession::gameMode = GameMode::Endless;
    load(kGameSceneName);
  }
  void quest(int level) {
    GameSession::gameMode = GameMode::Quest;
    GameSession::levelLoaded = level;
    load(kGameSceneName);
  }
  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world->step(kFrame);
  }
  void seconds(float s) { step(int(s * 60 + 0.5f)); }

  GameManager& game() { return *GameManager::Instance(); }
  int bullets() { return int(world->findObjectsOfType<BulletController>().size()); }

  // The clock the arrow is nearest to pointing at, in degrees off its centre, and how far off it
  // may be and still be hit.
  struct Aim {
    ClockController* clock = nullptr;
    float offDegrees = 360;
  };
  Aim aim() {
    Aim best;
    ClockController* shooter = game().shootingClock();
    if (!shooter) return best;
    const Vec2 from = shooter->tipPosition(), dir = shooter->arrowDirection();
    for (ClockController* c : game().clocks()) {
      if (c == shooter) continue;
      const Vec2 at = c->data().position;
      const Vec2 d{at.x - from.x, at.y - from.y};
      const float dist = std::sqrt(d.x * d.x + d.y * d.y);
      const float radius = 0.8f * c->data().scale.x;
      const float half = std::asin(std::min(1.0f, radius * 0.7f / std::max(dist, 1e-3f))) * kRadToDeg;
      const float off = std::acos(std::clamp((d.x * dir.x + d.y * dir.y) / dist, -1.0f, 1.0f)) * kRadToDeg;
      if (off <= half && off < best.offDegrees) best = {c, off};
    }
    return best;
  }
  // Waits (up to `maxSeconds`) for the arrow to point at a clock, then shoots; true when it shot.
  bool shootAtAClock(float maxSeconds = 10) {
    for (int i = 0; i < int(maxSeconds * 60); ++i) {
      if (game().allowShooting && aim().clock) {
        game().HandleShootButton();
        return true;
      }
      step();
    }
    return false;
  }
  // Shoots at a clock and lets the bullet land.
  bool hitOnce() {
    if (!shootAtAClock()) return false;
    for (int i = 0; i < 120 && bullets() > 0; ++i) step();
    step();
    return !game().gameOver;
  }

  std::unique_ptr<World> world;
};

}  // namespace zv::games::shootyclocks::testing
