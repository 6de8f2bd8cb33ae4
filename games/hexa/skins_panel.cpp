/*
 * Builds the skins shop and keeps its buttons in step with the player's record. buildSkinsPanel
 * creates the hidden panel once and binds each button to a SkinsShop method. A press goes to the
 * GameManager, which decides on the purchase or reward and owns the data; Refresh then copies that
 * data back to the buttons. The shop itself holds no points or ownership of its own, so a change
 * to the record shows up only after the next Refresh.
 */
#include "games/hexa/skins_panel.h"

#include <string>

#include "games/hexa/game_manager.h"
#include "games/hexa/hexa_ui.h"
#include "games/hexa/palette.h"
#include "games/hexa/play_field.h"
#include "games/kit/app_info.h"
#include "platform/render/render.h"
#include "platform/system/system.h"

namespace zv::games::hexa {

namespace theme = ui::theme;
using ui::Align;
using ui::Place;
using ui::TextStyle;

// Fits the hexagon to the shorter side of the rect and centres it, so a rect that is not square
// does not stretch it. The core is the same outline at 0.45 of the radius, filled second so that
// it lies over the body.
void HexagonGraphic::draw(render::DrawContext& dc, const Rect& rect) {
  // The remainder keeps the lookup inside the skin table for an index past its end, which wraps
  // round to the first skins.
  const palette::Skin& look = palette::skins()[static_cast<std::size_t>(skin) % palette::skins().size()];
  const Vec2 c{rect.x + rect.w / 2, rect.y + rect.h / 2};
  const float r = std::min(rect.w, rect.h) / 2;
  auto at = [&](float radius) {
    std::vector<Vec2> p;
    // The y offset is subtracted because the outline is defined with y up, while the rect is drawn
    // with y down.
    for (Vec2 v : palette::hexagonPoints(radius)) p.push_back({c.x + v.x, c.y - v.y});
    return p;
  };
  // The graphic's own alpha scales both fills, so fading the graphic fades body and core together.
  const float alpha = color.a;
  dc.fillPolygon(at(r), look.body.withAlpha(look.body.a * alpha));
  dc.fillPolygon(at(r * 0.45f), look.core.withAlpha(look.core.a * alpha));
}

void SkinsShop::Open() {
  HexaSounds::Play(&HexaSounds::click);
  Refresh();
  showPanel(panel, true);
}

void SkinsShop::Close() {
  HexaSounds::Play(&HexaSounds::click);
  showPanel(panel, false);
}

// The index is a position in items and also the skin's index in the record; the two agree because
// buildSkinsPanel adds the items in skin order. An index outside the list is ignored.
void SkinsShop::PressSkin(int index) {
  auto* gm = GameManager::Instance();
  if (!gm || index < 0 || index >= static_cast<int>(items.size())) return;
  const Items& item = items[static_cast<std::size_t>(index)];
  // Read before the GameManager handles the press, since a purchase changes the flag and the
  // choice of sound below depends on the earlier state.
  const bool wasLocked = !gm->data.skinUnlocked[static_cast<std::size_t>(index)];
  if (!gm->PressSkin(index, item.skinCost)) {
    log::info("skin " + std::to_string(index) + " costs more than the points");
    return;
  }
  HexaSounds::Play(wasLocked ? &HexaSounds::best : &HexaSounds::click);
  Refresh();
}

// The link opens on each press, but the reward sound plays only when LikeRewarded reports true.
// Follow works the same way with its own link and flag.
void SkinsShop::Like() {
  auto* gm = GameManager::Instance();
  if (!gm) return;
  sys::SystemServices::instance().urls.open(tovik::currentLinks().FACEBOOK_LINK);
  if (gm->LikeRewarded()) HexaSounds::Play(&HexaSounds::best);
  Refresh();
}

void SkinsShop::Follow() {
  auto* gm = GameManager::Instance();
  if (!gm) return;
  sys::SystemServices::instance().urls.open(tovik::currentLinks().TWITTER_LINK);
  if (gm->FollowRewarded()) HexaSounds::Play(&HexaSounds::best);
  Refresh();
}

// Can be called at any time: it changes no game data, and it skips widgets that are not set.
// Without a GameManager the buttons keep their last state.
void SkinsShop::Refresh() {
  auto* gm = GameManager::Instance();
  if (!gm) return;
  const GameData& d = gm->data;
  if (pointsText) pointsText->setText(std::to_string(d.points));
  for (Items& item : items) {
    item.unLock = d.skinUnlocked[static_cast<std::size_t>(item.skinIndex)];
    // An owned skin counts as costing 0, so it stays selectable after the points are spent. With
    // 30 points, a locked skin costing 50 is disabled, while an owned one with the same price can
    // still be pressed.
    const int cost = item.unLock ? 0 : item.skinCost;
    if (item.button) item.button->setInteractable(d.points >= cost);
    if (item.lock) item.lock->setActive(!item.unLock);
    if (item.costText) item.costText->gameObject().setActive(!item.unLock);
    if (item.tick) item.tick->setActive(d.selectedSkin == item.skinIndex);
  }
  if (likeButton) likeButton->setInteractable(!d.fbBtnClicked);
  if (followButton) followButton->setInteractable(!d.twitterBtnClicked);
}

SkinsShop* buildSkinsPanel(GameObject& parent, const Texts& t) {
  GameObject* panel = screen(parent, "SkinsPanel");
  ui::modal(*panel, "Dim");
  GameObject& card = ui::panel(*panel, "SkinsCard", Place::center({960, 1440}, {0, 60}))->gameObject();
  auto* shop = card.addComponent<SkinsShop>();
  shop->panel = panel;
  ui::text(card, "SkinsTitle", t.skins, TextStyle::title(), Place::at(Align::Top, {700, 100}, {0, -50}));
  ui::text(card, "PointsCaption", t.points, TextStyle::caption(), Place::at(Align::Top, {400, 44}, {0, -160}));
  shop->pointsText = ui::text(card, "ShopPointsText", "0", TextStyle::number(theme::kHeadingSize, theme::kGold),
                              Place::at(Align::Top, {400, 70}, {0, -205}));
  ui::button(card, "CloseSkinsButton", "×", [shop] { shop->Close(); }, Place::at(Align::TopRight, {96, 96}, {-30, -30}),
             ui::ButtonStyle::Round);
  const auto& skins = palette::skins();
  const float cell = 220, gap = 22;
  for (int i = 0; i < kSkinCount; ++i) {
    // Three columns, filled row by row, with the middle column at x 0. Skin 5 has col 2 and row 1,
    // so it lands at x 242 and y -552.
    const int col = i % 3, row = i / 3;
    const Vec2 at{(float(col) - 1) * (cell + gap), -310 - float(row) * (cell + gap)};
    // The index is captured by value; a reference to the loop variable would no longer be valid
    // when the button is pressed.
    ui::Button* b = ui::button(card, "Skin" + std::to_string(i), "", [shop, i] { shop->PressSkin(i); },
                               Place::at(Align::Top, {cell, cell}, at), ui::ButtonStyle::Secondary);
    b->gameObject().getComponent<ui::Image>()->shape = ui::Image::Shape::RoundedRect;
    GameObject* hex = ui::element(b->gameObject(), "Hexagon", Place::center({130, 130}, {0, 22}));
    hex->addComponent<HexagonGraphic>()->skin = i;
    Items item;
    item.skinIndex = i;
    item.skinCost = skins[static_cast<std::size_t>(i)].cost;
    item.button = b;
    item.costText = ui::text(b->gameObject(), "Cost", std::to_string(item.skinCost),
                             TextStyle::number(theme::kCaptionSize, theme::kGold), Place::at(Align::Bottom, {200, 44}, {0, 14}));
    auto* lock = ui::image(b->gameObject(), "Lock", Place::at(Align::TopRight, {44, 44}, {-14, -14}), theme::kError,
                           ui::Image::Shape::Circle);
    // The lock lies over a corner of the button and must not take the presses meant for it. The
    // tick below is set up the same way.
    lock->raycastTarget = false;
    item.lock = &lock->gameObject();
    auto* tick = ui::image(b->gameObject(), "Tick", Place::at(Align::TopLeft, {44, 44}, {14, -14}), theme::kSuccess,
                           ui::Image::Shape::Circle);
    tick->raycastTarget = false;
    ui::text(tick->gameObject(), "Mark", "✓", TextStyle::number(30, theme::kTextOnAccent), Place::fill());
    item.tick = &tick->gameObject();
    // The item is copied into the list, so its pointers have to be filled in before this line.
    shop->items.push_back(item);
  }
  const Vec2 social{400, theme::kSecondaryButtonHeight};
  shop->likeButton = ui::button(card, "LikeButton", t.like, [shop] { shop->Like(); },
                                Place::at(Align::Bottom, social, {-215, 50}), ui::ButtonStyle::Highlight);
  shop->followButton = ui::button(card, "FollowButton", t.follow, [shop] { shop->Follow(); },
                                  Place::at(Align::Bottom, social, {215, 50}), ui::ButtonStyle::Highlight);
  panel->setActive(false);
  return shop;
}

}  // namespace zv::games::hexa
