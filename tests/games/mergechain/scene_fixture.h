// The game's scene built into a world of its own (with the UI system, no window), a finger to
// draw chains with, and boards laid out by hand.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "games/kit/score_managers.h"
#include "games/mergechain/game_manager12.h"
#include "games/mergechain/grid_item_manager.h"
#include "games/mergechain/powerup_manager.h"
#include "games/mergechain/scenes.h"
#include "games/mergechain/ui_manager12.h"
#include "platform/ads/internal/game_ads_port.h"
#include "platform/engine/internal/prefs_store.h"
#include "platform/engine/internal/random.h"
#include "platform/engine/internal/world.h"
#include "platform/render/internal/scene/camera.h"
#include "platform/ui/internal/ui_system.h"

namespace zv::games::mergechain {

// The hub's advert object as a game sees it, counting what it is asked.
struct FakeGameAds : Component, GameAdsPort, HubReturnPort {
  int interstitials = 0;
  int menus = 0;
  void banner_ac(BannerPosition) override {}
  void banner_kapat() override {}
  void reklam_goster_tam_ekran() override { ++interstitials; }
  void reklam_goster_odullu() override {}
  void goto_menu() override { ++menus; }
};

class MergeChainScene : public ::testing::Test {
 public:
  // A board of two alternating values (no two equal neighbours) to draw chains into.
  static ValueGrid checkerboard(int rows = 7, int columns = 5) {
    ValueGrid g(rows, columns);
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < columns; ++c) g.set({r, c}, (r + c) % 2);
    return g;
  }

 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  void SetUp() override {
    PrefsStore::closeInstance();
    Random::seed(20261223);
    GameManager12::isRestart = false;
    GameManager12::resetGame = false;
    GameManager12::_gameCount = 0;
    world = std::make_unique<World>();
    world->addSystem<ui::UiSystem>(*world);
    world->registerScene("mergechain", buildScene);
    world->loadScene("mergechain");
    frame();
  }
  void TearDown() override {
    world.reset();
    PrefsStore::closeInstance();
  }

  void frame() { world->step(kFrame); }
  void advance(float seconds) {
    for (float t = 0; t < seconds; t += kFrame) frame();
  }
  void play() {
    UIManager12::instance()->PlayGame();
    frame();
  }

  GridItemManager& grid() { return *GridItemManager::instance(); }
  PowerupManager& powerups() { return *PowerupManager::instance(); }
  tovik::ScoreManager12& score() { return *tovik::ScoreManager12::Instance(); }
  GameManager12& game() { return *GameManager12::Instance(); }
  UIManager12& screens() { return *UIManager12::instance(); }

  void layOut(const ValueGrid& values) {
    grid().LoadBoard(values);
    frame();
  }
  int idAt(ItemPoint p) {
    MatchItem* item = grid().ItemAt(p);
    return item ? item->ID : -1;
  }

  Vec2 screenOf(ItemPoint p) {
    MatchItem* item = grid().ItemAt(p);
    EXPECT_NE(item, nullptr) << "no tile at " << p.x << "," << p.y;
    if (!item) return {};
    const Vec3 s = grid().boardCamera->worldToScreenPoint(item->transform().position());
    return {s.x, s.y};
  }
  // Presses on the first point, moves through the others a frame each; releases unless asked not to.
  void drag(const std::vector<ItemPoint>& path, bool release = true) {
    Vec2 at = screenOf(path.front());
    world->input().press(0, at);
    frame();
    for (std::size_t i = 1; i < path.size(); ++i) {
      at = screenOf(path[i]);
      world->input().move(0, at);
      frame();
    }
    if (release) {
      world->input().release(0, at);
      frame();
    }
  }
  void releasePointer() {
    world->input().release(0, world->input().pointerPosition());
    frame();
  }

  FakeGameAds& addHubAds() {
    return *world->createObject(std::string(kGameAdsObjectName))->addComponent<FakeGameAds>();
  }

  std::unique_ptr<World> world;
};

}  // namespace zv::games::mergechain
