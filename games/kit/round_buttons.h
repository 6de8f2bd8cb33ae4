// The round buttons of the games' screens (home, pause, sound, music), in the look every game
// shares: a round face the size of the hub's home control, with a glyph or one of the kit's drawn
// pictures on it.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "games/kit/icon_graphic.h"
#include "platform/ui/ui.h"

namespace zv::tovik {

// A text style that shrinks to fit its rect.
ui::TextStyle fittedText(float size, bool bold, Color color, ui::Align align = ui::Align::Center);

// Where a round button sits: `offset` from the given corner or edge of its parent.
ui::Place roundButtonPlace(ui::Align corner, Vec2 offset);

ui::Button* roundGlyphButton(GameObject& parent, std::string name, std::string_view glyph, std::function<void()> click,
                             const ui::Place& place);
ui::Button* roundPictureButton(GameObject& parent, std::string name, Icon icon, std::function<void()> click,
                               const ui::Place& place);

}  // namespace zv::tovik
