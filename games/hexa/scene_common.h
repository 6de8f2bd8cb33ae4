// What every Zuro scene starts with: the persistent game manager (made once, kept after), the
// scene's sounds and a camera over the play field.
#pragma once

#include "games/hexa/texts.h"
#include "platform/engine/engine.h"

namespace zv {
class Camera;
namespace ui {
class Button;
struct Place;
}  // namespace ui
}  // namespace zv

namespace zv::games::hexa {

class BurstPool;
class PieceTapper;

inline constexpr float kCameraSize = 6.0f;  // half the view's height, in world units

// The game manager (when this run has none yet), the sounds, and the texts in the device's language.
Texts beginScene(World& world, bool withMusic);
Camera* buildCamera(World& world, Vec3 position);
// The sound switch: flips the saved switch, applies it to the volume and shows it on the button.
void flipSound(ui::Button* button);
// A round sound button that flips the switch, showing its state.
ui::Button* soundSwitch(GameObject& parent, const char* name, const ui::Place& place);
// The tapping on the field, with its bursts.
PieceTapper* buildTapper(World& world, Camera& camera);

}  // namespace zv::games::hexa
