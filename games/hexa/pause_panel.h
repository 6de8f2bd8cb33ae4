// The pause panel the endless run and the levels share: Resume, Home (each scene says where it
// leads), Sound and About, and in the endless run Rate and a rewarded-video button too. Pausing
// stops the game's time; the back key opens the panel or closes it, except while `locked` (the
// game over, a finished level).
#pragma once

#include <functional>
#include <string>

#include "games/hexa/texts.h"
#include "platform/engine/engine.h"

namespace zv::ui {
class Button;
class Text;
}  // namespace zv::ui

namespace zv::games::hexa {

class PausePanel : public Component {
 public:
  GameObject* panel = nullptr;
  ui::Button* soundButton = nullptr;
  ui::Text* aboutText = nullptr;
  std::function<bool()> locked;

  bool paused() const { return panel && panel->activeSelf(); }
  // Buttons.
  void Pause();
  void Resume();
  void Sound();
  void About();
  // The rewarded-video button grants nothing here: a click only.
  void Rewarded();
  void update() override;
};

struct PauseButtons {
  std::string homeLabel;
  std::function<void()> home;
  std::function<void()> rate;  // none: no Rate button
  bool rewarded = false;       // a rewarded-video button (a click only)
};

// The panel (hidden) on the canvas, its component on `owner`.
PausePanel* buildPausePanel(GameObject& canvas, GameObject& owner, const Texts& texts, const PauseButtons& buttons);

}  // namespace zv::games::hexa
