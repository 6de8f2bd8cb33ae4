// The building blocks of Zuro's screens: round icon buttons, screens that fade and rise in, the
// sound switch's button, and the room kept free at the bottom for the "games_ads" banner.
#pragma once

#include <functional>
#include <string>

#include "games/kit/icon_graphic.h"
#include "platform/ui/ui.h"

namespace zv::games::hexa {

inline constexpr float kRound = ui::theme::kHomeButtonSize;
inline constexpr float kMargin = ui::theme::kSafeMargin;
// Above the bottom banner and the safe margin: no control sits lower.
inline constexpr float kBannerRoom = 220;

// A full-screen layer that fades as one.
GameObject* screen(GameObject& parent, const char* name);
ui::Button* roundButton(GameObject& parent, const char* name, const ui::Place& place, tovik::Icon icon,
                        std::function<void()> onClick);
// The sound button's picture, on or muted.
void addSoundIcon(ui::Button& button);
void showSoundState(ui::Button& button, bool on);
// Shows or hides a panel; shown, it fades and rises in.
void showPanel(GameObject* panel, bool visible);

}  // namespace zv::games::hexa
