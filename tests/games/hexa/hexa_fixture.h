// Zuro's scenes in a world of their own, as the app builds it (physics, rendering on the null
// device, the UI, silent audio), over a fresh data folder and preferences store, with a stand-in
// for the hub's "games_ads" and helpers to run frames, drop the hexagon and read the record.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "games/hexa/endless_game.h"
#include "games/hexa/game_manager.h"
#include "games/hexa/hexagon.h"
#include "games/hexa/level_game.h"
#include "games/hexa/pieces.h"
#include "games/hexa/play_field.h"
#include "games/hexa/scenes.h"
#include "platform/ads/internal/game_ads_port.h"
#include "platform/audio/internal/audio_system.h"
#include "platform/audio/internal/mixer.h"
#include "platform/audio/internal/null_audio_device.h"
#include "platform/engine/internal/log.h"
#include "platform/engine/internal/prefs_store.h"
#include "platform/engine/internal/random.h"
#include "platform/engine/internal/world.h"
#include "platform/physics/internal/physics2d.h"
#include "platform/physics/internal/rigidbody2d.h"
#include "platform/render/internal/scene/render_system.h"
#include "platform/system/internal/system_services.h"
#include "platform/ui/internal/ui_system.h"

namespace zv::games::hexa::testing {

// Counts what the game asks of the hub's advert object.
class FakeGamesAds : public Component, public GameAdsPort, public HubReturnPort {
 public:
  int fullScreenRequests = 0, videos = 0, hubReturns = 0;
  void banner_ac(BannerPosition) override {}
  void banner_kapat() override {}
  void reklam_goster_tam_ekran() override { ++fullScreenRequests; }
  void reklam_goster_odullu() override { ++videos; }
  void goto_menu() override { ++hubReturns; }
};

class HexaScene : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  HexaScene() {
    char pattern[] = "/tmp/zv-hexa-XXXXXX";
    if (::mkdtemp(pattern)) dataDir = pattern;
    sys::SystemOptions options;
    options.dataDir = dataDir;
    options.headless = true;
    options.virtualClock = true;
    options.language = "en";
    options.configDir = dataDir / "config";
    sys::SystemServices::install(std::make_unique<sys::SystemServices>(options));
    PrefsStore::closeInstance();
    Random::seed(3);
    audio::setAppMixer(std::make_shared<audio::Mixer>(std::make_unique<audio::NullAudioDevice>()));
  }

  ~HexaScene() override {
    world.reset();
    Time::setTimeScale(1);
    audio::setAppMixer(nullptr);
    PrefsStore::closeInstance();
    sys::SystemServices::uninstall();
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
  }

  // Opens a scene in a new app run (a new world: the game manager starts afresh from the file).
  void open(const std::string& scene) {
    world.reset();
    world = std::make_unique<World>();
    world->addSystem<RenderSystem>();
    world->addSystem<ui::UiSystem>(*world);
    world->addSystem<Physics2D>();
    world->addSystem<audio::AudioSystem>();
    registerScenes(*world);
    ASSERT_TRUE(world->loadScene(scene));
    frame();
  }
  // Loads another scene in the same run (the game manager survives).
  void load(const std::string& scene) {
    ASSERT_TRUE(world->loadScene(scene));
    frame();
  }
  FakeGamesAds& addFakeAds() { return *world->createObject("games_ads")->addComponent<FakeGamesAds>(); }

  void frame() { world->step(kFrame); }
  void advance(float seconds) {
    for (float t = 0; t < seconds; t += kFrame) frame();
  }

  GameManager& gm() { return *GameManager::Instance(); }
  EndlessGame& endless() { return *world->findObjectOfType<EndlessGame>(); }
  LevelGame& level() { return *world->findObjectOfType<LevelGame>(); }
  PieceTapper& tapper() { return *world->findObjectOfType<PieceTapper>(); }
  HexagonPlayer& hexagon() { return *world->findObjectOfType<HexagonPlayer>(); }
  std::filesystem::path dataFile() const { return dataDir / kGameDataFileName; }

  std::unique_ptr<World> world;
  std::filesystem::path dataDir;
};

}  // namespace zv::games::hexa::testing
