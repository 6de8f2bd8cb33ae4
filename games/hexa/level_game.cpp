/*
 * Builds one level's tower and runs the attempt from the first frame to the return to the level
 * list. BuildTower must come before start, which hooks the hexagon's and star lines' events to
 * scoring, sounds and the outcome. update only hides passed lines and colours their stars; the
 * points come from the crossing event. The first outcome, complete or fail, sets finished_ and
 * shuts out the other.
 */
#include "games/hexa/level_game.h"

#include <cmath>

#include "games/hexa/game_manager.h"
#include "games/hexa/hexa_ui.h"
#include "games/hexa/hexagon.h"
#include "games/hexa/palette.h"
#include "games/hexa/pause_panel.h"
#include "games/hexa/pieces.h"
#include "games/hexa/play_field.h"
#include "games/hexa/scene_common.h"
#include "games/hexa/scene_names.h"
#include "games/hexa/texts.h"
#include "games/hexa/tower_parts.h"
#include "platform/physics/physics.h"
#include "platform/render/render.h"
#include "platform/ui/ui.h"

namespace zv::games::hexa {

const std::vector<std::vector<int>>& levelTowers() {
  // 0 slabs, 1 pillars, 2 quarters, 3 arch, 4 grid of nine.
  static const std::vector<std::vector<int>> towers = {
      {0, 0, 0},
      {0, 2, 1, 0},
      {3, 1, 2, 0},
      {1, 4, 3, 2},
      {4, 1, 3, 4, 2},
  };
  return towers;
}

void LevelGame::BuildTower(int skin) {
  // A copy that moves down block by block, so spawnPosition itself stays as set.
  Vec3 at = spawnPosition;
  startY = at.y;
  hexagon = buildHexagon(world(), skin, at + Vec3{0, 0.78f, 0});
  for (int index : blockList) {
    BlockScript* block = world().instantiate(*blockTemplates.at(static_cast<std::size_t>(index)));
    block->Respawn(at, colors);
    at.y -= kBlockPitch;
  }
  // The loop leaves at one pitch below the last block, so this gives the last block's y less one
  // block size.
  endY = at.y + (kBlockPitch - kBlockSize);
  buildBase(world(), endY);
  // Splits the height in three: from 0 down to -9 the lines lie at -3, -6 and -9, the last one
  // level with endY.
  const float a = std::abs(endY - startY) / 3;
  for (int i = 0; i < 3; ++i) starLines[static_cast<std::size_t>(i)] = buildStarLine(world(), i, startY - a * float(i + 1));
}

bool LevelGame::paused() const { return pause && pause->paused(); }

void LevelGame::start() {
  auto* gm = GameManager::Instance();
  if (gm) {
    gm->BeginRun();
    // Set here as well as by the level list, so StarCrossed and CompleteLevel act on the level
    // this scene was built for.
    gm->currentLevel = levelIndex;
    gm->starsGot = gm->data.starAchieved[static_cast<std::size_t>(levelIndex)];
  }
  const int earned = gm ? gm->starsGot : 0;
  for (int i = 0; i < 3; ++i) {
    StarLine* line = starLines[static_cast<std::size_t>(i)];
    if (!line) continue;
    // A star already earned is not paid for again.
    if (i < earned) line->gameObject().getComponent<BoxCollider2D>()->setEnabled(false);
    line->crossedLine.subscribe([](int) {
      if (auto* g = GameManager::Instance()) g->StarCrossed();
      HexaSounds::Play(&HexaSounds::star);
    });
    if (i < earned) fillStar(i);
  }
  if (hexagon) {
    hexagon->fellOff.subscribe([this] { fail(); });
    hexagon->reachedBase.subscribe([this] { complete(); });
  }
  // Taps are refused while paused, after either outcome and once the game is over.
  if (tapper)
    tapper->blocked = [this] {
      auto* g = GameManager::Instance();
      return paused() || finished_ || (g && g->gameOver);
    };
}

void LevelGame::fillStar(int index) {
  if (ui::Image* star = starImages[static_cast<std::size_t>(index)]) star->color = palette::kStarGold;
}

void LevelGame::update() {
  if (levelFailed || !hexagon) return;
  const float y = hexagon->transform().position().y;
  for (int i = 0; i < 3; ++i) {
    StarLine* line = starLines[static_cast<std::size_t>(i)];
    if (!line || !line->gameObject().activeSelf()) continue;
    // The third line lies at the base's height, where the hexagon may come to rest without
    // dropping below it, so completing the level counts as passing it. A failed level never gets
    // this far.
    const bool passed = line->transform().position().y > y || (i == 2 && finished_);
    if (!passed) continue;
    line->gameObject().setActive(false);
    fillStar(i);
  }
}

void LevelGame::complete() {
  if (finished_) return;
  finished_ = true;
  if (statusText) statusText->setText(kLevelCompletedText);
  if (auto* gm = GameManager::Instance()) gm->CompleteLevel();
  HexaSounds::Play(&HexaSounds::win);
  startSequence(backToListLater());
}

void LevelGame::fail() {
  if (finished_) return;
  finished_ = true;
  levelFailed = true;
  if (statusText) statusText->setText(kLevelFailedText);
  HexaSounds::Play(&HexaSounds::lose);
  startSequence(backToListLater());
}

Sequence LevelGame::backToListLater() {
  co_await WaitSeconds{backToListAfter};
  world().loadScene(kLevelListSceneName);
}

void LevelGame::Home() {
  HexaSounds::Play(&HexaSounds::click);
  // The time scale is not tied to this component, so it is put back to normal before the list
  // loads.
  Time::setTimeScale(1);
  world().loadScene(kLevelListSceneName);
}

}  // namespace zv::games::hexa
