// The hub screen itself: the top bar (coins, players online, profile, settings), the title with
// the contest countdown, the eight game cards and the bottom row of features.
#include "app/ads/reklam.h"
#include "app/contest/prizes.h"
#include "app/rewards/coin_wallet.h"
#include "app/rewards/gunlukodul.h"
#include "app/scene/hub_parts.h"
#include "app/scene/premium_lock.h"
#include "app/settings/bilingual.h"
#include "app/settings/sayac.h"
#include "app/shell/ayarlar.h"
#include "app/shell/databasee.h"
#include "app/shell/panel_motion.h"
#include "catalog/games.h"
#include "platform/engine/engine.h"
#include "platform/ui/ui.h"

namespace zv::app {

namespace {

using ui::Align;
using ui::Place;
namespace theme = ui::theme;

// Besides building the bar, this hands its live texts to the components that own the values: the
// coin label to the wallet, the online count to databasee. Both show "0" until then.
void topBar(HubParts& p) {
  GameObject* bar = ui::element(*p.canvas, "top_bar", Place::top(104, theme::kSafeMargin, -theme::kSafeMargin));

  // Coins: the counter opens the coin panel.
  ui::Button* coins = ui::button(*bar, "coin_counter", "", [a = p.launcher] { a->market_ac(); },
                                 Place::at(Align::Left, {330, 104}), ui::ButtonStyle::Secondary);
  icon(coins->gameObject(), "coin_icon", IconKind::Coin, Place::at(Align::Left, {76, 76}, {16, 0}), theme::kGold);
  // The side margins clear the neighbours: the icon ends at 16 + 76 = 92, before the text starts
  // at 108, and the plus takes the last 20 + 60 = 80 units on the right.
  ui::Text* coinText = ui::text(coins->gameObject(), "coin_text", "0", styled(44, true, theme::kGold, Align::Left),
                                Place::fill(108, 0, 80, 0));
  auto* plus = ui::image(coins->gameObject(), "coin_plus", Place::at(Align::Right, {60, 60}, {-20, 0}), theme::kGold,
                         ui::Image::Shape::Circle);
  ui::text(plus->gameObject(), "Text", "+", styled(44, true, theme::kTextOnAccent));
  p.wallet->labels[0] = coinText;
  p.db->coin_counter_obje = &coins->gameObject();

  // Players online.
  ui::Button* online = ui::button(*bar, "online_user_bt", "", [a = p.launcher] {
    a->online_user();
  }, Place::at(Align::Center, {300, 104}, {0, 0}), ui::ButtonStyle::Secondary);
  ui::image(online->gameObject(), "online_dot", Place::at(Align::Left, {26, 26}, {28, 0}), theme::kSuccess,
            ui::Image::Shape::Circle);
  // Right-aligned in a box from 52 to 176, with the caption starting at 188, so the number stays
  // next to its word however many digits it has.
  ui::TextStyle countStyle = styled(40, true, theme::kTextPrimary, Align::Right);
  countStyle.bestFit = true;
  ui::Text* count = ui::text(online->gameObject(), "online_count", "0", countStyle, Place::at(Align::Left, {124, 80}, {52, 0}));
  label(online->gameObject(), "online_caption", "online", "aktif", styled(28, false, theme::kTextSecondary, Align::Left),
        Place::fill(188, 0, 10, 0));
  p.db->online_count_text = count;
  p.db->online_count_obje = &count->gameObject();

  roundIconButton(*bar, "ayarlar_bt", IconKind::Gear, opens(p, "ayarlar_panel"),
                  Place::at(Align::Right, {104, 104}), theme::kTextSecondary);
  // 128 is the settings button's width of 104 plus a gap of 24. Neither panel exists yet at this
  // point; `opens` notes the names for resolvePanels.
  roundIconButton(*bar, "my_profile_bt", IconKind::Person, opens(p, "profile_panel"),
                  Place::at(Align::Right, {104, 104}, {-128, 0}), theme::kHighlight);
}

void header(HubParts& p) {
  ui::text(*p.canvas, "hub_title", "Zorvana", styled(84, true, theme::kTextPrimary),
           Place::top(100, theme::kSafeMargin, -186));
  // The offsets from the top are absolute and depend on each other: the title ends at 186 + 100 =
  // 286, the pill covers 298 to 374 and the card grid starts at 396. Changing one height means
  // moving what follows.
  ui::Image* pill = ui::image(*p.canvas, "countdown_pill", Place::at(Align::Top, {900, 76}, {0, -298}),
                              theme::rgb(0x1C1650), ui::Image::Shape::Pill);
  pill->outlineColor = theme::kSurfaceBorder;
  pill->outlineWidth = theme::kBorderWidth;
  icon(pill->gameObject(), "clock_icon", IconKind::Clock, Place::at(Align::Left, {44, 44}, {28, 0}), theme::kGold);
  ui::Text* countdown = ui::text(pill->gameObject(), "games_endtime_premium", "",
                                 styled(32, true, theme::kTextPrimary), Place::fill(84, 0, 40, 0));
  countdown->bestFit = true;
  // The text starts empty; the countdown component gets it here to fill in.
  p.countdown->games_endtime_premium = countdown;
}

void gameCard(HubParts& p, GameObject& grid, const catalog::GameInfo& g) {
  const std::string key(g.key);
  // A negative index marks a free game, so 0 is already a premium one.
  const bool premium = g.premiumIndex >= 0;
  std::function<void()> onPress;
  // A premium game goes through databasee by its index, a free one straight to the launcher by its
  // key. Both callbacks copy what they need, because `p` and `key` are gone when the card is
  // pressed.
  if (premium)
    onPress = [db = p.db, index = g.premiumIndex] { db->premium_oyuna_gir(index); };
  else
    onPress = [a = p.launcher, key] { a->launch(key); };
  ui::Button* card = ui::button(grid, key + "_bt", "", onPress, Place::center({468, 240}), ui::ButtonStyle::Secondary);
  // The button's own image, restyled in place. The pointer is used unchecked, so ui::button must
  // keep putting an Image on its object.
  auto* face = card->gameObject().getComponent<ui::Image>();
  face->shape = ui::Image::Shape::RoundedRect;
  face->cornerRadius = theme::kCornerRadius;
  face->color = gameColor(key);
  face->gradient = ui::Image::Gradient::Vertical;
  face->gradientEnd = gameColorDark(key);
  face->outlineColor = Color{1, 1, 1, 0.18f};
  GameObject& c = card->gameObject();
  // A soft disc behind the emblem lifts it off the card.
  ui::image(c, "emblem_disc", Place::at(Align::Left, {176, 176}, {22, 0}), Color{1, 1, 1, 0.14f}, ui::Image::Shape::Circle);
  // Disc and emblem share a centre: 22 + 176 / 2 and 35 + 150 / 2 are both 110.
  icon(c, "emblem", emblemFor(key), Place::at(Align::Left, {150, 150}, {35, 0}), Color::white());
  // The language is chosen once, as the card is built; the name is plain text and not part of a
  // text group.
  const std::string name = std::string(deviceIsTurkish() ? g.nameTurkish : g.nameEnglish);
  ui::TextStyle nameStyle = styled(40, true, theme::kTextPrimary, Align::Left, true);
  nameStyle.bestFit = true;
  // The lower margin of 96 keeps the name above the tag, which ends at 30 + 52 = 82.
  ui::text(c, "name", name, nameStyle, Place::fill(214, 96, 22, 30));
  ui::Image* tag = ui::image(c, "tag", Place::at(Align::BottomLeft, {190, 52}, {214, 30}),
                             premium ? theme::kGold : theme::kSuccess, ui::Image::Shape::Pill);
  // Mind the order of the languages: `say` takes the Turkish text first, `label` the English one.
  ui::text(tag->gameObject(), "Text", premium ? "PREMIUM" : say("ÜCRETSİZ", "FREE"),
           styled(theme::kMinTextSize, true, theme::kTextOnAccent));
  if (premium) {
    auto* lockBadge = ui::image(c, "lock", Place::at(Align::TopLeft, {124, 56}, {14, -14}), theme::kError,
                                ui::Image::Shape::Pill);
    icon(lockBadge->gameObject(), "lock_icon", IconKind::Lock, Place::at(Align::Left, {34, 34}, {14, 0}), Color::white());
    ui::text(lockBadge->gameObject(), "price", "250", styled(28, true, Color::white(), Align::Right), Place::fill(48, 0, 16, 0));
    // Gives the card a watcher that knows the game's index and the badge object, so the badge can
    // be handled apart from the rest of the card.
    auto* watcher = c.addComponent<PremiumLock>();
    watcher->index = g.premiumIndex;
    watcher->badge = &lockBadge->gameObject();
  }
}

void gameGrid(HubParts& p) {
  // The box is sized to fit two columns and four rows exactly: 2 * 468 + 48 = 984 wide and 4 * 240
  // + 3 * 22 = 1026 high. A ninth game would start a row below it.
  GameObject* grid = ui::element(*p.canvas, "oyunlar", Place::at(Align::Top, {984, 1026}, {0, -396}));
  ui::grid(*grid, {468, 240}, {48, 22}, 2, Align::Top);
  for (const auto& g : catalog::kGames) gameCard(p, *grid, g);
}

void premiumStrip(HubParts& p) {
  // The strip starts at 340 from the bottom, 40 above the row of features, which covers 104 to
  // 300.
  ui::Button* strip = ui::button(*p.canvas, "premium_bt", "", opens(p, "premium_panel"),
                                 Place::at(Align::Bottom, {984, 96}, {0, 340}), ui::ButtonStyle::Secondary);
  auto* face = strip->gameObject().getComponent<ui::Image>();
  face->color = theme::rgb(0x3B2F86);
  face->gradient = ui::Image::Gradient::Horizontal;
  face->gradientEnd = theme::rgb(0x5A3FA8);
  face->outlineColor = theme::kGold.withAlpha(0.6f);
  icon(strip->gameObject(), "crown", IconKind::Crown, Place::at(Align::Left, {56, 56}, {36, 0}), theme::kGold);
  label(strip->gameObject(), "premium_line", "Premium: double prizes, no adverts",
        "Premium: iki kat ödül, reklamsız", styled(34, true, theme::kTextPrimary, Align::Left), Place::fill(112, 0, 40, 0));
}

// Builds the buttons from a table, then gives the daily one a different action. Five buttons of
// 184 with four gaps of 14 take 976 units, so a sixth needs narrower ones.
void bottomRow(HubParts& p) {
  GameObject* row = ui::element(*p.canvas, "alt_menu", Place::bottom(196, theme::kSafeMargin, 104));
  auto* layout = row->addComponent<ui::HorizontalLayout>();
  layout->spacing = 14;
  layout->controlChildHeight = true;
  struct Item {
    const char* name;
    IconKind kind;
    Color color;
    const char* en;
    const char* tr;
    const char* panel;
  };
  const Item items[] = {
      {"leaderboard_bt", IconKind::Trophy, theme::kGold, "Leaders", "Liderler", "leaderboard_panel"},
      {"oduller_bt", IconKind::Gift, theme::kError, "Prizes", "Ödüller", ""},
      {"gunluk_bt", IconKind::Calendar, theme::kHighlight, "Daily", "Günlük", "gunluk_odul_panel"},
      {"ucretsiz_coin_bt", IconKind::Play, theme::kSuccess, "Free coins", "Bedava", "ucretsiz_coin_panel"},
      {"info_bt", IconKind::Info, theme::kTextSecondary, "Rules", "Kurallar", "info_panel"},
  };
  for (const Item& it : items) {
    std::function<void()> onPress;
    // The names are C strings, so one side is made a string_view to compare the characters and not
    // the pointers. This button asks the prizes component to show its content and leaves its
    // `panel` entry unused.
    if (std::string_view(it.name) == "oduller_bt")
      onPress = [prizes = p.prizes] { prizes->oduller_goster(); };
    else onPress = opens(p, it.panel);
    ui::Button* b = ui::button(*row, it.name, "", onPress, Place::center({184, 196}), ui::ButtonStyle::Secondary);
    auto* face = b->gameObject().getComponent<ui::Image>();
    face->shape = ui::Image::Shape::RoundedRect;
    face->cornerRadius = 28;
    icon(b->gameObject(), "icon", it.kind, Place::at(Align::Top, {78, 78}, {0, -30}), it.color, theme::kSurface);
    ui::TextStyle cap = styled(28, true, theme::kTextPrimary);
    cap.bestFit = true;
    label(b->gameObject(), "caption", it.en, it.tr, cap, Place::bottom(50, 10, 24));
  }
  // The daily button shows the ladder; a claim is only offered when one is due.
  if (Transform* daily = row->transform().find("gunluk_bt")) {
    auto* b = daily->gameObject().getComponent<ui::Button>();
    // Removes the handler that the loop added, otherwise a press would run both. The name it noted
    // stays in `panelsToOpen`, so resolvePanels still looks that panel up.
    b->onClick.clear();
    b->onClick.subscribe([d = p.daily] {
      d->gunluk_goster();
    });
  }
}

}  // namespace

// Needs the canvas and the components in `p` to exist already, as the sections use them unchecked.
// Each section adds its objects to the canvas in turn, so this is also their drawing order.
void buildHubScreen(HubParts& p) {
  topBar(p);
  header(p);
  gameGrid(p);
  premiumStrip(p);
  bottomRow(p);
}

}  // namespace zv::app
