// Building blocks of the hub's screens on top of the UI toolkit's builders: texts that follow the
// device language (or join one of `dil`'s Turkish groups), modal panels with a card, a title and
// a close control, icon buttons and row layouts.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/scene/hub_icons.h"
#include "platform/ui/ui.h"

namespace zv::app {

// One of `dil`'s groups: the scene's texts in English, their Turkish strings beside them.
struct TextGroup {
  std::vector<ui::Text*>* texts = nullptr;
  std::vector<std::string>* turkish = nullptr;
};

// A text in the device's language now; or, with a group, in English until `dil` switches the
// group to Turkish.
ui::Text* label(GameObject& parent, std::string name, std::string_view english, std::string_view turkish,
                const ui::TextStyle& style, const ui::Place& place, const TextGroup* group = nullptr);
// Gives a button's label (its "Text" child) the two texts.
void setLabel(ui::Button* button, std::string_view english, std::string_view turkish, const TextGroup* group = nullptr);

HubIcon* icon(GameObject& parent, std::string name, IconKind kind, const ui::Place& place, Color color,
              Color accent = Color::white());

ui::Button* textButton(GameObject& parent, std::string name, std::string_view english, std::string_view turkish,
                       std::function<void()> onClick, const ui::Place& place,
                       ui::ButtonStyle style = ui::ButtonStyle::Primary, const TextGroup* group = nullptr);

// A round control with an icon.
ui::Button* roundIconButton(GameObject& parent, std::string name, IconKind kind, std::function<void()> onClick,
                            const ui::Place& place, Color iconColor = ui::theme::kTextPrimary);

// Drawing layers of the hub's canvases: the hub screen (the scene's "Canvas", 0), then the panels
// (stacked among themselves in the order they were shown), the loading overlays above every panel,
// and the toasts above everything. A layer's root fills the screen.
inline constexpr int kPanelLayer = 1;
inline constexpr int kLoadingLayer = 2;
inline constexpr int kToastLayer = 3;

struct Modal {
  GameObject* root = nullptr;   // the dim layer, named as the panel; starts hidden
  GameObject* card = nullptr;   // "card"
  ui::Text* title = nullptr;
  ui::Button* close = nullptr;  // "close_bt"
};

// A panel: the full-screen dim (which takes every tap) with a card of `cardSize` at the centre
// (moved by `offset`), a title on the card and, when closable, a round close control on it.
Modal modalPanel(GameObject& parent, std::string name, Vec2 cardSize, std::string_view english,
                 std::string_view turkish, const TextGroup* group = nullptr, bool closable = true, Vec2 offset = {});

// A row inside a card: an icon at the left, a text, and an optional control at the right.
GameObject* listRow(GameObject& parent, std::string name, float y, float width, float height);

// Text style shorthands.
ui::TextStyle styled(float size, bool bold, Color color, ui::Align align = ui::Align::Center, bool wrap = false);

}  // namespace zv::app
