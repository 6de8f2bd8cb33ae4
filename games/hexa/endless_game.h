// The endless run in "MainGame": the hexagon of the chosen skin on a stack of random blocks, new
// blocks arriving below as the camera follows the fall, 5 points a tapped piece, a full-screen
// advert on each multiple of 300, the best kept under "hexa", and the game-over panel a second
// after the hexagon falls off a side.
#pragma once

#include <string>
#include <vector>

#include "games/hexa/endless_rules.h"
#include "platform/engine/engine.h"

namespace zv {
class Camera;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace zv

namespace zv::games::hexa {

class BlockScript;
class HexagonPlayer;
class PausePanel;
class PieceTapper;

inline constexpr const char* kBestScoreKey = "hexa";

struct EndlessScreens {
  ui::Text* scoreText = nullptr;
  ui::Text* pointsText = nullptr;
  ui::Text* gameOverScoreText = nullptr;
  ui::Text* gameOverBestText = nullptr;
  GameObject* newBestBadge = nullptr;
  GameObject* gameOverPanel = nullptr;
  GameObject* tapHint = nullptr;
};

class EndlessGame : public Component {
 public:
  std::vector<BlockScript*> blockTemplates;
  std::vector<Color> colors;
  Camera* camera = nullptr;
  Transform* spawner = nullptr;
  Transform* blockParent = nullptr;
  HexagonPlayer* hexagon = nullptr;
  PieceTapper* tapper = nullptr;
  // The first spawn point holds the hexagon; each further one a random block.
  std::vector<Vec3> spawnPoints;
  float spawnEvery = 3.1f;
  EndlessScreens screens;

  // Every block in the scene now, the first ones and the pool's, active or not.
  std::vector<BlockScript*> blocks() const;
  // A block from the pool at `at`, with new colours.
  BlockScript* SpawnBlock(Vec3 at);
  PausePanel* pause = nullptr;
  bool paused() const;

  // Buttons.
  void Home();
  void Retry();
  void Rate();

  void start() override;
  void update() override;

 private:
  void spawnBelow();
  void pieceTapped();
  void gameOver();
  Sequence showGameOverLater();

  BlockPool pool_;
  std::vector<BlockScript*> firstBlocks_;
  ScoreAdverts adverts_;
  float lastSpawnY_ = 0;
  int shownScore_ = -1;
  int shownPoints_ = -1;
  int bestAtStart_ = 0;
};

}  // namespace zv::games::hexa
