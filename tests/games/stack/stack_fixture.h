// "Main Scene" built into a world of its own: silent audio, a fresh preferences store, system
// services over a temporary data folder (where the player data file goes), and helpers to run
// frames, place the sliding block and restart the app.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "games/stack/block_script.h"
#include "games/stack/camera_controller6.h"
#include "games/stack/color_controller.h"
#include "games/stack/game_manager6.h"
#include "games/stack/gameplay_controller.h"
#include "games/stack/player_data.h"
#include "games/stack/scenes.h"
#include "games/stack/score_and_cash_manager.h"
#include "games/stack/skins_shop_manager6.h"
#include "games/stack/ui_manager6.h"
#include "games/stack/vex_sound_manager.h"
#include "platform/audio/internal/audio_system.h"
#include "platform/audio/internal/mixer.h"
#include "platform/audio/internal/null_audio_device.h"
#include "platform/engine/internal/game_object.h"
#include "platform/engine/internal/log.h"
#include "platform/engine/internal/prefs_store.h"
#include "platform/engine/internal/random.h"
#include "platform/engine/internal/world.h"
#include "platform/system/internal/system_services.h"
#include "platform/ui/internal/text.h"
#include "platform/ui/internal/ui_system.h"

namespace zv::games::stack::testing {

class StackScene : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  StackScene() {
    char pattern[] = "/tmp/zv-stack-XXXXXX";
    if (::mkdtemp(pattern)) dataDir = pattern;
    sys::SystemOptions options;
    options.dataDir = dataDir;
    options.headless = true;
    options.virtualClock = true;
    options.language = "en";
    options.configDir = dataDir / "config";
    sys::SystemServices::install(std::make_unique<sys::SystemServices>(options));
    PrefsStore::closeInstance();
    PlayerDataHandler::forgetForRestart();
    Random::seed(6);
    audio::setAppMixer(std::make_shared<audio::Mixer>(std::make_unique<audio::NullAudioDevice>()));
  }

  ~StackScene() override {
    world.reset();
    PlayerDataHandler::forgetForRestart();
    audio::setAppMixer(nullptr);
    PrefsStore::closeInstance();
    sys::SystemServices::uninstall();
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
  }

  // The scene as a player's app opens it.
  void open() {
    world = std::make_unique<World>();
    world->addSystem<audio::AudioSystem>();
    world->addSystem<ui::UiSystem>(*world);
    registerScenes(*world);
    world->loadScene(kSceneName);
    frame();
  }
  // The app quits (the scene and its objects go) and starts again on the same device.
  void restartApp() {
    world.reset();
    PlayerDataHandler::forgetForRestart();
    open();
  }

  void frame() { world->step(kFrame); }
  void advance(float seconds) {
    for (float t = 0; t < seconds; t += kFrame) frame();
  }

  GameManager6& game() { return *GameManager6::Instance(); }
  GameplayController& play() { return *GameplayController::Instance(); }
  ScoreAndCashManager& score() { return *ScoreAndCashManager::Instance(); }
  CameraController6& camera() { return *play().cameraController; }
  SkinsShopManager6& shop() { return *SkinsShopManager6::Instance(); }
  UIManager6& screens() { return *UIManager6::Instance(); }

  // A run under way, its first block sliding and taps accepted.
  void startRun() {
    game().StartGame();
    advance(0.25f);
  }
  int axis() { return play().xOrZ ? 0 : 2; }
  // Moves the sliding block to `offset` from the top along its axis, and holds it there.
  void placeCurrent(float offset) {
    GameObject* block = play().currentBlock;
    Vec3 at = block->transform().position();
    const Vec3 base = play().baseBlock->transform().position();
    if (axis() == 0) at.x = base.x + offset;
    else at.z = base.z + offset;
    block->transform().setPosition(at);
  }
  // A stop at `offset` from the top.
  void tapAt(float offset) {
    placeCurrent(offset);
    play().Tap();
  }
  // `blocks` perfect placements.
  void stackPerfectly(int blocks) {
    for (int i = 0; i < blocks; ++i) tapAt(0);
  }
  void miss() { tapAt(10); }

  float savedCash() {
    PlayerData read;
    const auto text = readSaved();
    return text && PlayerDataHandler::decode(*text, read) ? read.cash : -1;
  }
  std::optional<std::string> readSaved();
  bool saved() { return std::filesystem::exists(PlayerDataHandler::FilePath()); }
  int best() { return PrefsStore::instance().getInt(kBestScoreKey, 0); }
  std::string text(ui::Text* t) { return t ? t->text() : "<none>"; }
  bool logged(const std::string& line, std::size_t since) {
    for (const std::string& l : log::linesSince(since))
      if (l == line) return true;
    return false;
  }

  std::filesystem::path dataDir;
  std::unique_ptr<World> world;
};

}  // namespace zv::games::stack::testing
