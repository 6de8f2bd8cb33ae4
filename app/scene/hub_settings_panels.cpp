// The stop panel, the settings panel with its links, support mail and account controls, the
// about-us panel and the delete-account question.
#include "app/scene/hub_parts.h"
#include "app/settings/netcheck.h"
#include "app/shell/ayarlar.h"
#include "app/shell/oturum_ac.h"
#include "app/shell/panel_motion.h"
#include "platform/engine/engine.h"
#include "platform/ui/ui.h"

namespace zv::app {

namespace {

using ui::Align;
using ui::Place;
namespace theme = ui::theme;

// Full-screen cover shown in place of the hub while offline. It gets no Canvas of its own here,
// whereas modalPanel puts every panel it builds on kPanelLayer, which is why the settings can open
// above it. There is no close control on it: the pointer handed to the watchdog at the end is what
// lets the cover be shown and hidden from outside.
void stopPanel(HubParts& p) {
  ui::Image* cover = ui::image(*p.canvas, "stop_panel", Place::fill(), theme::rgb(0x120E33));
  cover->gradient = ui::Image::Gradient::Vertical;
  cover->color = theme::rgb(0x241B5C);
  cover->gradientEnd = theme::rgb(0x120E33);
  GameObject& s = cover->gameObject();
  icon(s, "icon", IconKind::WifiOff, Place::center({240, 240}, {0, 260}), theme::kTextSecondary, theme::kError);
  // No text group is passed for these labels, so they take the device language as they are built
  // and `dil` has no hold on them.
  label(s, "title", "No internet connection", "İnternet bağlantısı yok", ui::TextStyle::heading(),
        Place::center({940, 80}, {0, 70}));
  label(s, "body", "Zorvana needs the internet for contests. The hub comes back as soon as you are online.",
        "Zorvana yarışmalar için internete ihtiyaç duyar. Bağlandığın anda merkez geri gelir.",
        styled(36, false, theme::kTextSecondary, Align::Center, true), Place::center({860, 160}, {0, -60}));
  // Nothing named ayarlar_panel exists yet when this button is made; settingsPanel builds it
  // later. The name has to stay the same in both places.
  textButton(s, "stop_settings_bt", "Settings", "Ayarlar", opens(p, "ayarlar_panel"),
             Place::center({420, theme::kSecondaryButtonHeight}, {0, -240}), ui::ButtonStyle::Secondary);
  s.setActive(false);
  p.watchdog->stop_panel = &s;
}

// Builds a column of ten rows from one local helper. Six rows come from a table of launcher
// methods, two open another panel by name, and the account and sign-out rows carry closures of
// their own. The closures copy pointers out of p as they stand now, so whatever they use must be
// filled in before this runs.
void settingsPanel(HubParts& p) {
  Modal m = modalPanel(*p.canvas, "ayarlar_panel", {984, 1640}, "Settings", "Ayarlar", &p.settings);
  GameObject& c = *m.card;
  // Launcher and watchdog share the same root object, so either one sees the panel's current shown
  // or hidden state.
  p.launcher->ayarlar_panel = m.root;
  p.watchdog->ayarlar_panel = m.root;
  // The side insets of 40 leave 984 - 80 = 904, exactly the width given to each row. A change of
  // card width has to be carried over to the rows.
  GameObject* list = ui::element(c, "settings_list", Place::fill(40, 40, 40, 150));
  auto* layout = list->addComponent<ui::VerticalLayout>();
  // Ten rows of 112 with nine gaps of 14 take 1246 of the 1450 left by the insets. An eleventh row
  // still fits at 1372, a twelfth at 1498 does not.
  layout->spacing = 14;
  struct Item {
    const char* name;
    IconKind kind;
    Color color;
    const char* en;
    const char* tr;
    void (ayarlar::*op)();
  };
  const Item items[] = {
      {"destek_bt", IconKind::Mail, theme::kHighlight, "Help and support", "Yardım ve destek", &ayarlar::iletisim_mail},
      {"discord_bt", IconKind::Link, theme::kHighlight, "Community chat", "Topluluk sohbeti", &ayarlar::discord},
      {"instagram_bt", IconKind::Heart, theme::kError, "Our photo page", "Fotoğraf sayfamız", &ayarlar::instagram},
      {"facebook_bt", IconKind::Share, theme::kHighlight, "Our social page", "Sosyal sayfamız", &ayarlar::facebook},
      {"store_bt", IconKind::Star, theme::kGold, "Rate us in the store", "Mağazada puanla", &ayarlar::store},
      {"gizlilik_bt", IconKind::Lock, theme::kTextSecondary, "Privacy policy", "Gizlilik politikası", &ayarlar::PrivacyPolicy},
  };
  // Capturing by reference is fine because the helper is called only while this function runs. The
  // click handler f is different: it outlives the function and must own what it needs.
  auto row = [&](const char* name, IconKind kind, Color color, const char* en, const char* tr, std::function<void()> f,
                 Color text = theme::kTextPrimary) {
    ui::Button* b = ui::button(*list, name, "", std::move(f), Place::center({904, 112}), ui::ButtonStyle::Secondary);
    auto* face = b->gameObject().getComponent<ui::Image>();
    face->shape = ui::Image::Shape::RoundedRect;
    face->cornerRadius = 26;
    face->color = theme::rgb(0x3A3486);
    icon(b->gameObject(), "icon", kind, Place::at(Align::Left, {56, 56}, {32, 0}), color, theme::kSurface);
    // The left inset of 116 clears the icon, which ends at 32 + 56 = 88. Passing the settings
    // group keeps the label English until `dil` switches that group.
    label(b->gameObject(), "Text", en, tr, styled(36, true, text, Align::Left), Place::fill(116, 0, 32, 0), &p.settings);
  };
  for (const Item& it : items) {
    // The method pointer is copied so that the handler doesn't refer to the table, a local array
    // that is gone once the panel is built.
    auto op = it.op;
    row(it.name, it.kind, it.color, it.en, it.tr, [a = p.launcher, op] {
      (a->*op)();
    });
  }
  row("hakkimizda_bt", IconKind::Info, theme::kTextSecondary, "About us", "Hakkımızda", opens(p, "hakkimizda_panel"));
  // The panel and e-mail pointers are copied at this moment. If accountInfoPanel had not run yet,
  // the row would keep whatever the fields held before it.
  row("hesap_bt", IconKind::Person, theme::kHighlight, "Account", "Hesap",
      [account = p.account, panel = p.accountInfo, email = p.accountEmail] { openAccount(*account, panel, email); });
  GameObject* settingsRoot = m.root;
  row("cikis_bt", IconKind::SignOut, theme::kTextSecondary, "Sign out", "Çıkış yap", [account = p.account, settingsRoot] {
    // The next player signs in to the hub itself, not to the settings the last one left open.
    hidePanel(settingsRoot);
    account->SignOut();
  });
  row("hesap_sil_bt", IconKind::Trash, theme::kError, "Delete account", "Hesabı sil", opens(p, "hesap_sil_panel"),
      theme::kError);
}

// The signed-in player's account: the address signed in with, sign-out and deletion. The password
// stays in the protected store; it is never shown.
void accountInfoPanel(HubParts& p) {
  Modal m = modalPanel(*p.canvas, "hesap_panel", {940, 620}, "Your account", "Hesabın", &p.settings);
  GameObject& c = *m.card;
  label(c, "hesap_email_label", "Signed in as", "Giriş yapılan hesap", styled(30, false, theme::kTextSecondary),
        Place::top(44, 60, -160), &p.settings);
  // Starts empty; openAccount writes the address just before the panel is shown.
  p.accountEmail = ui::text(c, "hesap_email", "", styled(40, true, theme::kTextPrimary), Place::top(60, 60, -214));
  GameObject* root = m.root;
  p.accountInfo = root;
  // The handlers hold the root pointer itself rather than p, so hiding the panel doesn't depend on
  // later changes to p.accountInfo.
  ui::Button* out = textButton(c, "hesap_cikis_bt", "Sign out", "Çıkış yap", [account = p.account, root] {
    hidePanel(root);
    account->SignOut();
  }, Place::top(theme::kSecondaryButtonHeight, 120, -330), ui::ButtonStyle::Highlight);
  icon(out->gameObject(), "icon", IconKind::SignOut, Place::at(Align::Left, {56, 56}, {40, 0}), theme::kSurface);
  // The opener is made once, here, and kept inside the handler. The account panel is hidden before
  // the question opens, so cancelling the question doesn't lead back to it.
  ui::Button* del = textButton(c, "hesap_sil_ac_bt", "Delete account", "Hesabı sil", [root, openDelete = opens(p, "hesap_sil_panel")] {
    hidePanel(root);
    openDelete();
  }, Place::top(theme::kSecondaryButtonHeight, 120, -460), ui::ButtonStyle::Secondary);
  // The red has to be set after creation, because textButton takes a style but no face colour.
  del->gameObject().getComponent<ui::Image>()->color = theme::kError;
  icon(del->gameObject(), "icon", IconKind::Trash, Place::at(Align::Left, {56, 56}, {40, 0}), Color::white(), theme::kError);
}

}  // namespace

// Without a signed-in user this goes to the account object's own panel and leaves accountInfo
// alone. Otherwise the address is written anew on each opening, so that after a change of player
// the text doesn't still show the previous one. A null email only skips that text; accountInfo is
// passed on unchecked.
void openAccount(oturum_ac& account, GameObject* accountInfo, ui::Text* email) {
  if (!account.user) {
    account.showAccountPanel();
    return;
  }
  if (email) email->setText(account.user->email);
  showPanel(accountInfo);
}

namespace {

// Shows four role cards in a two by two grid, each a button leading to one profile link. Every
// text here joins the ourteam group, ten in all: the title, the body and two per card.
void aboutPanel(HubParts& p) {
  Modal m = modalPanel(*p.canvas, "hakkimizda_panel", {984, 1300}, "About us", "Hakkımızda", &p.ourteam);
  GameObject& c = *m.card;
  label(c, "body", "Zorvana is made by a small team who love quick games and friendly contests.",
        "Zorvana'yı hızlı oyunları ve dostça yarışmaları seven küçük bir ekip yapıyor.",
        styled(34, false, theme::kTextSecondary, Align::Center, true), Place::top(120, 60, -140), &p.ourteam);
  struct Member {
    const char* role;
    const char* roleTr;
    Color color;
    void (ayarlar::*op)();
  };
  // The order matters: entry i takes grid place i and the object name open_profile_link_(i + 1),
  // so each method's number should match its position.
  const Member members[] = {{"Game design", "Oyun tasarımı", theme::kGold, &ayarlar::open_profile_link_1},
                            {"Development", "Geliştirme", theme::kHighlight, &ayarlar::open_profile_link_2},
                            {"Art and sound", "Çizim ve ses", theme::kError, &ayarlar::open_profile_link_3},
                            {"Community", "Topluluk", theme::kSuccess, &ayarlar::open_profile_link_4}};
  // The bound is written out and must follow the array's size. A third pair of cards would start
  // at -1100 and, being 360 high, run past the 1300 card.
  for (int i = 0; i < 4; ++i) {
    const Member& mem = members[i];
    auto op = mem.op;
    // Even indexes go left and odd ones right, while the integer division picks the row: i = 3
    // gives (226, -700). Cards of 420 by 360 are thus 32 apart sideways and 40 apart vertically.
    const Vec2 pos{i % 2 == 0 ? -226.0f : 226.0f, -300.0f - (i / 2) * 400.0f};
    ui::Button* b = ui::button(c, "open_profile_link_" + std::to_string(i + 1), "", [a = p.launcher, op] {
      (a->*op)();
    }, Place::at(Align::Top, {420, 360}, pos), ui::ButtonStyle::Secondary);
    auto* face = b->gameObject().getComponent<ui::Image>();
    face->shape = ui::Image::Shape::RoundedRect;
    face->cornerRadius = 28;
    face->color = theme::rgb(0x3A3486);
    auto* avatar = ui::image(b->gameObject(), "avatar", Place::at(Align::Top, {150, 150}, {0, -40}), mem.color,
                             ui::Image::Shape::Circle);
    icon(avatar->gameObject(), "icon", IconKind::Person, Place::fill(30), Color::white());
    label(b->gameObject(), "role", mem.role, mem.roleTr, styled(34, true, theme::kTextPrimary), Place::bottom(50, 16, 90),
          &p.ourteam);
    label(b->gameObject(), "link", "Profile page", "Profil sayfası", styled(28, false, theme::kHighlight),
          Place::bottom(40, 16, 40), &p.ourteam);
  }
}

// The last step before an account is deleted. Only the Delete button reaches hesabisil; Cancel and
// the close control do nothing but hide the panel.
void deleteQuestion(HubParts& p) {
  Modal m = modalPanel(*p.canvas, "hesap_sil_panel", {900, 640}, "Delete your account?", "Hesabın silinsin mi?", &p.settings);
  GameObject& c = *m.card;
  label(c, "body", "Your sign-in is removed for good. This cannot be undone.",
        "Girişin kalıcı olarak silinir. Bu geri alınamaz.", styled(34, false, theme::kTextSecondary, Align::Center, true),
        Place::fill(60, 240, 60, 150), &p.settings);
  GameObject* root = m.root;
  // The question is hidden before hesabisil is called, so it doesn't stay up whatever the outcome
  // of the deletion.
  ui::Button* yes = textButton(c, "hesap_sil_onay_bt", "Delete", "Sil", [account = p.account, root] {
    hidePanel(root);
    account->hesabisil();
  }, Place::at(Align::Bottom, {360, theme::kSecondaryButtonHeight}, {-200, 60}), ui::ButtonStyle::Secondary);
  yes->gameObject().getComponent<ui::Image>()->color = theme::kError;
  // Centres 400 apart with buttons 360 wide leave a gap of 40 between Cancel and Delete.
  textButton(c, "hesap_sil_vazgec_bt", "Cancel", "Vazgeç", [root] { hidePanel(root); },
             Place::at(Align::Bottom, {360, theme::kSecondaryButtonHeight}, {200, 60}), ui::ButtonStyle::Highlight);
}

}  // namespace

// Needs canvas, launcher, watchdog and account already set in p, since the builders dereference
// them or copy them into handlers. In return it fills p.accountInfo and p.accountEmail, hands the
// panel roots to launcher and watchdog, and adds texts to the settings and ourteam groups.
void buildSettingsPanels(HubParts& p) {
  // The stop panel lies under the settings panel: the settings stay usable without internet.
  stopPanel(p);
  // The account view first: the settings panel's Account row opens it.
  accountInfoPanel(p);
  settingsPanel(p);
  aboutPanel(p);
  deleteQuestion(p);
}

}  // namespace zv::app
