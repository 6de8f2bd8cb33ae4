// A music or effects button: a press flips that switch of the sound manager, and its picture
// shows the switch (the "on" picture unless that sound is muted). Every such button in the scene
// redraws when one is pressed and when it is shown, so the menu's and the pause screen's agree.
#pragma once

#include "games/kit/icon_graphic.h"
#include "platform/engine/engine.h"

namespace zv::games::run720 {

// The kit draws the pictures of the round buttons for every game.
using tovik::Icon;
using tovik::IconGraphic;

class AudioButton : public Component {
 public:
  enum class Kind { Music, Efx };
  Kind kind = Kind::Music;
  IconGraphic* picture = nullptr;

  void MusicButtonClicked();
  void EfxButtonClicked();
  // The press of the button this component sits on.
  void Clicked();

  void RefreshPicture();

  void onEnable() override { RefreshPicture(); }
  // Again once the scene is up: the sound manager reads the switches only when the scene has
  // loaded, after the buttons were first shown.
  void start() override { RefreshPicture(); }

 private:
  void refreshAll();
};

}  // namespace zv::games::run720
