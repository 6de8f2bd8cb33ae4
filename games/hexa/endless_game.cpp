/*
 * Runs the endless mode from the first blocks to the game-over panel. start fills the pool, sets
 * out the first blocks and subscribes to the hexagon's fall and the tapper's taps. Taps then raise
 * the score in GameManager, while update brings the texts up to date, spawns blocks as the camera
 * sinks, asks for adverts and stores the best. The fall leads to gameOver, which saves the result
 * and shows the panel a second later.
 */
#include "games/hexa/endless_game.h"

#include "games/hexa/game_manager.h"
#include "games/hexa/hexa_ui.h"
#include "games/hexa/hexagon.h"
#include "games/hexa/pause_panel.h"
#include "games/hexa/pieces.h"
#include "games/hexa/play_field.h"
#include "games/hexa/scene_common.h"
#include "games/hexa/scene_names.h"
#include "games/kit/app_info.h"
#include "platform/ads/ads.h"
#include "platform/render/render.h"
#include "platform/system/system.h"
#include "platform/ui/ui.h"

namespace zv::games::hexa {

bool EndlessGame::paused() const { return pause && pause->paused(); }

void EndlessGame::start() {
  auto* gm = GameManager::Instance();
  if (gm) gm->BeginRun();
  // Read before update starts raising the stored best, or gameOver could not tell a record: with
  // 40 stored, a run that reaches 45 has 45 written by update, but still beats the 40 kept here.
  bestAtStart_ = PrefsStore::instance().getInt(kBestScoreKey, 0);
  pool_.Preload(world(), blockTemplates, blockParent);
  for (std::size_t i = 1; i < spawnPoints.size() && !blockTemplates.empty(); ++i) {
    const int pick = Random::range(0, static_cast<int>(blockTemplates.size()));
    BlockScript* b = world().instantiate(*blockTemplates[static_cast<std::size_t>(pick)], blockParent);
    b->countsSolved = true;
    b->Respawn(spawnPoints[i], colors);
    // Kept apart from the pool, so Take does not hand these blocks out again.
    firstBlocks_.push_back(b);
  }
  if (camera) lastSpawnY_ = camera->transform().position().y;
  if (hexagon) hexagon->fellOff.subscribe([this] { gameOver(); });
  if (tapper) {
    tapper->blocked = [this] {
      auto* g = GameManager::Instance();
      return paused() || (g && g->gameOver);
    };
    tapper->tapped.subscribe([this](PieceScript&) { pieceTapped(); });
  }
}

std::vector<BlockScript*> EndlessGame::blocks() const {
  std::vector<BlockScript*> all = firstBlocks_;
  all.insert(all.end(), pool_.blocks().begin(), pool_.blocks().end());
  return all;
}

BlockScript* EndlessGame::SpawnBlock(Vec3 at) {
  BlockScript* b = pool_.Take();
  if (!b) return nullptr;
  b->countsSolved = true;
  b->Respawn(at, colors);
  return b;
}

void EndlessGame::spawnBelow() {
  if (!spawner) return;
  const Vec3 at = spawner->position();
  SpawnBlock({at.x, at.y + 3, at.z});
}

void EndlessGame::pieceTapped() {
  if (auto* gm = GameManager::Instance()) gm->currentScore += 5;
  if (screens.tapHint) screens.tapHint->setActive(false);
}

void EndlessGame::update() {
  auto* gm = GameManager::Instance();
  if (!gm) return;
  // Measures the camera's descent since the last block: starting at y 0 with spawnEvery 3.1, the
  // next one comes once y is below -3.1. lastSpawnY_ then takes the height actually reached, and
  // at most one block arrives per update.
  if (camera && lastSpawnY_ - camera->transform().position().y > spawnEvery) {
    lastSpawnY_ = camera->transform().position().y;
    spawnBelow();
  }
  const int score = gm->currentScore;
  // The shown values begin at -1, so a first score of 0 is written too.
  if (score != shownScore_ && screens.scoreText) screens.scoreText->setText(std::to_string(score));
  if (gm->data.points != shownPoints_ && screens.pointsText)
    screens.pointsText->setText(std::to_string(gm->data.points));
  shownScore_ = score;
  shownPoints_ = gm->data.points;
  if (adverts_.scoreShown(score)) {
    if (GameAdsPort* ads = findGameAds(world())) ads->reklam_goster_tam_ekran();
    log::info("reklam_goster_tam_ekran calisti");
  }
  // Stored during the run, so leaving through Home or Retry keeps a new best without passing
  // gameOver.
  PrefsStore& prefs = PrefsStore::instance();
  if (score > prefs.getInt(kBestScoreKey, 0)) prefs.setInt(kBestScoreKey, score);
}

void EndlessGame::gameOver() {
  auto* gm = GameManager::Instance();
  if (!gm) return;
  const int best = PrefsStore::instance().getInt(kBestScoreKey, 0);
  if (screens.gameOverScoreText) screens.gameOverScoreText->setText(std::to_string(gm->currentScore));
  if (screens.gameOverBestText) screens.gameOverBestText->setText(std::to_string(best));
  const bool newBest = gm->currentScore > bestAtStart_;
  if (screens.newBestBadge) screens.newBestBadge->setActive(newBest);
  gm->data.lastScore = gm->currentScore;
  if (gm->currentScore > gm->data.bestScore) gm->data.bestScore = gm->currentScore;
  gm->Save();
  HexaSounds::Play(newBest ? &HexaSounds::best : &HexaSounds::lose);
  if (pause && pause->panel) pause->panel->setActive(false);
  startSequence(showGameOverLater());
}

Sequence EndlessGame::showGameOverLater() {
  co_await WaitSeconds{1};
  showPanel(screens.gameOverPanel, true);
}

void EndlessGame::Home() {
  HexaSounds::Play(&HexaSounds::click);
  // The pause panel can call this too, so normal speed is set before the menu loads.
  Time::setTimeScale(1);
  world().loadScene(kMenuSceneName);
}

void EndlessGame::Retry() {
  HexaSounds::Play(&HexaSounds::click);
  Time::setTimeScale(1);
  world().loadScene(kEndlessSceneName);
}

void EndlessGame::Rate() {
  HexaSounds::Play(&HexaSounds::click);
  sys::SystemServices::instance().urls.open(tovik::currentLinks().storeLink());
}

}  // namespace zv::games::hexa
