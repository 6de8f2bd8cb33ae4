// The contest and social panels: the player's profile, the leaderboard, the prizes, the
// information panel and the referral panel. Their widgets carry the names the profile load and
// the leaderboard, profile and referral code fill.
#include "app/ads/reklam.h"
#include "app/contest/prizes.h"
#include "app/scene/hub_parts.h"
#include "app/settings/bilingual.h"
#include "app/settings/dil.h"
#include "app/shell/ayarlar.h"
#include "app/shell/databasee.h"
#include "app/shell/game_table.h"
#include "app/shell/panel_motion.h"
#include "platform/engine/engine.h"
#include "platform/ui/ui.h"

namespace zv::app {

namespace {

using ui::Align;
using ui::Place;
namespace theme = ui::theme;

// A text that shows what a player or a record supplies (a name, a count, a score): drawn exactly
// as written, so colour tags in it are letters like any other.
ui::Text* asWritten(ui::Text* text) {
  // Hands the same pointer back, so a call can wrap ui::text at the point where the text is
  // created and still store or assign the result.
  text->richText = false;
  return text;
}

// Builds one figure tile: icon, a large value and a bilingual caption. Only the value text is
// returned, because it is the part that changes later; the caller stores it in p.db. The value
// starts at "0", so a tile reads sensibly before anything has filled it.
ui::Text* statBox(GameObject& parent, const char* name, const char* textName, Vec2 offset, std::string_view en,
                  std::string_view tr, IconKind kind, Color color) {
  auto* box = ui::panel(parent, name, Place::at(Align::Top, {280, 160}, offset), theme::rgb(0x3A3486));
  box->outlineWidth = 0;
  icon(box->gameObject(), "icon", kind, Place::at(Align::TopLeft, {44, 44}, {20, -20}), color, theme::kSurface);
  ui::Text* value = asWritten(ui::text(box->gameObject(), textName, "0", styled(48, true, theme::kTextPrimary),
                                       Place::fill(16, 44, 16, 20)));
  label(box->gameObject(), "caption", en, tr, styled(28, false, theme::kTextSecondary), Place::bottom(44, 10, 14));
  return value;
}

// Builds the profile card and leaves its changing parts in p.db and p.texts. The pieces that
// depend on the player (settings gear, photo, crown, nickname hint, the two input fields, the
// photo account button) are created inactive, so the card starts in its plainest form and other
// code switches on what applies. wireProfile later finds several of these objects by name, so a
// renamed object also needs its lookup changed.
void profilePanel(HubParts& p) {
  Modal m = modalPanel(*p.canvas, "profile_panel", {984, 1560}, "Profile", "Profil", nullptr, true, {0, 20});
  p.texts->profile_text = m.title;
  p.texts->profile_turkish = "Profil";
  // The title starts in English whatever modalPanel chose; p.texts now holds both the text object
  // and its Turkish wording.
  m.title->setText("Profile");
  GameObject& c = *m.card;
  auto& db = *p.db;

  ui::Button* settingsIcon = roundIconButton(c, "ayarlar_icon", IconKind::Gear, opens(p, "ayarlar_panel"),
                                             Place::at(Align::TopLeft, {96, 96}, {28, -28}), theme::kTextSecondary);
  // Created hidden. p.db keeps the GameObject rather than the Button, since it is the object that
  // gets switched on.
  settingsIcon->gameObject().setActive(false);
  db.ayarlar_icon = &settingsIcon->gameObject();

  auto* avatar = ui::image(c, "avatar", Place::at(Align::Top, {176, 176}, {0, -150}), theme::kHighlight,
                           ui::Image::Shape::Circle);
  avatar->gradient = ui::Image::Gradient::Vertical;
  avatar->gradientEnd = theme::rgb(0x7B61FF);
  icon(avatar->gameObject(), "icon", IconKind::Person, Place::fill(38), Color::white());
  // Made after the person icon and filling the whole circle, so once active the photo lies over
  // the icon. While it is inactive the icon on its gradient serves as the avatar.
  auto* insta = ui::image(avatar->gameObject(), "insta_image", Place::fill(), Color::white(), ui::Image::Shape::Circle);
  insta->gameObject().setActive(false);

  // The player's name passes through asWritten. "ZUVuser" is the starting text here and on the
  // leaderboard's own row, so change both together. wireProfile later makes this text tappable.
  db.nickname_profil = asWritten(ui::text(c, "nickname_profil", "ZUVuser", styled(56, true, theme::kTextPrimary),
                                          Place::at(Align::Top, {760, 70}, {0, -340})));
  auto* crown = icon(c, "premium_ikon", IconKind::Crown, Place::at(Align::Top, {56, 56}, {0, -296}), theme::kGold);
  crown->gameObject().setActive(false);
  db.premium_ikon = &crown->gameObject();
  db.bio_profil = ui::text(c, "bio_profil", "offline", styled(32, false, theme::kSuccess),
                           Place::at(Align::Top, {760, 44}, {0, -412}));

  auto* hint = ui::image(c, "nick_add", Place::at(Align::Top, {420, 52}, {0, -462}), theme::kGold.withAlpha(0.2f),
                         ui::Image::Shape::Pill);
  label(hint->gameObject(), "Text", "Add a nickname below", "Aşağıdan takma ad ekle", styled(28, true, theme::kGold),
        Place::fill(12, 0, 12, 0));
  hint->gameObject().setActive(false);
  db.nick_add = &hint->gameObject();

  // Mind the argument order: say takes the Turkish text first and the English second, while label
  // and textButton take English first. Swapping them compiles and shows the wrong language.
  db.nickname = ui::inputField(c, "nickname", say("Takma ad", "Nickname"), Place::at(Align::Top, {440, 100}, {-232, -530}));
  db.nickname->characterLimit = 16;
  // Both input fields start hidden, like the hint above them, so the card opens as a view and not
  // as a form.
  db.nickname->gameObject().setActive(false);
  db.instagram_input = ui::inputField(c, "instagram_input", say("Fotoğraf hesabı", "Photo account"),
                                      Place::at(Align::Top, {440, 100}, {232, -530}));
  db.instagram_input->characterLimit = 30;
  db.instagram_input->gameObject().setActive(false);

  // The three boxes are 280 wide and their centres lie 304 apart, which leaves 24 between
  // neighbours. A wider box needs larger offsets too.
  db.ref_count = statBox(c, "ref_box", "ref_count", {-304, -660}, "Referrals", "Referanslar", IconKind::Share, theme::kHighlight);
  db.totaltime = statBox(c, "time_box", "totaltime", {0, -660}, "Time played", "Oyun süresi", IconKind::Clock, theme::kSuccess);
  db.totalwin = statBox(c, "win_box", "totalwin", {304, -660}, "Contests won", "Kazanılan", IconKind::Trophy, theme::kGold);

  label(c, "scores_title", "Scores of this contest", "Bu yarışmadaki puanlar", styled(34, true, theme::kTextSecondary),
        Place::at(Align::Top, {880, 50}, {0, -850}));
  // Addresses of the p.db fields, so that the loop below can store each new text in its own field.
  // This list, scoreNames and kGames are read with the same index and must keep the same order: an
  // entry moved in just one of them would put a game's name beside another game's score.
  ui::Text** scoreFields[] = {&db.stacktheblocks_score, &db.spinbreakout_score, &db.hexa_score, &db.match3030_score,
                              &db.roundball_score,      &db.merge_score,        &db.score720,   &db.shooty_score};
  const char* scoreNames[] = {"stacktheblocks_score", "spinbreakout_score", "hexa_score", "match3030_score",
                              "roundball_score",      "merge_score",        "score720",   "shooty_score"};
  // Eight is the length of both lists above, and kGames must hold at least as many entries. A new
  // game needs a p.db field, an entry in each list and room on the card.
  for (int i = 0; i < 8; ++i) {
    const GameEntry& g = kGames[static_cast<std::size_t>(i)];
    const float x = i % 2 == 0 ? -226 : 226;
    // i / 2 is an integer division, so two neighbours share a line: i = 4 and i = 5 both give -920
    // - 2 * 96 = -1112, at x -226 and 226. Rows are 84 high, which leaves 12 between lines.
    const float y = -920 - (i / 2) * 96.0f;
    auto* row = ui::panel(c, std::string(g.key) + "_score_row", Place::at(Align::Top, {440, 84}, {x, y}), theme::rgb(0x3A3486));
    row->outlineWidth = 0;
    row->cornerRadius = 24;
    icon(row->gameObject(), "emblem", emblemFor(std::string(g.key)), Place::at(Align::Left, {60, 60}, {14, 0}), Color::white());
    ui::TextStyle nameStyle = styled(28, false, theme::kTextSecondary, Align::Left);
    // The name has 440 - 90 - 130 = 220 units between emblem and score, so the font is allowed to
    // adapt to longer game names.
    nameStyle.bestFit = true;
    // The language is chosen once, as the row is built, and the text gets a single string rather
    // than the English and Turkish pair that label receives.
    ui::text(row->gameObject(), "name", deviceIsTurkish() ? g.displayNameTurkish : g.displayName, nameStyle,
             Place::fill(90, 0, 130, 0));
    *scoreFields[i] = asWritten(ui::text(row->gameObject(), scoreNames[i], "0",
                                         styled(36, true, theme::kTextPrimary, Align::Right),
                                         Place::fill(300, 0, 24, 0)));
  }

  // Built without an action and hidden. wireProfile hands both the object and its Button to
  // ProfileView.
  ui::Button* instaButton = ui::button(c, "instagram_profile_obje", "", {}, Place::at(Align::Bottom, {96, 96}, {-330, 60}),
                                 ui::ButtonStyle::Round);
  icon(instaButton->gameObject(), "icon", IconKind::Link, Place::fill(22), theme::kHighlight);
  instaButton->gameObject().setActive(false);

  // Opens the referral panel by itself. wireReferrals subscribes a second handler to the same
  // click, which scrolls that panel's list to the top, so clearing onClick after the wiring would
  // lose both.
  ui::Button* refButton = textButton(c, "ref_bt_profile", "Invite friends", "Arkadaşını davet et",
                                     opens(p, "myref_panel"), Place::at(Align::Bottom, {520, 104}, {0, 56}),
                                     ui::ButtonStyle::Highlight);
  icon(refButton->gameObject(), "ref_plus_icon", IconKind::Share, Place::at(Align::Left, {48, 48}, {28, 0}),
       theme::kTextOnAccent);
}

// Builds the board's fixed set of widgets: tabs, ten reusable rows, the marks for an empty board
// and the player's own row. Nothing here loads scores. wireLeaderboard collects the pieces by name
// and passes them to LeaderboardBoard, which makes the object names a contract between the two.
void leaderboardPanel(HubParts& p) {
  Modal m = modalPanel(*p.canvas, "leaderboard_panel", {984, 1560}, "Leaderboard", "Liderlik tablosu", &p.leaderboard,
                       true, {0, 40});
  GameObject& c = *m.card;
  p.ads->leaderboard_panel = m.root;

  // One tab per board: the eight games and the contest wins.
  ui::ScrollRect* tabs = ui::scrollView(c, "board_tabs", Place::at(Align::Top, {904, 96}, {0, -150}), true);
  GameObject& tabContent = tabs->content->gameObject();
  // The final true above makes the view horizontal, so its content carries a HorizontalLayout. The
  // lists elsewhere omit that argument and use a VerticalLayout; asking for the wrong kind would
  // leave a null pointer to write through.
  tabContent.getComponent<ui::HorizontalLayout>()->spacing = 12;
  for (const auto& g : kGames) {
    // The tab has no action of its own. wireLeaderboard looks it up as the game's key plus "_tab"
    // and pairs the button with that key, so the suffix must match there.
    ui::Button* tab = ui::button(tabContent, std::string(g.key) + "_tab", deviceIsTurkish() ? g.displayNameTurkish : g.displayName,
                                 {}, Place::center({250, 84}), ui::ButtonStyle::Secondary);
    if (Transform* t = tab->gameObject().transform().find("Text")) t->gameObject().getComponent<ui::Text>()->fontSize = 30;
  }
  textButton(tabContent, "totalwin_tab", "Most wins", "En çok kazanan", {}, Place::center({250, 84}), ui::ButtonStyle::Secondary,
             &p.leaderboard);

  // Hidden at first, since it describes only the contest wins board. LeaderboardBoard receives it
  // by name.
  label(c, "encok_win_title", "Most contest wins", "En çok yarışma kazananlar", styled(36, true, theme::kGold),
        Place::at(Align::Top, {880, 50}, {0, -262}), &p.leaderboard)
      ->gameObject()
      .setActive(false);

  // Makes one leaderboard row and returns its object. The ten listed rows and the player's own row
  // share this layout, so the same child names work on both; `own` changes the colours, the border
  // and the rank text's name and starting value. Everything a player supplies starts empty or
  // hidden.
  auto row = [&](GameObject& parent, const std::string& name, bool own) {
    auto* bg = ui::panel(parent, name, Place::center({904, 96}), own ? theme::rgb(0x4B3FA6) : theme::rgb(0x3A3486));
    bg->outlineWidth = own ? theme::kBorderWidth : 0;
    bg->outlineColor = theme::kGold;
    bg->cornerRadius = 24;
    GameObject& r = bg->gameObject();
    ui::image(r, "rank", Place::at(Align::Left, {64, 64}, {18, 0}), theme::kSurface, ui::Image::Shape::Circle);
    // The own row's rank is its child "index", over the bubble; the ten rows show their fixed rank.
    ui::TextStyle rankStyle = styled(30, true, theme::kTextPrimary);
    rankStyle.bestFit = true;
    ui::text(r, own ? "index" : "rank_text", own ? "-" : "", rankStyle, Place::at(Align::Left, {64, 64}, {18, 0}));
    // In a row 904 wide the name runs from 100 to 904 - 330 = 574, and the score from 600 to 876,
    // so the two texts never share space.
    asWritten(ui::text(r, "nickname", "", styled(36, true, theme::kTextPrimary, Align::Left),
                       Place::fill(100, 0, 330, 0)));
    asWritten(ui::text(r, "score", "", styled(38, true, theme::kGold, Align::Right), Place::fill(600, 0, 28, 0)));
    // Holds data and is not meant to be seen: the object is inactive and its colour is clear.
    ui::text(r, "userid", "", styled(26, false, Color::clear()), Place::fill())->gameObject().setActive(false);
    auto* crown = icon(r, "premium", IconKind::Crown, Place::at(Align::Right, {40, 40}, {-300, 0}), theme::kGold);
    crown->gameObject().setActive(false);
    // The mark begins neutral, with the border colour and an empty text child "aaa". Referral rows
    // use the same two names.
    auto* mark = ui::image(r, "online", Place::at(Align::Right, {96, 40}, {-200, 0}), theme::kSurfaceBorder, ui::Image::Shape::Pill);
    ui::text(mark->gameObject(), "aaa", "", styled(26, true, theme::kTextPrimary));
    return &r;
  };

  ui::ScrollRect* list = ui::scrollView(c, "leaderboard_scroll", Place::fill(40, 230, 40, 290));
  GameObject& content = list->content->gameObject();
  content.getComponent<ui::VerticalLayout>()->spacing = 12;
  // The rows are created once and reused for every board. Names count from 0 and ranks from 1:
  // top10_0 shows "1" and top10_9 shows "10". They stay inactive until there is a player to show,
  // which also keeps them out of the way of the empty marks.
  for (int i = 0; i < 10; ++i) {
    GameObject* r = row(content, "top10_" + std::to_string(i), false);
    if (Transform* rank = r->transform().find("rank_text")) rank->gameObject().getComponent<ui::Text>()->setText(std::to_string(i + 1));
    r->setActive(false);
  }
  // Visible from the start, together with the text below it, because no board has been picked yet.
  // The wiring gathers both in empty_marks.
  auto* empty = icon(c, "leaderboard_empty_icon", IconKind::Trophy, Place::center({200, 200}, {0, 140}),
                     theme::kGold.withAlpha(0.5f), theme::kSurface);
  (void)empty;
  label(c, "leaderboard_empty", "Pick a game above to see its ten best players",
        "En iyi on oyuncuyu görmek için yukarıdan bir oyun seç", styled(34, false, theme::kTextSecondary, Align::Center, true),
        Place::center({760, 120}, {0, -40}), &p.leaderboard);
  ui::image(c, "leader_cizgi", Place::bottom(4, 60, 196), theme::kSurfaceBorder);
  // Its parent is the card and not the list's content, so the player's own row stays put while the
  // ten rows scroll. The name continues their numbering, which lets the wiring fetch all eleven
  // with one loop.
  GameObject* own = row(c, "top10_10", true);
  // Replaces the centred 96-high placement that the row helper gave it with a taller one pinned to
  // the bottom of the card.
  own->getComponent<ui::RectTransform>()->pinned({0.5f, 0}, {904, 110}, {0, 60});
  // Searched from this row on purpose: a search of the whole scene for "nickname" would meet the
  // profile's input field first. The result is used unchecked because the row helper always
  // creates that child.
  p.db->own_row_nickname = own->transform().find("nickname")->gameObject().getComponent<ui::Text>();
  p.db->own_row_nickname->setText("ZUVuser");
  label(*own, "empty_hint", "", "", styled(26, false, theme::kTextSecondary), Place::fill())->gameObject().setActive(false);
}

void prizesPanel(HubParts& p) {
  Modal m = modalPanel(*p.canvas, "oduller_panel", {984, 787.8f}, "Prizes of the day", "Günün ödülleri", &p.oduller);
  GameObject& c = *m.card;
  p.prizes->oduller_panel = m.root;
  p.prizes->oduller_card = m.card;
  // The lambda copies the launcher pointer instead of capturing p, since the click comes long
  // after this function has returned. A null launcher makes the button do nothing.
  ui::Button* about = roundIconButton(c, "odul_100coin_bt", IconKind::Info,
                                      [a = p.launcher] { if (a) a->odul_100coin(); },
                                      Place::at(Align::TopLeft, {80, 80}, {36, -36}), theme::kHighlight);
  (void)about;
  GameObject* grid = ui::element(c, "odul_grid", Place::at(Align::Top, {904, 424}, {0, -150}));
  // The sizes fill the element exactly: 4 * 214 + 3 * 16 = 904 across and 2 * 200 + 24 = 424 down.
  // Changing a tile, a gap or the number of prizes means recalculating the element above.
  ui::grid(*grid, {214, 200}, {16, 24}, 4, Align::Top);
  const Color tones[] = {theme::rgb(0xE63946), theme::rgb(0x3A86FF), theme::rgb(0xF4A300), theme::rgb(0x1B2838),
                         theme::rgb(0x34A853), theme::rgb(0xFF4655), theme::rgb(0x62B246), theme::rgb(0xFFC300)};
  // The index ties together the tile's name, its colour, its amount text, its entry in
  // oduller_list and the number given to odul_nedir. All must keep the same prize order.
  for (int i = 0; i < 8; ++i) {
    ui::Button* tile = ui::button(*grid, "odul_" + std::to_string(i), "", [a = p.launcher, i] {
      if (a) a->odul_nedir(i);
    }, Place::center({214, 200}), ui::ButtonStyle::Secondary);
    // The button style supplies its own look, so the tile's Image is restyled here afterwards.
    auto* face = tile->gameObject().getComponent<ui::Image>();
    face->shape = ui::Image::Shape::RoundedRect;
    face->cornerRadius = 28;
    face->color = tones[i];
    face->gradient = ui::Image::Gradient::Vertical;
    // Fades each tile to half its brightness while staying opaque: a red of 0xE6, about 0.90, ends
    // near 0.45.
    face->gradientEnd = Color{tones[i].r * 0.5f, tones[i].g * 0.5f, tones[i].b * 0.5f, 1};
    icon(tile->gameObject(), "icon", IconKind::Gift, Place::at(Align::Top, {64, 64}, {0, -20}), Color::white(), theme::kGold);
    p.prizes->amount_texts[static_cast<std::size_t>(i)] =
        ui::text(tile->gameObject(), "odul_miktar_" + std::to_string(i), "0", styled(44, true, Color::white()),
                 Place::fill(8, 50, 8, 88));
    ui::TextStyle nameStyle = styled(26, true, Color{1, 1, 1, 0.85f});
    nameStyle.bestFit = true;
    ui::text(tile->gameObject(), "name", ayarlar::oduller_list[static_cast<std::size_t>(i)], nameStyle, Place::bottom(40, 10, 14));
  }
  // The Steam prize explains its key.
  if (Transform* steam = grid->transform().find("odul_3")) {
    roundIconButton(steam->gameObject(), "odul_steam_bt", IconKind::Info,
                    [a = p.launcher] { if (a) a->odul_steam(); },
                    Place::at(Align::TopRight, {56, 56}, {-6, -6}), theme::kHighlight);
  }
  auto* extra = ui::panel(c, "premium_extra", Place::bottom(104, 40, 36), theme::rgb(0x3B2F86));
  extra->outlineColor = theme::kGold.withAlpha(0.6f);
  icon(extra->gameObject(), "crown", IconKind::Crown, Place::at(Align::Left, {52, 52}, {28, 0}), theme::kGold);
  label(extra->gameObject(), "Text", "Premium players win twice as much", "Premium oyuncular iki kat kazanır",
        styled(32, true, theme::kTextPrimary, Align::Left), Place::fill(100, 0, 100, 0), &p.oduller);
  roundIconButton(extra->gameObject(), "premium_info_bt", IconKind::Info,
                  [a = p.launcher] { if (a) a->premium_info(); },
                  Place::at(Align::Right, {72, 72}, {-16, 0}), theme::kGold);
  // Kept so that the prizes component can reach the whole premium strip, with its crown, text and
  // button, as one object.
  p.prizes->extra_object = &extra->gameObject();
}

void infoPanel(HubParts& p) {
  Modal m = modalPanel(*p.canvas, "info_panel", {984, 1400}, "How it works", "Nasıl çalışır", &p.info);
  GameObject& c = *m.card;
  ui::ScrollRect* scroll = ui::scrollView(c, "info_scroll", Place::fill(40, 150, 40, 150));
  GameObject& content = scroll->content->gameObject();
  auto* layout = content.getComponent<ui::VerticalLayout>();
  layout->spacing = 20;
  // One paragraph of the panel. English comes before Turkish, the order label expects.
  struct Para {
    IconKind kind;
    Color color;
    const char* en;
    const char* tr;
  };
  const Para paras[] = {
      {IconKind::Trophy, theme::kGold, "Every day is a contest. Your best score in each game counts until 18:00 UTC.",
       "Her gün bir yarışma. Her oyundaki en iyi puanın 18:00 UTC'ye kadar geçerli."},
      {IconKind::Gift, theme::kError, "The best player of each game wins the day's prize: a game code or store credit.",
       "Her oyunun en iyisi günün ödülünü kazanır: bir oyun kodu ya da mağaza bakiyesi."},
      {IconKind::Coin, theme::kGold, "Coins open the premium games for a day. Collect them every day for free.",
       "Coinler premium oyunları bir günlüğüne açar. Her gün ücretsiz topla."},
      {IconKind::Crown, theme::kGold, "Premium players win double prizes and play without adverts.",
       "Premium oyuncular iki kat ödül kazanır ve reklamsız oynar."},
      {IconKind::Share, theme::kHighlight, "Invite friends with your code and earn coins when they join.",
       "Kodunla arkadaşlarını davet et, katıldıklarında coin kazan."},
  };
  // Serves only to give the rows distinct names; their order on screen is the order of the array.
  int i = 0;
  for (const Para& para : paras) {
    // The width of 904 is the card's 984 less the scroll view's margin of 40 on each side.
    auto* row = ui::panel(content, "info_" + std::to_string(i), Place::center({904, 190}), theme::rgb(0x3A3486));
    row->outlineWidth = 0;
    icon(row->gameObject(), "icon", para.kind, Place::at(Align::Left, {72, 72}, {28, 0}), para.color, theme::kSurface);
    label(row->gameObject(), "Text", para.en, para.tr, styled(34, false, theme::kTextPrimary, Align::Left, true),
          Place::fill(128, 16, 28, 16), &p.info);
    ++i;
  }
  // Attached to the card, not to the scroll content, so it remains in view however far the text is
  // scrolled.
  textButton(c, "score_info_bt", "What is my score?", "Puanım ne?",
             [a = p.launcher] { if (a) a->score_info(); },
             Place::at(Align::Bottom, {520, 96}, {0, 36}), ui::ButtonStyle::Secondary, &p.info);
}

// Builds the sharing button, the code entry, the list of friends and the template for its rows.
// The share and save buttons have no action yet; wireReferrals hands them to ReferralDesk along
// with the list and the template.
void referralPanel(HubParts& p) {
  Modal m = modalPanel(*p.canvas, "myref_panel", {984, 1500}, "Invite friends", "Arkadaşlarını davet et", nullptr);
  GameObject& c = *m.card;
  GameObject* section = ui::element(c, "myref_object", Place::fill(40, 40, 40, 150));
  p.texts->myref_object = section;
  // The backend credits the referrer only: the friend who enters the code gets nothing for it.
  label(*section, "myref_intro", "Share your code. When a friend enters it, you win coins; they don't.",
        "Kodunu paylaş. Arkadaşın kodu girince coinleri sen kazanırsın, o kazanmaz.",
        styled(34, false, theme::kTextSecondary, Align::Top, true), Place::top(100));
  textButton(*section, "ref_share_bt", "Share my code", "Kodumu paylaş", {}, Place::top(110, 160, -120),
             ui::ButtonStyle::Primary);
  // Groups the input and its save button under one object, so p.db.reference covers the whole
  // entry. The section is 984 - 80 = 904 wide: the input ends at 904 - 260 = 644 and the 240-wide
  // button starts at 664.
  GameObject* entry = ui::element(*section, "reference", Place::top(110, 0, -260));
  ui::inputField(*entry, "reference_input", say("Arkadaşının kodu", "A friend's code"), Place::fill(0, 0, 260, 0));
  textButton(*entry, "ref_save_bt", "Save", "Kaydet", {}, Place::at(Align::Right, {240, 110}), ui::ButtonStyle::Highlight);
  p.db->reference = entry;
  ui::ScrollRect* list = ui::scrollView(*section, "myref_list", Place::fill(0, 0, 0, 420));
  GameObject& content = list->content->gameObject();
  content.getComponent<ui::VerticalLayout>()->spacing = 12;
  // The heading is a child of the list's content, ahead of any friend's row, so it scrolls with
  // them. Code that empties the list must spare it.
  GameObject* header = ui::element(content, "silme", Place::center({904, 60}));
  label(*header, "Text", "Friends who joined with your code", "Kodunla katılan arkadaşların",
        styled(30, true, theme::kTextPrimary, Align::Left), Place::fill());
  // Gives this content a name of its own, because wireReferrals searches the whole scene for
  // "content_myref".
  content.setName("content_myref");
  // Active from the start, matching a list that has no friends in it yet.
  auto* none = ui::text(*section, "myref_yok", say("Henüz kimse yok. İlk arkadaşını davet et!", "No one yet. Invite your first friend!"),
                        styled(32, false, theme::kTextSecondary, Align::Center, true), Place::fill(60, 200, 60, 560));
  p.db->myref_yok = &none->gameObject();

  // The row each referred player gets.
  GameObject* tmpl = p.world->createTemplate("myref_obje");
  p.referralRow = tmpl;
  // The template is a bare object, so its transform and background are added by hand; both must
  // sit on the root itself for each copy to be a complete row.
  tmpl->addComponent<ui::RectTransform>()->centered({904, 110});
  auto* bg = tmpl->addComponent<ui::Image>();
  bg->shape = ui::Image::Shape::RoundedRect;
  bg->cornerRadius = 24;
  bg->color = theme::rgb(0x3A3486);
  asWritten(ui::text(*tmpl, "nickname", "", styled(36, true, theme::kTextPrimary, Align::Left),
                     Place::fill(28, 40, 300, 10)));
  ui::text(*tmpl, "time", "", styled(28, false, theme::kTextSecondary, Align::Left), Place::fill(28, 8, 300, 62));
  ui::text(*tmpl, "userid", "", styled(26, false, Color::clear()), Place::fill())->gameObject().setActive(false);
  icon(*tmpl, "premium", IconKind::Crown, Place::at(Align::Right, {40, 40}, {-150, 0}), theme::kGold)->gameObject().setActive(false);
  auto* mark = ui::image(*tmpl, "online", Place::at(Align::Right, {110, 44}, {-24, 0}), theme::kSurfaceBorder, ui::Image::Shape::Pill);
  ui::text(mark->gameObject(), "aaa", "", styled(26, true, theme::kTextPrimary));
}

}  // namespace

// Must run before wireContest, which looks up by name the objects made here. The canvas, world,
// db, texts, ads and prizes in p must already be set, as they are used without a check; only the
// launcher may be null.
void buildContestPanels(HubParts& p) {
  // The profile first: its field "nickname" is the first object of that name in the scene, before
  // the leaderboard rows' children of the same name.
  profilePanel(p);
  leaderboardPanel(p);
  prizesPanel(p);
  infoPanel(p);
  referralPanel(p);
}

}  // namespace zv::app
