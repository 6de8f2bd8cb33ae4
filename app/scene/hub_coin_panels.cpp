// The coin panels: the coin panel, not-enough-coins, free coins (spin, follow, rate), the five
// stars, the spin result, the daily ladder and the premium panel.
#include "app/ads/reklam.h"
#include "app/rewards/coin_wallet.h"
#include "app/rewards/gunlukodul.h"
#include "app/rewards/spin.h"
#include "app/rewards/takipet.h"
#include "app/rewards/yildizla.h"
#include "app/scene/hub_parts.h"
#include "app/settings/bilingual.h"
#include "app/shell/ayarlar.h"
#include "app/shell/databasee.h"
#include "app/shell/panel_motion.h"
#include "platform/engine/engine.h"
#include "platform/ui/ui.h"

namespace zv::app {

namespace {

using ui::Align;
using ui::Place;
namespace theme = ui::theme;

// A feature row of a panel: icon, title and a caption, pressed as a whole.
ui::Button* featureRow(GameObject& parent, const std::string& name, IconKind kind, Color color, std::string_view en,
                       std::string_view tr, std::string_view capEn, std::string_view capTr, std::function<void()> onPress,
                       const Place& place, const TextGroup* group) {
  // The button's own caption stays empty because title and caption are separate children; the face
  // that the style gave it is then restyled. The returned button lets a caller keep the object,
  // for example to hide the row later.
  ui::Button* b = ui::button(parent, name, "", std::move(onPress), place, ui::ButtonStyle::Secondary);
  auto* face = b->gameObject().getComponent<ui::Image>();
  face->shape = ui::Image::Shape::RoundedRect;
  face->cornerRadius = 28;
  face->color = theme::rgb(0x3A3486);
  GameObject& r = b->gameObject();
  auto* disc = ui::image(r, "disc", Place::at(Align::Left, {104, 104}, {24, 0}), color.withAlpha(0.2f), ui::Image::Shape::Circle);
  icon(disc->gameObject(), "icon", kind, Place::fill(18), color, theme::kSurface);
  label(r, "title", en, tr, styled(38, true, theme::kTextPrimary, Align::Left), Place::fill(156, 56, 40, 20), group);
  label(r, "caption", capEn, capTr, styled(30, false, theme::kTextSecondary, Align::Left), Place::fill(156, 18, 40, 70), group);
  return b;
}

// Builds the coin panel: the balance on top and a scrolling list of ways to get or spend coins.
// Launcher and database components both receive the root, so the same panel can be shown or hidden
// from either.
void marketPanel(HubParts& p) {
  Modal m = modalPanel(*p.canvas, "market_panel", {984, 1480}, "Coins", "Coinler", &p.store);
  GameObject& c = *m.card;
  p.launcher->market_panel = m.root;
  p.db->market_panel = m.root;

  auto* balance = ui::panel(c, "market_balance", Place::at(Align::Top, {904, 180}, {0, -150}), theme::rgb(0x1C1650));
  icon(balance->gameObject(), "coin", IconKind::Coin, Place::at(Align::Left, {112, 112}, {36, 0}), theme::kGold);
  // Slot 1 of the wallet's label array belongs to this balance; giving the index to another text
  // would drop this one from the array.
  p.wallet->labels[1] = ui::text(balance->gameObject(), "market_coin_text", "0", styled(72, true, theme::kGold, Align::Left),
                                 Place::fill(176, 40, 40, 20));
  label(balance->gameObject(), "caption", "Your coins", "Coinlerin", styled(30, false, theme::kTextSecondary, Align::Left),
        Place::fill(176, 16, 40, 120), &p.store);

  // The top margin of 360 clears the balance, which ends at 330 (150 + 180).
  ui::ScrollRect* scroll = ui::scrollView(c, "market_scroll", Place::fill(40, 40, 40, 360));
  GameObject& content = scroll->content->gameObject();
  // The vertical layout stacks the rows, so their Place values carry a size and no offset.
  content.getComponent<ui::VerticalLayout>()->spacing = 18;
  // The daily row calls the component instead of opening the panel by name, because that call also
  // decides whether a claim is on offer.
  featureRow(content, "market_daily", IconKind::Calendar, theme::kHighlight, "Daily reward", "Günlük ödül",
             "Up to 1500 coins a day", "Günde 1500 coine kadar",
             [d = p.daily] { d->gunluk_goster(); }, Place::center({904, 170}), &p.store);
  // The free-coin panel is built after this one, so it is given by name; the string must match the
  // one its builder passes. The premium row below relies on the same.
  featureRow(content, "market_free", IconKind::Play, theme::kSuccess, "Free coins", "Ücretsiz coin",
             "Spin, follow and rate", "Çevir, takip et, puanla", opens(p, "ucretsiz_coin_panel"),
             Place::center({904, 170}), &p.store);
  featureRow(content, "market_invite", IconKind::Share, theme::kHighlight, "Invite friends", "Arkadaşını davet et",
             "Coins for every friend", "Her arkadaş için coin", opens(p, "myref_panel"), Place::center({904, 170}),
             &p.store);
  featureRow(content, "market_premium", IconKind::Crown, theme::kGold, "Premium game pass", "Premium oyun girişi",
             "250 coins: one premium game until 18:00 UTC", "250 coin: bir premium oyun 18:00 UTC'ye kadar",
             opens(p, "premium_panel"), Place::center({904, 170}), &p.store);
  GameObject* promo = ui::element(content, "promo_row", Place::center({904, 110}));
  ui::inputField(*promo, "promocode_input", say("Promosyon kodu", "Promo code"), Place::fill(0, 0, 260, 0))
      ->characterLimit = 64;  // promo codes are short words; this only bounds a pasted text
  textButton(*promo, "promocode_bt", "Redeem", "Kullan", {}, Place::at(Align::Right, {240, 110}), ui::ButtonStyle::Highlight,
             &p.store);
}

// Builds the notice for a player who cannot pay for a premium game, with a way on to the free
// coins. The database component receives the root so that it can show it. The price in the text is
// a literal and must be changed along with the real one.
void notEnoughPanel(HubParts& p) {
  Modal m = modalPanel(*p.canvas, "yetersiz_coin_panel", {900, 720}, "Not enough coins", "Yetersiz coin", &p.premium);
  GameObject& c = *m.card;
  p.db->yetersiz_coin_panel = m.root;
  icon(c, "coin", IconKind::Coin, Place::at(Align::Top, {150, 150}, {0, -150}), theme::kGold);
  label(c, "body", "A day in a premium game costs 250 coins. Collect free coins and come back!",
        "Bir premium oyunda bir gün 250 coin. Ücretsiz coin topla ve geri gel!",
        styled(36, false, theme::kTextSecondary, Align::Center, true), Place::fill(60, 200, 60, 330), &p.premium);
  // The handler keeps its own copy of the root pointer, because m ends with this function. It
  // hides this panel before opening the next, so the two do not stay stacked.
  GameObject* root = m.root;
  textButton(c, "yetersiz_free_bt", "Get free coins", "Ücretsiz coin al", [root, openFreeCoins = opens(p, "ucretsiz_coin_panel")] {
    hidePanel(root);
    openFreeCoins();
  }, Place::bottom(theme::kPrimaryButtonHeight, 80, 56), ui::ButtonStyle::Primary, &p.premium);
}

// Builds the three free-coin rows and gives the spin, follow and rating components the buttons
// they lock or hide. The amounts in the captions are literals: 149, 250 and 500 must be kept in
// step with the prize range, coin_miktar and the rating award.
void freeCoinsPanel(HubParts& p) {
  Modal m = modalPanel(*p.canvas, "ucretsiz_coin_panel", {984, 1000}, "Free coins", "Ücretsiz coinler", &p.ucretsizcoinler);
  GameObject& c = *m.card;

  // The spin: a video, then 10 to 149 coins; the button counts its cooldown down.
  auto* spinRow = ui::panel(c, "spin_row", Place::at(Align::Top, {904, 200}, {0, -150}), theme::rgb(0x3A3486));
  spinRow->outlineWidth = 0;
  auto* disc = ui::image(spinRow->gameObject(), "disc", Place::at(Align::Left, {120, 120}, {24, 0}),
                         theme::kSuccess.withAlpha(0.2f), ui::Image::Shape::Circle);
  icon(disc->gameObject(), "icon", IconKind::Play, Place::fill(22), theme::kSuccess, theme::kSurface);
  label(spinRow->gameObject(), "title", "Lucky spin", "Şans çarkı", styled(40, true, theme::kTextPrimary, Align::Left),
        Place::fill(172, 100, 300, 30), &p.ucretsizcoinler);
  label(spinRow->gameObject(), "caption", "Watch a video, win up to 149 coins", "Video izle, 149 coine kadar kazan",
        styled(28, false, theme::kTextSecondary, Align::Left, true), Place::fill(172, 24, 300, 100), &p.ucretsizcoinler);
  // Has no caption of its own: the text added below serves as the label, and the spin component
  // rewrites it as the cooldown runs.
  ui::Button* spinButton = ui::button(spinRow->gameObject(), "video_izle_coin_bt", "", [s = p.spinPrize] {
    s->reklam_goster_odullu();
  }, Place::at(Align::Right, {250, 110}, {-24, 0}), ui::ButtonStyle::Primary);
  p.spinPrize->video_izle_coin_bt = spinButton;
  p.spinPrize->sayac = ui::text(spinButton->gameObject(), "sayac", say("Çevir", "Spin"),
                                styled(40, true, theme::kTextOnAccent), Place::fill(16, 0, 16, 0));

  // Row tops are counted by hand: the spin row ends at 350, this one runs from 380 to 560 and the
  // next starts at 590, a gap of 30 each time.
  ui::Button* follow = featureRow(c, "takipet_zuv_bt", IconKind::Heart, theme::kError, "Follow us", "Bizi takip et",
                                  "+250 coins, once", "+250 coin, bir kez",
                                  [f = p.follow] { f->zuv_insta(); },
                                  Place::at(Align::Top, {904, 180}, {0, -380}), &p.ucretsizcoinler);
  p.follow->takipet_zuv_bt = &follow->gameObject();
  // Pressing this row only opens the stars; the award and the removal of the row follow once a
  // star is chosen.
  ui::Button* rate = featureRow(c, "yildizla_bt", IconKind::Star, theme::kGold, "Rate Zorvana", "Zorvana'yı puanla",
                                "+500 coins, once", "+500 coin, bir kez", opens(p, "yildizla_panel"),
                                Place::at(Align::Top, {904, 180}, {0, -590}), &p.ucretsizcoinler);
  p.rate->yildizla_bt = &rate->gameObject();
  label(c, "more_hint", "Promo codes and invited friends bring coins too.",
        "Promosyon kodları ve davet ettiğin arkadaşlar da coin getirir.",
        styled(30, false, theme::kTextSecondary, Align::Center, true), Place::bottom(100, 60, 50), &p.ucretsizcoinler);
}

void ratePanel(HubParts& p) {
  Modal m = modalPanel(*p.canvas, "yildizla_panel", {900, 600}, "How do you like Zorvana?", "Zorvana'yı nasıl buldun?",
                       &p.ucretsizcoinler);
  GameObject& c = *m.card;
  p.rate->rate_panel = m.root;
  // Five stars of 140 and four gaps of 20 make exactly the row's 780.
  GameObject* stars = ui::element(c, "stars", Place::at(Align::Center, {780, 150}, {0, -10}));
  auto* layout = stars->addComponent<ui::HorizontalLayout>();
  layout->spacing = 20;
  // Object names count from 1, but puanla takes 0 to 4. The index is captured by value because i
  // changes with each turn.
  for (int i = 0; i < 5; ++i) {
    ui::Button* star = ui::button(*stars, "yildiz_" + std::to_string(i + 1), "", [r = p.rate, i] {
      r->puanla(i);
    }, Place::center({140, 150}), ui::ButtonStyle::Plain);
    icon(star->gameObject(), "icon", IconKind::Star, Place::fill(6), theme::kGold);
  }
  label(c, "caption", "Tap a star: every rating earns 500 coins", "Bir yıldıza dokun: her puan 500 coin kazandırır",
        styled(30, false, theme::kTextSecondary, Align::Center, true), Place::bottom(90, 60, 60), &p.ucretsizcoinler);
}

// Builds the panel that announces a spin prize. Its text stays empty until the spin component
// fills it, which it does before showing the panel.
void spinResultPanel(HubParts& p) {
  Modal m = modalPanel(*p.canvas, "spin_panel", {860, 640}, "Lucky spin", "Şans çarkı", nullptr);
  GameObject& c = *m.card;
  p.spinPrize->spin_panel = m.root;
  icon(c, "coin", IconKind::Coin, Place::at(Align::Top, {160, 160}, {0, -140}), theme::kGold);
  p.spinPrize->spin_body = ui::text(c, "spin_body", "", styled(48, true, theme::kTextPrimary), Place::fill(40, 200, 40, 320));
  GameObject* root = m.root;
  textButton(c, "spin_ok_bt", "Great!", "Harika!", [root] { hidePanel(root); },
             Place::bottom(theme::kPrimaryButtonHeight, 160, 56));
}

// Builds the seven-day ladder and hands markers, checks, claim button and hint to the daily
// component, which decides what is visible. Days 1 to 6 form two rows of three; day 7 gets a wide
// cell below.
void dailyPanel(HubParts& p) {
  // Raised a little so the bottom banner under it never covers the claim button.
  Modal m = modalPanel(*p.canvas, "gunluk_odul_panel", {984, 1180}, "Daily reward", "Günlük ödül", &p.dailyaward, true, {0, 60});
  GameObject& c = *m.card;
  p.daily->gunluk_odul_panel = m.root;
  // The bottom banner came with the panel and goes with it.
  m.close->onClick.subscribe([ads = p.ads] {
    ads->banner_kapat_alt();
  });
  label(c, "subtitle", "Come back every day: the reward grows.", "Her gün gel: ödül büyüsün.",
        styled(32, false, theme::kTextSecondary), Place::top(50, 60, -140), &p.dailyaward);
  // Seven turns match the seven-element arrays of the daily component; a longer loop would run
  // past their end.
  for (int k = 0; k < 7; ++k) {
    const bool last = k == 6;
    const Vec2 size = last ? Vec2{904, 200} : Vec2{280, 250};
    // Column and row come from k % 3 and the integer division k / 3. Day 5 has k = 4: column 1,
    // row 1, so x = 0 and y = -490. That row ends at 740, just above the last cell at 750.
    const Vec2 pos = last ? Vec2{0, -750} : Vec2{-312.0f + (k % 3) * 312.0f, -220.0f - (k / 3) * 270.0f};
    auto* cell = ui::panel(c, "gun_kart_" + std::to_string(k + 1), Place::at(Align::Top, size, pos), theme::rgb(0x3A3486));
    cell->outlineWidth = 0;
    if (last) {
      cell->gradient = ui::Image::Gradient::Horizontal;
      cell->color = theme::rgb(0x5A3FA8);
      cell->gradientEnd = theme::rgb(0x3A3486);
    }
    GameObject& g = cell->gameObject();
    label(g, "day", "Day " + std::to_string(k + 1), "Gün " + std::to_string(k + 1),
          styled(30, true, theme::kTextSecondary), last ? Place::fill(240, 120, 240, 20) : Place::top(44, 10, -18),
          &p.dailyaward);
    icon(g, "coin", IconKind::Coin, last ? Place::at(Align::Left, {120, 120}, {60, 0}) : Place::at(Align::Center, {96, 96}, {0, 8}),
         theme::kGold);
    // Read from the table once at build time, so gun_oduller must hold its final amounts by now.
    ui::text(g, "amount", std::to_string(p.daily->gun_oduller[static_cast<std::size_t>(k)]), styled(44, true, theme::kGold),
             last ? Place::fill(240, 30, 240, 80) : Place::bottom(56, 10, 18));
    // The marker: a gold frame on the days reached, with a check once that day was claimed.
    auto* marker = ui::image(g, "gun_" + std::to_string(k + 1), Place::fill(), Color::clear(), ui::Image::Shape::RoundedRect);
    marker->cornerRadius = theme::kCornerRadius;
    marker->outlineColor = theme::kGold;
    marker->outlineWidth = 6;
    marker->raycastTarget = false;
    HubIcon* check = icon(marker->gameObject(), "check", IconKind::Check, Place::at(Align::TopRight, {52, 52}, {-12, -12}),
                          theme::kSuccess, Color::white());
    // The check and "Today" are children of the marker, so they show only while the marker itself
    // is active. All three start hidden and wait for the daily component to set the day's state.
    check->gameObject().setActive(false);
    auto* today = ui::image(marker->gameObject(), "bugun", Place::at(Align::Bottom, {170, 44}, {0, -22}), theme::kSuccess,
                            ui::Image::Shape::Pill);
    today->raycastTarget = false;
    label(today->gameObject(), "Text", "Today", "Bugün", styled(28, true, theme::kTextPrimary), Place::fill(), &p.dailyaward);
    today->gameObject().setActive(false);
    marker->gameObject().setActive(false);
    // One index addresses the same day in all three arrays: k = 2 is day 3.
    p.daily->gunler[static_cast<std::size_t>(k)] = &marker->gameObject();
    p.daily->gun_tikleri[static_cast<std::size_t>(k)] = &check->gameObject();
    p.daily->gun_bugun[static_cast<std::size_t>(k)] = &today->gameObject();
  }
  p.daily->odulu_al_bt = textButton(c, "odulu_al_bt", "Claim", "Al", [d = p.daily] {
    d->odulu_al();
  }, Place::bottom(theme::kPrimaryButtonHeight, 220, 60), ui::ButtonStyle::Primary, &p.dailyaward);
  // The hint fills the strip from 12 to 52 above the card's bottom edge, under the claim button
  // that starts at 60.
  auto* tomorrow = label(c, "yarin_gel", "Come back tomorrow for the next reward", "Sonraki ödül için yarın gel",
                         styled(28, false, theme::kTextSecondary), Place::bottom(40, 60, 12), &p.dailyaward);
  tomorrow->gameObject().setActive(false);
  p.daily->yarin_gel = &tomorrow->gameObject();
}

// Builds the premium panel, which lists benefits and links to the community; nothing is sold or
// charged from here.
void premiumPanel(HubParts& p) {
  Modal m = modalPanel(*p.canvas, "premium_panel", {984, 1100}, "Premium", "Premium", &p.premium);
  GameObject& c = *m.card;
  icon(c, "crown", IconKind::Crown, Place::at(Align::Top, {160, 160}, {0, -140}), theme::kGold);
  struct Line {
    IconKind kind;
    const char* en;
    const char* tr;
  };
  const Line lines[] = {{IconKind::Gift, "Double prizes in every contest", "Her yarışmada iki kat ödül"},
                        {IconKind::Play, "No adverts", "Reklam yok"},
                        {IconKind::Lock, "The four premium games every day, free", "Dört premium oyun her gün ücretsiz"}};
  // Three rows of 130 at a pitch of 150, from 330 down to 760. The bound is a literal and must
  // follow the length of lines.
  for (int i = 0; i < 3; ++i) {
    auto* row = ui::panel(c, "premium_line_" + std::to_string(i + 1), Place::at(Align::Top, {904, 130}, {0, -330.0f - i * 150.0f}),
                          theme::rgb(0x3A3486));
    row->outlineWidth = 0;
    icon(row->gameObject(), "icon", lines[i].kind, Place::at(Align::Left, {64, 64}, {32, 0}), theme::kGold, theme::kSurface);
    label(row->gameObject(), "Text", lines[i].en, lines[i].tr, styled(36, true, theme::kTextPrimary, Align::Left),
          Place::fill(124, 0, 32, 0), &p.premium);
  }
  textButton(c, "premium_contact_bt", "Ask us in the community", "Toplulukta bize sor",
             [a = p.launcher] { a->discord(); },
             Place::bottom(theme::kPrimaryButtonHeight, 120, 56), ui::ButtonStyle::Primary, &p.premium);
}

}  // namespace

// Needs the wallet, daily, spin, follow, rate, launcher and database components in p beforehand,
// because the builders write into most of them without a check. The advert component is only
// captured here and first used when the daily panel is closed.
void buildCoinPanels(HubParts& p) {
  marketPanel(p);
  premiumPanel(p);
  notEnoughPanel(p);
  freeCoinsPanel(p);
  ratePanel(p);
  spinResultPanel(p);
  dailyPanel(p);
}

}  // namespace zv::app
