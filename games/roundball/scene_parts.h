// Pieces both scenes are built from: the main camera with its fader, the sound player and the
// round icon buttons of the kit's look.
#pragma once

#include "games/kit/icon_graphic.h"
#include "platform/engine/engine.h"
#include "platform/ui/ui.h"

namespace zv {
class AudioSource;
class Camera;
class GameObject;
class World;
}  // namespace zv

namespace zv::ui {
class Button;
}

namespace zv::games::roundball {

// Above the bottom banner of "games_ads" and the safe margin: no control sits lower.
inline constexpr float kBannerRoom = 220;

// "Main Camera", orthographic, `halfHeight` world units above and below `centre`, with the fader.
Camera* buildCamera(World& world, float halfHeight, Vec2 centre);
// "Sounds": the one-shot player of the scene.
AudioSource* buildSoundPlayer(World& world);
// A round button with one of the kit's pictures; the caller connects it.
ui::Button* roundButton(GameObject& parent, const char* name, const ui::Place& place, tovik::Icon icon);

}  // namespace zv::games::roundball
