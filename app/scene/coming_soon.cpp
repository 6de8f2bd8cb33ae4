/*
 * Builds a placeholder screen for one catalogue game: a card in the game's colours with its
 * emblem, name, a notice and the player's best score, plus a button back to the hub. It is created
 * once from the game's entry, whose key picks the colours, the emblem and the stored score. The
 * name and score line take their language at build time.
 */
#include "app/scene/coming_soon.h"

#include "app/scene/hub_icons.h"
#include "app/scene/hub_style.h"
#include "platform/ads/ads.h"
#include "platform/engine/engine.h"
#include "platform/system/system.h"
#include "platform/ui/ui.h"

namespace zv::app {

void buildComingSoonScene(World& world, const catalog::GameInfo& game) {
  using ui::Align;
  using ui::Place;
  namespace theme = ui::theme;
  const std::string key(game.key);
  GameObject& root = ui::canvas(world, "Canvas")->gameObject();

  ui::Image* card = ui::panel(root, "coming_soon_card", Place::center({900, 1100}, {0, 40}));
  card->color = gameColor(key);
  card->gradient = ui::Image::Gradient::Vertical;
  card->gradientEnd = gameColorDark(key);
  card->outlineColor = Color{1, 1, 1, 0.2f};
  GameObject& c = card->gameObject();
  auto* disc = ui::image(c, "emblem_disc", Place::at(Align::Top, {360, 360}, {0, -90}), Color{1, 1, 1, 0.14f},
                         ui::Image::Shape::Circle);
  icon(disc->gameObject(), "emblem", emblemFor(key), Place::fill(40), Color::white());
  const bool tr = sys::SystemServices::instance().language.isTurkish();
  ui::text(c, "game_name", tr ? game.nameTurkish : game.nameEnglish, ui::TextStyle::title(),
           Place::at(Align::Top, {820, 100}, {0, -490}));
  auto* tag = ui::image(c, "coming_soon", Place::at(Align::Top, {460, 84}, {0, -620}), theme::kGold, ui::Image::Shape::Pill);
  label(tag->gameObject(), "Text", "Coming soon", "Çok yakında", styled(40, true, theme::kTextOnAccent), Place::fill());
  // The tag ends 704 units below the card's top (620 + 84), so the text starts at 740; it stops
  // 200 above the bottom, clear of the score line.
  label(c, "body", "This game is on its way to Zorvana. Your place in the contest is kept.",
        "Bu oyun Zorvana'ya geliyor. Yarışmadaki yerin saklı.", styled(36, false, Color{1, 1, 1, 0.85f}, Align::Center, true),
        Place::fill(70, 200, 70, 740));
  // The best score is stored under the bare game key; with nothing stored it reads as 0.
  ui::text(c, "best", (tr ? "En iyi puanın: " : "Your best: ") + std::to_string(PrefsStore::instance().getInt(key, 0)),
           styled(34, true, theme::kGold), Place::bottom(60, 40, 110));

  // The round home control: top-left inside the safe margin, bottom-left where a top banner sits.
  const bool topBanner = game.whichGame == 0 || game.whichGame == 7;
  const Vec2 size{theme::kHomeButtonSize, theme::kHomeButtonSize};
  // Offsets point inwards from the chosen corner: positive y from the bottom, negative y from the
  // top.
  const Place place = topBanner ? Place::at(Align::BottomLeft, size, {theme::kSafeMargin, theme::kSafeMargin + 60})
                                : Place::at(Align::TopLeft, size, {theme::kSafeMargin, -theme::kSafeMargin});
  // The hub return is looked up at the press, not at build time, and a world without one ignores
  // the press. The world is captured by reference and must outlive the button.
  ui::Button* home = ui::button(root, "home_bt", "", [&world] {
    if (auto* port = findHubReturn(world)) port->goto_menu();
  }, place, ui::ButtonStyle::Round);
  icon(home->gameObject(), "icon", IconKind::Home, Place::fill(26), theme::kTextPrimary, theme::kSurface);
}

}  // namespace zv::app
