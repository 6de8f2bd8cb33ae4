// A world like the app's (physics, rendering on the null device, the UI) with the scene "Game"
// loaded, and the handles tests use to drive a run.
#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "games/720/audio_manager.h"
#include "games/720/game_manager.h"
#include "games/720/obstacle.h"
#include "games/720/player.h"
#include "games/720/scenes.h"
#include "games/720/score_manager.h"
#include "games/720/ui_manager.h"
#include "platform/ads/internal/game_ads_port.h"
#include "platform/engine/internal/prefs_store.h"
#include "platform/engine/internal/random.h"
#include "platform/engine/internal/world.h"
#include "platform/physics/internal/physics2d.h"
#include "platform/physics/internal/rigidbody2d.h"
#include "platform/render/internal/scene/camera.h"
#include "platform/render/internal/scene/render_system.h"
#include "platform/ui/internal/ui_system.h"

namespace zv::games::run720::testing {

// Stands in for the hub's "games_ads": counts what the game asks of it.
class FakeGamesAds : public Component, public GameAdsPort, public HubReturnPort {
 public:
  int fullScreenRequests = 0;
  int hubReturns = 0;
  void banner_ac(BannerPosition) override {}
  void banner_kapat() override {}
  void reklam_goster_tam_ekran() override { ++fullScreenRequests; }
  void reklam_goster_odullu() override {}
  void goto_menu() override { ++hubReturns; }
};

inline constexpr float kFrame = 1.0f / 60.0f;

// Builds a world with the app's systems in the app's order.
inline std::unique_ptr<World> makeAppLikeWorld() {
  auto world = std::make_unique<World>();
  world->addSystem<RenderSystem>();
  world->addSystem<ui::UiSystem>(*world);
  world->addSystem<Physics2D>();
  registerScenes(*world);
  return world;
}

class Run720Test : public ::testing::Test {
 protected:
  void SetUp() override {
    PrefsStore::closeInstance();
    // The music beds take half a second to render under the sanitizers: the tests that listen
    // switch music on (listenToMusic) and the others never render them.
    PrefsStore::instance().setInt(kMuteMusicKey, 1);
    Random::seed(720);
    world = makeAppLikeWorld();
  }
  void listenToMusic() { PrefsStore::instance().deleteKey(kMuteMusicKey); }
  void TearDown() override {
    world.reset();
    PrefsStore::closeInstance();
  }

  // Loads "Game" and runs until its first obstacles are laid out.
  void load() {
    ASSERT_TRUE(world->loadScene(kGameSceneName));
    step(10);
  }
  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world->step(kFrame);
  }
  void stepSeconds(float seconds) { step(static_cast<int>(seconds * 60.0f + 0.5f)); }

  FakeGamesAds& addFakeAds() { return *world->createObject("games_ads")->addComponent<FakeGamesAds>(); }

  GameManager9& game() { return *world->findObjectOfType<GameManager9>(); }
  UIManager9& ui() { return *world->findObjectOfType<UIManager9>(); }
  ScoreManager9& score() { return *world->findObjectOfType<ScoreManager9>(); }
  Player& ball() { return *game().player; }
  Vec2 ballAt() { return ball().transform().position().xy(); }
  Rigidbody2D& ballBody() { return *ball().gameObject().getComponent<Rigidbody2D>(); }

  // A finger: down on one frame, up on the next (screen units).
  void tapAt(Vec2 screen) {
    world->input().press(0, screen);
    step();
    world->input().release(0, screen);
    step();
  }
  // Somewhere on the playfield, clear of every control.
  void tapPlayfield() { tapAt({540, 900}); }
  Vec2 screenCentreOf(const std::string& path) {
    GameObject* o = world->findByPath(path);
    EXPECT_NE(o, nullptr) << path;
    return world->system<ui::UiSystem>()->screenCenterOf(*o);
  }
  void tapObject(const std::string& path) { tapAt(screenCentreOf(path)); }

  // From the menu into a run, the ball still resting at its start.
  void startPlaying() {
    tapPlayfield();
    ASSERT_EQ(ui().state(), GameState9::PLAYING);
  }

  // Clears the laid-out obstacles so a test can place its own.
  void clearObstacles() {
    game().RemoveAllObstacles();
    step();
  }
  // An obstacle from template `index` (0 ring, 1 bar, 2 cross, 3 triangle, 4 square, 5 star),
  // standing still at `at` unless given a turning speed.
  Obstacle& placeObstacle(std::size_t index, Vec2 at, float turning = 0) {
    GameManager9& g = game();
    GameObject* made = world->instantiate(*g.obstacles.at(index), Vec3{at, 0}, {}, g.obstacleParent);
    auto* part = made->transform().child(0)->gameObject().getComponent<Obstacle>();
    part->gameManager = &g;
    part->id = 10000 + placed_++;
    part->Init(&g.camera->transform(), g.obstacleColors.at(placed_ % g.obstacleColors.size()), turning);
    return *part;
  }
  // Sets the ball on the obstacle at `degrees` about its centre (0: to the right), `distance`
  // from it, stuck there as after a landing.
  void seatBall(Obstacle& obstacle, float degrees, float distance) {
    const Vec3 c = obstacle.transform().position();
    const float a = degrees * kDegToRad;
    ball().transform().setPosition({c.x + std::cos(a) * distance, c.y + std::sin(a) * distance, 0});
    ball().AttachTo(obstacle);
    game().inAir = false;
  }
  // Runs frames until `done` or the time runs out; false on time-out.
  template <class F>
  bool stepUntil(F done, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      if (done()) return true;
      step();
    }
    return done();
  }

  std::unique_ptr<World> world;

 private:
  int placed_ = 0;
};

}  // namespace zv::games::run720::testing
