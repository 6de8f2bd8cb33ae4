// The menu scene "RoundBall_menu": the best ("HighScore:"), the last game's score ("Score:",
// only once a game has been played in this run of the app), Play, the sound switch and the way
// back to the hub.
#pragma once

#include "games/kit/icon_graphic.h"
#include "platform/audio/audio_clip.h"
#include "platform/engine/component.h"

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
  AudioSource* audio = nullptr;
  inline static bool ShowScore = false;

  // --- scene controls ---
  void Play();
  void Audio();
  void GoToHub();

  void start() override;

 private:
  Sequence loadAfter(float seconds);
  void clickSound();

  bool leaving_ = false;
};

}  // namespace zv::games::roundball
