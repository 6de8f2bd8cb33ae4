// A level tower: the hexagon on the level's blocks above a base, three star lines between them.
// Crossing a line not earned before pays a star; landing on the base completes the level (and
// opens the next one), falling off a side fails it; either way the level list comes back after
// 1.5 seconds.
#pragma once

#include <array>
#include <vector>

#include "platform/engine/engine.h"

namespace zv {
class Camera;
class SpriteRenderer;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace zv

namespace zv::games::hexa {

class BlockScript;
class HexagonPlayer;
class PausePanel;
class PieceTapper;
class StarLine;

// The five hand-built towers, as block template indices from the top down.
const std::vector<std::vector<int>>& levelTowers();

class LevelGame : public Component {
 public:
  int levelIndex = 0;
  std::vector<int> blockList;
  std::vector<BlockScript*> blockTemplates;
  std::vector<Color> colors;
  Vec3 spawnPosition{0, 0, 0};
  Camera* camera = nullptr;
  PieceTapper* tapper = nullptr;
  ui::Text* statusText = nullptr;
  std::array<ui::Image*, 3> starImages{};
  float backToListAfter = 1.5f;

  float startY = 0, endY = 0;
  HexagonPlayer* hexagon = nullptr;
  std::array<StarLine*, 3> starLines{};
  bool levelFailed = false;

  PausePanel* pause = nullptr;
  bool paused() const;
  bool isFinished() const { return finished_; }
  // The pause panel's Home: back to the level list.
  void Home();

  // Builds the tower now (the scene builder calls it, so the parts exist before the first frame).
  void BuildTower(int skin);
  void start() override;
  void update() override;

 private:
  void complete();
  void fail();
  void fillStar(int index);
  Sequence backToListLater();
  bool finished_ = false;
};

}  // namespace zv::games::hexa
