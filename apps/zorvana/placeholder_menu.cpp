/*
 * Builds a static menu scene: a canvas with one centred card that holds a title and a message in
 * Turkish or English.
 */
#include "placeholder_menu.h"

#include "platform/engine/engine.h"
#include "platform/system/system.h"
#include "platform/ui/ui.h"

namespace zv::app {

void buildPlaceholderMenu(World& world) {
  const bool tr = sys::SystemServices::instance().language.isTurkish();
  auto* canvas = ui::canvas(world, "Canvas");
  GameObject& root = canvas->gameObject();
  auto* card = ui::panel(root, "placeholder_card", ui::Place::center({900, 520}));
  ui::text(card->gameObject(), "title", "Zorvana", ui::TextStyle::title(), ui::Place::top(140, 40, -40));
  // A local copy of the style, so the wrapping and colour set here apply to this message alone;
  // wrapping lets the long sentence run over several lines.
  ui::TextStyle body = ui::TextStyle::body();
  body.wrap = true;
  body.color = ui::theme::kTextSecondary;
  ui::text(card->gameObject(), "message",
           tr ? "Oyun merkezi henüz hazır değil. Çok yakında: sekiz oyun, yarışmalar ve ödüller."
              : "The hub is not built yet. Coming soon: eight games, contests and prizes.",
           body, ui::Place::fill(60, 60, 60, 200));
}

}  // namespace zv::app
