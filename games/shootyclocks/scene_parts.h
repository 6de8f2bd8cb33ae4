// Pieces both of the game's screens are built from: the kit services every scene carries, the
// round icon buttons, and binding a button to an action.
#pragma once

#include <functional>
#include <string>

#include "games/kit/icon_graphic.h"
#include "platform/ui/ui.h"

namespace zv::games::shootyclocks {

// The kit's base copy: sound (with its audio source), score, coins and the utilities.
void buildKitServices(World& world);
ui::Button* roundIcon(GameObject& parent, const char* name, const ui::Place& place, tovik::Icon icon);
// Every button clicks softly as it acts (the kit's `button` sound), outside the editor where
// nothing sounds; `click` false for a button with its own sound.
void connect(ui::Button* button, std::function<void()> action, bool click = true);

// Shows a panel the way every panel of the app comes in: fading and rising into its place over
// 0.2 s, in real time (a paused board still sees it).
void showRising(GameObject* panel);

// Writes the state of the kit's two switches into the labels of the Sound and Music buttons
// ("Sound: On"), every frame, so a panel always shows what a tap will change.
class SwitchLabels : public Component {
 public:
  ui::Text* sound = nullptr;
  ui::Text* music = nullptr;
  std::string soundName, musicName, on, off;
  void update() override;
};
// The component on `owner`, reading the labels of the two buttons.
void labelSwitches(GameObject& owner, ui::Button* soundButton, ui::Button* musicButton);

}  // namespace zv::games::shootyclocks
