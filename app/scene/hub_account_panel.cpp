// The account panel (`Profile_panel`): the first screen of a new player. Its sign-in card holds
// the two fields, the registration and sign-in buttons, the link that switches between the two
// modes by hand and the password reset. Then the update-required panel, the loading overlays and
// the two toasts, which lie over everything.
#include "app/scene/hub_parts.h"
#include "app/shell/ayarlar.h"
#include "app/shell/databasee.h"
#include "app/shell/loading_overlay.h"
#include "app/shell/oturum_ac.h"
#include "app/shell/panel_motion.h"
#include "platform/engine/engine.h"
#include "platform/ui/ui.h"

namespace zv::app {

namespace {

using ui::Align;
using ui::Place;
namespace theme = ui::theme;

// Shows each mode's link while its mode is on: the registration mode offers "I have an account",
// the sign-in mode "Create an account". Follows the buttons, whoever switched them.
class ModeLinks : public Component {
 public:
  // The registration button; its own active flag is what tells the mode. While it is null, update
  // leaves both links alone.
  GameObject* signup = nullptr;
  GameObject* toLogin = nullptr;
  GameObject* toSignup = nullptr;
  // Polled each frame, so the links stay right without the code that swaps the buttons having to
  // know about them.
  void update() override {
    if (!signup) return;
    const bool registering = signup->activeSelf();
    if (toLogin) toLogin->setActive(registering);
    if (toSignup) toSignup->setActive(!registering);
  }
};

// Lays eight emblem discs in a zigzag: x runs from -420 to 420 in steps of 120, and those with an
// odd index hang 30 lower. Index 3, for example, sits at (-60, -30). The loop's 8 must equal the
// number of kinds, since it indexes that array.
void emblemRing(GameObject& parent) {
  const IconKind kinds[] = {IconKind::GameStack, IconKind::GameSpinBreakout, IconKind::GameHexa, IconKind::GameBlockPuzzle,
                            IconKind::GameRoundBall, IconKind::GameMergeChain, IconKind::Game720, IconKind::GameShootyClocks};
  for (int i = 0; i < 8; ++i) {
    const float x = -420.0f + i * 120.0f;
    const float y = (i % 2 == 0) ? 0.0f : -30.0f;
    auto* disc = ui::image(parent, "logo_disc_" + std::to_string(i), Place::center({110, 110}, {x, y}),
                           Color{1, 1, 1, 0.08f}, ui::Image::Shape::Circle);
    icon(disc->gameObject(), "emblem", kinds[i], Place::fill(12), Color::white());
  }
}

// Builds the sign-in screen and hands its parts to the account component, which the buttons call
// back. Handlers copy the component pointer rather than refer to p, so they do not depend on
// HubParts staying alive, only on the component.
void accountPanel(HubParts& p) {
  auto& acc = *p.account;
  ui::Image* screen = ui::image(*p.canvas, "Profile_panel", Place::fill(), theme::rgb(0x241B5C));
  screen->gradient = ui::Image::Gradient::Vertical;
  screen->gradientEnd = theme::rgb(0x120E33);
  screen->gameObject().addComponent<ui::CanvasGroup>();
  // A layer like the panels': shown again (a sign-out from the settings panel), it covers them.
  screen->gameObject().addComponent<ui::Canvas>()->sortOrder = kPanelLayer;
  GameObject& s = screen->gameObject();
  acc.Profile_panel = &s;

  GameObject* logo = ui::element(s, "logo", Place::at(Align::Top, {1080, 160}, {0, -150}));
  emblemRing(*logo);
  ui::text(s, "logo_title", "Zorvana", styled(110, true, theme::kTextPrimary), Place::top(130, 48, -330));
  label(s, "tagline", "Play, compete, win game codes", "Oyna, yarış, oyun kodu kazan",
        styled(38, false, theme::kGold), Place::top(60, 48, -460));

  ui::Image* cardImage = ui::panel(s, "login_kart", Place::at(Align::Top, {936, 940}, {0, -570}));
  cardImage->gradient = ui::Image::Gradient::Vertical;
  cardImage->gradientEnd = theme::rgb(0x26215F);
  GameObject& card = cardImage->gameObject();
  acc.login_kart = &card;
  label(card, "title", "Your account", "Hesabın", ui::TextStyle::heading(), Place::top(80, 40, -40));
  label(card, "subtitle", "Sign up with your e-mail to join the contests", "Yarışmalara katılmak için e-postanla üye ol",
        styled(30, false, theme::kTextSecondary), Place::top(44, 40, -120));

  label(card, "email_label", "E-mail", "E-posta", styled(28, true, theme::kTextSecondary, Align::Left),
        Place::top(40, 60, -196));
  // The rows are stacked by hand: a 40-high label at 196 ends at 236 and its field starts at 240;
  // the password pair repeats this 176 lower. Moving one row means moving those below it.
  acc.email_ = ui::inputField(card, "email_", "name@example.com", Place::top(112, 48, -240));
  label(card, "password_label", "Password", "Şifre", styled(28, true, theme::kTextSecondary, Align::Left),
        Place::top(40, 60, -372));
  acc.password_ = ui::inputField(card, "password_", "••••••", Place::top(112, 48, -416),
                                 ui::InputField::ContentType::Password);
  // Bounds on what a player can type: an address never exceeds 254 characters, and no password
  // needs more than 128.
  acc.email_->characterLimit = ui::InputField::kEmailAddressLimit;
  acc.password_->characterLimit = 128;

  // Sign-up and sign-in share one place, as do the two mode links below, so only one of each pair
  // should be active at a time.
  ui::Button* signup = textButton(card, "signup_bt", "Sign up", "Üye ol", [a = p.account] {
    a->kaydol_email();
  }, Place::top(theme::kPrimaryButtonHeight, 48, -572));
  ui::Button* login = textButton(card, "login_bt", "Sign in", "Giriş yap", [a = p.account] {
    a->butonla_giris();
  }, Place::top(theme::kPrimaryButtonHeight, 48, -572));
  acc.signup_bt = &signup->gameObject();
  acc.login_bt = &login->gameObject();

  ui::Button* toLogin = textButton(card, "giris_modu_bt", "I have an account: sign in", "Hesabım var: giriş yap", [a = p.account] {
    a->giris_modu();
  }, Place::top(80, 48, -720), ui::ButtonStyle::Plain);
  ui::Button* toSignup = textButton(card, "kayit_modu_bt", "New here? Create an account", "Yeni misin? Hesap oluştur", [a = p.account] {
    a->kayit_modu();
  }, Place::top(80, 48, -720), ui::ButtonStyle::Plain);
  textButton(card, "sifre_sifirla_bt", "Forgot your password?", "Şifreni mi unuttun?", [a = p.account] {
    a->email_sifre_sifirla();
  }, Place::top(72, 48, -810), ui::ButtonStyle::Plain);
  // Sits on the card, which it never switches, and not on a link that it turns off itself.
  auto* links = card.addComponent<ModeLinks>();
  links->signup = &signup->gameObject();
  links->toLogin = &toLogin->gameObject();
  links->toSignup = &toSignup->gameObject();
  // Starts as the registration mode would leave it, before the first update runs.
  toSignup->gameObject().setActive(false);

  textButton(s, "login_destek_bt", "Need help? Write to us", "Yardım mı lazım? Bize yaz", [a = p.launcher] {
    a->iletisim_mail();
  }, Place::bottom(80, 200, 80), ui::ButtonStyle::Plain);

  // Closing goes through the account component instead of hiding the panel directly, so the
  // decision stays with that component.
  ui::Button* close = ui::button(s, "profile_close_obje", "", [a = p.account] {
    a->closeAccountPanel();
  }, Place::at(Align::TopRight, {theme::kHomeButtonSize, theme::kHomeButtonSize}, {-theme::kSafeMargin, -theme::kSafeMargin}),
                                 ui::ButtonStyle::Round);
  ui::text(close->gameObject(), "x", "×", ui::TextStyle{64, true, ui::theme::kTextSecondary});
  acc.profile_close_obje = &close->gameObject();
  // The launcher gets the same field object as the account component, not a copy.
  p.launcher->email_field = acc.email_;
  s.setActive(false);
}

// Builds the update notice. The one control added here leads to the store, and the root goes to
// the database component, so that it can show the panel when an update is needed.
void updatePanel(HubParts& p) {
  Modal m = modalPanel(*p.canvas, "update_panel", {900, 900}, "Update required", "Güncelleme gerekli", nullptr, false);
  GameObject& c = *m.card;
  p.db->update_panel = m.root;
  m.root->getComponent<ui::Image>()->color = theme::rgb(0x0B0826, 0.92f);
  icon(c, "icon", IconKind::Gift, Place::at(Align::Top, {180, 180}, {0, -160}), theme::kHighlight, theme::kGold);
  label(c, "body", "A new version of Zorvana is out. Update it to keep playing in the contests.",
        "Zorvana'nın yeni sürümü çıktı. Yarışmalarda oynamaya devam etmek için güncelle.",
        styled(36, false, theme::kTextSecondary, Align::Center, true), Place::fill(60, 220, 60, 380));
  textButton(c, "update_bt", "Update now", "Şimdi güncelle", [a = p.launcher] {
    a->store();
  }, Place::bottom(theme::kPrimaryButtonHeight, 120, 60));
}

// Builds a full-screen wait screen and returns its root, inactive; the caller hands the pointer to
// whoever switches it. The caption is a child of the ring, so hiding the spinner object hides the
// words with it.
GameObject* loadingOverlay(HubParts& p, const std::string& name, std::string_view en, std::string_view tr) {
  ui::Image* dim = ui::modal(*p.canvas, name);
  dim->color = theme::rgb(0x0B0826, 0.72f);
  GameObject& o = dim->gameObject();
  auto* ring = ui::element(o, "spinner", Place::center({150, 150}, {0, 40}))->addComponent<SpinnerRing>();
  ring->color = theme::kGold;
  label(ring->gameObject(), "caption", en, tr, styled(34, true, theme::kTextPrimary), Place::center({700, 50}, {0, -140}));
  o.addComponent<ui::Canvas>()->sortOrder = kLoadingLayer;
  auto* overlay = o.addComponent<LoadingOverlay>();
  overlay->spinner = &ring->gameObject();
  o.setActive(false);
  return &o;
}

// Builds one toast and wires it to the presenter. The layer object stays active and only the pill
// is switched, so the presenter's panel pointer is the pill, not the layer.
void toast(GameObject& parent, const std::string& panelName, const std::string& textName, ToastPresenter& presenter) {
  GameObject* layer = ui::element(parent, panelName + "_layer", Place::fill());
  layer->addComponent<ui::Canvas>()->sortOrder = kToastLayer;
  ui::Image* pill = ui::image(*layer, panelName, Place::at(Align::Bottom, {940, 120}, {0, 230}), theme::rgb(0x1C1650, 0.96f),
                              ui::Image::Shape::Pill);
  pill->outlineColor = theme::kHighlight.withAlpha(0.7f);
  pill->outlineWidth = theme::kBorderWidth;
  // Taps pass through the toast to the controls under it; the group does this for the text as
  // well.
  pill->raycastTarget = false;
  pill->gameObject().addComponent<ui::CanvasGroup>()->blocksRaycasts = false;
  ui::Text* t = ui::text(pill->gameObject(), textName, "", styled(36, true, theme::kTextPrimary, Align::Center, true),
                         Place::fill(48, 8, 48, 8));
  t->bestFit = true;
  pill->gameObject().setActive(false);
  presenter.panel = &pill->gameObject();
  presenter.text = t;
}

}  // namespace

// Canvas, account, database and launcher must be set in p beforehand; they are dereferenced
// without a check.
void buildAccountPanel(HubParts& p) {
  accountPanel(p);
  // Over the account panel: a manual sign-in that meets the gate leaves that panel up.
  updatePanel(p);
}

// Needs the launcher, account and database components in place. The account and database
// components share one waiting overlay, so when either hides it, it is gone for both; each has its
// own toast, though both toasts lie in the same spot.
void buildOverlays(HubParts& p) {
  p.launcher->uploading = loadingOverlay(p, "uploading", "Loading the game…", "Oyun yükleniyor…");
  GameObject* loading = loadingOverlay(p, "yukleniyor", "One moment…", "Bir saniye…");
  p.account->yukleniyor = loading;
  p.db->loading_panel = loading;
  toast(*p.canvas, "toast_panel", "toast_text", p.db->toast);
  toast(*p.canvas, "login_toast_panel", "login_toast_text", p.account->toast);
}

}  // namespace zv::app
