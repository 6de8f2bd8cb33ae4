// The menu scene "RoundBall_menu": the best ("HighScore:"), the last game's score ("Score:",
// only once a game has been played in this run of the app), Play, the sound switch and the way
// back to the hub.
#pragma once

#include "games/kit/icon_graphic.h"
#include "platform/audio/audio.h"
#include "platform/engine/engine.h"

namespace zv {
class AudioSource;
}
namespace zv::ui {
class Text;
}

namespace zv::games::roundball {

class Menu : public Component {
 public:
  bool AudioEnabled = true;
  int Score = 0;
  int highscore = 0;
  ui::Text* ScoreText = nullptr;
  ui::Text* HighscoreText = nullptr;
  tovik::IconGraphic* AudioImage = nullptr;
  tovik::Icon AudioOn = tovik::Icon::EfxOn;
  tovik::Icon AudioOff = tovik::Icon::EfxOff;
  audio::ClipPtr click;
  audio::ClipPtr newBestChime;
  AudioSource* audio = nullptr;
  GameObject* newBestBadge = nullptr;  // shown when the last game beat the best it started from
  inline static bool ShowScore = false;
  // The best when Play was last pressed: the one that game had to beat.
  inline static int BestBeforeGame = 0;

  // --- scene controls ---
  void Play();
  void Audio();
  void GoToHub();

  void start() override;

 private:
  Sequence loadAfter(float seconds);
  // The badge, the chime and the best rolling up from the old best, once the fade has cleared.
  Sequence celebrate(int from, int to);
  void clickSound();

  bool leaving_ = false;
};

}  // namespace zv::games::roundball
