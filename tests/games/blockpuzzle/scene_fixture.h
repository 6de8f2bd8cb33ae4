// The block puzzle's scene built into a world of its own (UI system, silent audio, no window),
// with a finger to take, turn and drop pieces, boards laid out by hand and pieces of a chosen
// shape and colours in the tray.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "games/blockpuzzle/game_manager5.h"
#include "games/blockpuzzle/grid_unit.h"
#include "games/blockpuzzle/pentomino_bar.h"
#include "games/blockpuzzle/pentomino_holder.h"
#include "games/blockpuzzle/pentomino_unit.h"
#include "games/blockpuzzle/scene_content.h"
#include "games/blockpuzzle/scenes.h"
#include "games/blockpuzzle/ui_manager5.h"
#include "games/kit/coin_managers.h"
#include "games/kit/score_managers.h"
#include "games/kit/sound_managers.h"
#include "platform/ads/internal/game_ads_port.h"
#include "platform/audio/internal/audio_system.h"
#include "platform/audio/internal/mixer.h"
#include "platform/audio/internal/null_audio_device.h"
#include "platform/engine/internal/prefs_store.h"
#include "platform/engine/internal/random.h"
#include "platform/engine/internal/world.h"
#include "platform/render/internal/scene/camera.h"
#include "platform/ui/internal/ui_system.h"

namespace zv::games::blockpuzzle {

// The hub's advert object as a game sees it, counting the returns to the hub.
struct FakeGameAds : Component, GameAdsPort, HubReturnPort {
  int menus = 0;
  void banner_ac(BannerPosition) override {}
  void banner_kapat() override {}
  void reklam_goster_tam_ekran() override {}
  void reklam_goster_odullu() override {}
  void goto_menu() override { ++menus; }
};

class BlockPuzzleScene : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  void SetUp() override {
    PrefsStore::closeInstance();
    Random::seed(20261224);
    GameManager5::isRestart = false;
    audio::setAppMixer(std::make_shared<audio::Mixer>(std::make_unique<audio::NullAudioDevice>()));
    world = std::make_unique<World>();
    world->addSystem<ui::UiSystem>(*world);
    world->addSystem<audio::AudioSystem>();
    registerOperations();
    world->registerScene("match3030", [this](World& w) { buildScene(w, settings); });
    world->registerScene("menu", [](World& w) { w.createObject("Hub"); });
  }
  void TearDown() override {
    world.reset();
    audio::setAppMixer(nullptr);
    PrefsStore::closeInstance();
  }

  void load() {
    world->loadScene("match3030");
    frame();
  }
  void play() {
    if (!GameManager5::Instance()) load();
    UIManager5::Instance()->StartGame();
    frame();
    frame();
  }

  void frame() { world->step(kFrame); }
  void advance(float seconds) {
    for (float t = 0; t < seconds - 1e-4f; t += kFrame) frame();
  }

  GameManager5& game() { return *GameManager5::Instance(); }
  pentominoBar& tray() { return *pentominoBar::Instance(); }
  UIManager5& screens() { return *UIManager5::Instance(); }
  tovik::ScoreManager5& score() { return *tovik::ScoreManager5::Instance(); }
  tovik::SoundManager5& sounds() { return *tovik::SoundManager5::Instance(); }
  PentominoHolder& piece(int slot) { return *tray().pentominoHolderList.at(std::size_t(slot)); }
  GridUnit& cell(int r, int c) { return *game().cellAt(r, c); }
  bool occupied(int r, int c) { return !cell(r, c).isFree(); }

  // Gives the tray piece in `slot` a shape (table index) and its units' colours.
  PentominoHolder& setPiece(int slot, int shape, std::array<int, 5> colours) {
    PentominoHolder& p = piece(slot);
    p.buildUnits(pentominoIndexList()[std::size_t(shape)], &colours);
    frame();
    return p;
  }
  // Rows of a board laid out by hand: '.' free, '1'..'5' a placed unit of that colour.
  void layOut(const std::vector<std::string>& rows) {
    for (int r = 0; r < int(rows.size()); ++r)
      for (int c = 0; c < int(rows[std::size_t(r)].size()); ++c) {
        const char ch = rows[std::size_t(r)][std::size_t(c)];
        if (ch >= '1' && ch <= '5') game().PutUnit(r, c, pentominoColor(ch - '0'));
      }
    frame();
  }

  Vec2 screenOf(Vec3 worldPoint) {
    const Vec3 s = game().boardCamera->worldToScreenPoint(worldPoint);
    return {s.x, s.y};
  }
  Vec3 cellCentre(int r, int c) { return cell(r, c).transform().position(); }

  // Takes the piece by its first unit, drags it until that unit hangs over cell (r, c) (or over
  // a world point) and, unless asked not to, lets go.
  void dragFirstUnitTo(PentominoHolder& p, Vec3 target, bool release = true) {
    const Vec3 grip = p.pentominoUnitList.front()->transform().position();
    // Held at full size above the finger: the unit's offset from the piece grows from tray scale.
    const Vec3 offset = (grip - p.transform().position()) * (1.0f / p.transform().localScale().x);
    world->input().press(0, screenOf(grip));
    frame();
    frame();
    const Vec3 finger = target - offset - game().movingOffset;
    world->input().move(0, screenOf(finger));
    advance(1.2f);
    if (release) letGo();
  }
  void dragFirstUnitTo(PentominoHolder& p, int r, int c, bool release = true) { dragFirstUnitTo(p, cellCentre(r, c), release); }
  void letGo() {
    world->input().release(0, world->input().pointerPosition());
    frame();
    frame();
  }
  void tap(PentominoHolder& p) {
    const Vec2 at = screenOf(p.pentominoUnitList.front()->transform().position());
    world->input().press(0, at);
    frame();
    frame();
    world->input().release(0, at);
    frame();
    frame();
  }

  FakeGameAds& addHubAds() {
    return *world->createObject(std::string(kGameAdsObjectName))->addComponent<FakeGameAds>();
  }

  BoardSettings settings = sceneBoardSettings();
  std::unique_ptr<World> world;
};

}  // namespace zv::games::blockpuzzle
