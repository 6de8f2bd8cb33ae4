/*
 * Builds the games' round buttons: a button with an empty label of its own and a child named
 * "Icon" that carries either a text glyph or a drawn picture. Callers get the place from
 * roundButtonPlace or supply their own.
 */
#include "games/kit/round_buttons.h"

namespace zv::tovik {

namespace theme = ui::theme;

ui::TextStyle fittedText(float size, bool bold, Color color, ui::Align align) {
  ui::TextStyle s{size, bold, color, align};
  s.bestFit = true;
  return s;
}

// Width and height use the same theme constant, which keeps the face round and equal in size
// across screens.
ui::Place roundButtonPlace(ui::Align corner, Vec2 offset) {
  return ui::Place::at(corner, {theme::kHomeButtonSize, theme::kHomeButtonSize}, offset);
}

ui::Button* roundGlyphButton(GameObject& parent, std::string name, std::string_view glyph, std::function<void()> click,
                             const ui::Place& place) {
  ui::Button* b = ui::button(parent, std::move(name), "", std::move(click), place, ui::ButtonStyle::Round);
  ui::text(b->gameObject(), "Icon", glyph, fittedText(54, true, theme::kTextPrimary));
  return b;
}

ui::Button* roundPictureButton(GameObject& parent, std::string name, Icon icon, std::function<void()> click,
                               const ui::Place& place) {
  ui::Button* b = ui::button(parent, std::move(name), "", std::move(click), place, ui::ButtonStyle::Round);
  // The picture is a separate child element, so its icon and colour can change without touching
  // the button.
  auto* picture = ui::element(b->gameObject(), "Icon", ui::Place::fill(24))->addComponent<IconGraphic>();
  picture->icon = icon;
  picture->color = theme::kTextPrimary;
  return b;
}

}  // namespace zv::tovik
