// A world like the app's (physics, rendering on the null device, the UI) with Darar Aziz's scenes
// registered, a stand-in for the hub's "menu", and the handles the tests drive a game with.
#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "games/roundball/ball_controller.h"
#include "games/roundball/game_manager20.h"
#include "games/roundball/menu.h"
#include "games/roundball/object_pool.h"
#include "games/roundball/platform_controller.h"
#include "games/roundball/scenes.h"
#include "games/roundball/spike.h"
#include "platform/ads/internal/game_ads_port.h"
#include "platform/engine/internal/prefs_store.h"
#include "platform/engine/internal/random.h"
#include "platform/engine/internal/world.h"
#include "platform/physics/internal/physics2d.h"
#include "platform/render/internal/scene/render_system.h"
#include "platform/ui/internal/text.h"
#include "platform/ui/internal/ui_system.h"

namespace zv::games::roundball::testing {

inline constexpr float kFrame = 1.0f / 60.0f;
inline constexpr const char* kHubScene = "menu";

// Stands in for the hub's "games_ads": counts what the game asks of it; its way back loads the
// stand-in hub scene as the launcher would.
class FakeGamesAds : public Component, public GameAdsPort, public HubReturnPort {
 public:
  int fullScreenRequests = 0;
  void banner_ac(BannerPosition) override {}
  void banner_kapat() override {}
  void reklam_goster_tam_ekran() override { ++fullScreenRequests; }
  void reklam_goster_odullu() override {}
  void goto_menu() override { world().loadScene(kHubScene); }
};

class RoundBallTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PrefsStore::closeInstance();
    // Sounds off: nothing here listens, and the effects need not be rendered.
    PrefsStore::instance().setInt(kAudioKey, 0);
    Menu::ShowScore = false;
    Random::seed(20);
    world = std::make_unique<World>();
    world->addSystem<RenderSystem>();
    world->addSystem<ui::UiSystem>(*world);
    world->addSystem<Physics2D>();
    registerScenes(*world);
    // Every scene gets the advert object, as the hub adds it to each game scene.
    world->registerScene(kHubScene, [](World&) {});
    world->sceneLoaded.subscribe([this](const std::string& scene) {
      if (scene != kHubScene) ads = world->createObject("games_ads")->addComponent<FakeGamesAds>();
    });
  }
  void TearDown() override {
    world.reset();
    PrefsStore::closeInstance();
  }

  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world->step(kFrame);
  }
  void stepSeconds(float seconds) { step(static_cast<int>(seconds * 60.0f + 0.5f)); }
  template <class F>
  bool stepUntil(F done, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      if (done()) return true;
      step();
    }
    return done();
  }

  void loadPlay() {
    ASSERT_TRUE(world->loadScene(kPlaySceneName));
    step();
  }
  void loadMenu() {
    ASSERT_TRUE(world->loadScene(kMenuSceneName));
    step();
  }
  // Into play and past the opening ring: the first point and the first ring are out.
  void startGame() {
    loadPlay();
    stepSeconds(1.4f);
  }

  GameManager20& game() { return *GameManager20::current(); }
  ObjectPool& pool() { return *ObjectPool::instance(); }
  Transform& arena() { return PlatformController::current()->transform(); }
  std::string text(const std::string& path) {
    GameObject* o = world->findByPath(path);
    EXPECT_NE(o, nullptr) << path;
    auto* t = o ? o->getComponent<ui::Text>() : nullptr;
    return t ? t->text() : std::string();
  }
  bool shown(const std::string& path) {
    GameObject* o = world->findByPath(path);
    return o && o->activeInHierarchy();
  }
  // The spikes on the arena now, whatever their state.
  int spikesOnArena() {
    int n = 0;
    for (Transform* c : arena().children())
      if (c->gameObject().name() == "spike" && c->gameObject().activeInHierarchy()) ++n;
    return n;
  }
  // What the ball's contacts do, without waiting for the ball to get there.
  void collectPoint() {
    ASSERT_NE(game().newPoint, nullptr);
    game().PointCollected(*game().newPoint);
  }
  // A spike meets the ball: the game is over, and the menu follows its fade.
  void dieAndReachMenu() {
    game().SpikeHit({0, -2, 0});
    ASSERT_TRUE(stepUntil([&] { return world->activeSceneName() == kMenuSceneName; }, 3));
    step();
  }

  std::unique_ptr<World> world;
  FakeGamesAds* ads = nullptr;
};

}  // namespace zv::games::roundball::testing
