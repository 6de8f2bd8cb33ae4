// 720's screens, built on one canvas: the shade, the play screen (score, best, pause), the main
// menu (title, best, "tap to play", sound buttons, home), the pause screen and the game-over
// screen (score, best, restart, main menu, home). The bottom of the canvas is left free of
// controls for the banner of "games_ads".
#pragma once

#include "games/720/scene_texts.h"

namespace zv {
class GameObject;
class World;
}  // namespace zv

namespace zv::ui {
class Button;
class Text;
}  // namespace zv::ui

namespace zv::games::run720 {

class AudioButton;

struct GameScreens {
  GameObject* canvas = nullptr;
  GameObject* shade = nullptr;
  GameObject* mainMenu = nullptr;
  GameObject* playScreen = nullptr;
  GameObject* pauseScreen = nullptr;
  GameObject* gameOverScreen = nullptr;

  ui::Text* scoreText = nullptr;
  ui::Text* bestScoreText = nullptr;
  ui::Text* menuBestText = nullptr;
  ui::Text* gameOverScoreText = nullptr;
  ui::Text* gameOverBestText = nullptr;
  GameObject* newBestBadge = nullptr;  // on the game-over card when the run beat the best

  ui::Button* pauseButton = nullptr;
  ui::Button* resumeButton = nullptr;
  ui::Button* pauseRestartButton = nullptr;
  ui::Button* pauseMainMenuButton = nullptr;
  ui::Button* gameOverRestartButton = nullptr;
  ui::Button* gameOverMainMenuButton = nullptr;
  ui::Button* homeButton = nullptr;
  ui::Button* gameOverHomeButton = nullptr;
};

// The buttons come without handlers; the scene connects them to the managers.
GameScreens buildGameScreens(World& world, const SceneTexts& texts);

}  // namespace zv::games::run720
