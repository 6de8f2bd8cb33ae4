// Darar Aziz's play: the score and the best, the rings of spikes that each bounce grows on the
// wall, the collectable point, the game over and the pause.
//
// The best read when the scene starts is the one a point has to beat; every point above it is
// written under "roundball" at once (the hub uploads that value). The score of the game ends up
// under "Score" for the menu.
#pragma once

#include <vector>

#include "games/kit/icon_graphic.h"
#include "platform/engine/engine.h"

namespace zv::ui {
class Text;
}

namespace zv::games::roundball {

class Spike;

class GameManager20 : public Component {
 public:
  float PlatformRadius = 2.5f;  // the arena's radius in world units
  GameObject* Ball = nullptr;
  GameObject* newPoint = nullptr;
  int Score = 0;
  int highscore = 0;
  ui::Text* ScoreText = nullptr;
  ui::Text* HighscoreText = nullptr;
  GameObject* pause = nullptr;       // the pause screen shown while the game is paused
  std::vector<Spike*> ActiveSpikes;
  tovik::IconGraphic* AudioImage = nullptr;  // the pause screen's sound switch

  static GameManager20* current() { return current_; }

  // --- scene controls ---
  // Stops or restarts game time, with the pause screen.
  void TogglePause();
  bool IsPaused() const;
  // The pause screen's home control: back to the hub through its launcher.
  void GoToHub();
  // The pause screen's sound switch, the same "Audio" as the menu's.
  void ToggleAudio();

  // --- told by the ball ---
  // The ring of the whole wall that opens a game, removed after a second.
  void StartOpeningRing();
  // Replaces the ring on the wall with a new one for the current score.
  void StartSpikeRing();
  void PlacePoint();
  void PointCollected(GameObject& point);
  void WallHit(Vec3 at);
  void SpikeHit(Vec3 at);

  bool gameOver() const { return gameOver_; }

  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;

 private:
  Sequence openingRing();
  Sequence spikeRing();
  Sequence gameOverSequence();
  GameObject* placeOnArena(const char* type, Vec3 localPosition, float localRotation);
  void hideActiveSpikes();
  void showScores();
  void showAudio();
  // Every object lent by the pool goes back before the scene does.
  void leaveScene();

  inline static GameManager20* current_ = nullptr;
  SequenceHandle opening_, ring_;
  bool gameOver_ = false;
};

}  // namespace zv::games::roundball
