/*
 * Runs the player's account from the two input fields to the backend's auth service and back to
 * the panel. Registration, the sign-in button and the automatic start all end in giris_yap_email,
 * which reads the fields, so these must be filled before it is called. Its success goes to
 * signedIn, which stores the credentials and passes the user id to databasee; its failure brings
 * the panel back with a toast. `user` says whether somebody is signed in and decides whether the
 * panel may be closed.
 */
#include "app/shell/oturum_ac.h"

#include "app/settings/bilingual.h"
#include "app/shell/auth_messages.h"
#include "app/shell/calls_in_flight.h"
#include "app/shell/databasee.h"
#include "app/shell/hub_backend.h"
#include "app/shell/panel_motion.h"
#include "platform/backend/backend.h"
#include "platform/engine/engine.h"
#include "platform/system/system.h"
#include "platform/ui/ui.h"

namespace zv::app {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

void setActive(GameObject* o, bool on) {
  if (o) o->setActive(on);
}

// Null when no store is installed, so each caller tests it first.
sys::CredentialStore* credentialStore() { return sys::SystemServices::instance().credentials.get(); }

}  // namespace

std::string oturum_ac::emailText() const { return email_ ? email_->text() : std::string(); }
std::string oturum_ac::passwordText() const { return password_ ? password_->text() : std::string(); }

void oturum_ac::awake() {
  setActive(profile_close_obje, false);
  setActive(login_bt, false);
  setActive(signup_bt, true);
  if (email_) email_->onValueChanged.subscribe(guard_.wrap([this](const std::string&) { email_check(); }));

  // The device's backend was found damaged at this start and began afresh: the stored account
  // lived in the old one, so the player signs up or in again, told why.
  if (backend::claimBackendResetNotice()) {
    log::warn(backend::backendResetNotice());
    if (auto* store = credentialStore()) store->clear();
    // Shown without the entrance motion, and the return below skips the automatic sign-in, as the
    // account it would use is gone.
    showAccountPanel(false);
    bildirim(say("Bu cihazdaki oyun verileri bozulmuştu ve okunamadı; bozuk dosyalar bir kenara ayrıldı. "
                 "Lütfen yeniden üye ol ya da giriş yap.",
                 "The game data on this device was damaged and could not be read; the damaged files were kept "
                 "aside. Please sign up or sign in again."));
    return;
  }
  std::optional<sys::Credentials> stored;
  if (auto* store = credentialStore()) stored = store->load();
  // Signing in without the player needs both stored values and a backend; if one is missing, the
  // panel opens instead.
  if (stored && !stored->email.empty() && !stored->password.empty() && backendReady()) {
    if (email_) email_->setText(stored->email);
    if (password_) password_->setText(stored->password);
    // Reads the address and password back from the fields just filled.
    giris_yap_email();
  } else {
    showAccountPanel(false);
  }
}

void oturum_ac::showAccountPanel(bool animated) {
  if (animated) showPanel(Profile_panel);
  else if (Profile_panel) Profile_panel->setActive(true);
  setActive(login_kart, true);
  // Nobody signed in: the panel is the only way on, the hub behind it has no player to serve.
  if (!user) setActive(profile_close_obje, false);
}

void oturum_ac::closeAccountPanel() {
  if (!user) return;
  hidePanel(Profile_panel);
}

void oturum_ac::giris_modu() {
  setActive(login_bt, true);
  setActive(signup_bt, false);
}

void oturum_ac::kayit_modu() {
  setActive(login_bt, false);
  setActive(signup_bt, true);
}

void oturum_ac::email_check() {
  if (!email_) return;
  std::string text = email_->text();
  std::erase_if(text, isBlank);
  // Written only when a blank was removed, and without notifying: this method is itself subscribed
  // to the field's changes and would be called again by its own edit.
  if (text != email_->text()) email_->setTextWithoutNotify(text);
}

void oturum_ac::bildirim(const std::string& message) { toast.show(*this, message); }
void oturum_ac::debug_kapat() { toast.hide(); }
void oturum_ac::islem_yapilamadi() { bildirim(operationFailedText()); }

void oturum_ac::overlay(bool shown) { setShown(yukleniyor, shown); }

void oturum_ac::centreAdvert(bool shown) {
  // Calling an empty std::function throws, so the link is tested as well as db.
  if (db && db->links.centreAdvert) db->links.centreAdvert(shown);
}

// --- registration ---

void oturum_ac::kaydol_email() {
  if (!backendReady()) return islem_yapilamadi();
  overlay(true);
  centreAdvert(true);
  // As typed: the auth service judges the address and the password.
  tracked(hubAuth().createUser(emailText(), passwordText())).then(guard_.wrap([this](const backend::Completion<backend::User>& c) {
    overlay(false);
    if (c.isCanceled()) {
      islem_yapilamadi();
      centreAdvert(false);
      return;
    }
    if (c.isFaulted()) {
      centreAdvert(false);
      log::error(c.error());
      bildirim(registrationErrorToast(c.error(), deviceIsTurkish()));
      // The address already has an account, so the panel turns to sign-in with both fields still
      // filled.
      if (isEmailInUse(c.error())) giris_modu();
      return;
    }
    // The new account is signed in at once with the same fields. The mode changes first, so if
    // that sign-in fails the player already faces the sign-in form.
    giris_modu();
    auto& prefs = PrefsStore::instance();
    // Both values are written before the sign-in starts, so whatever runs after it finds them in
    // place.
    prefs.setInt("first_login", 1);
    prefs.setInt("reinstall", 0);
    giris_yap_email();
  }));
}

// --- sign-in ---

void oturum_ac::butonla_giris() {
  // The automatic sign-in and the one after registration skip this step by calling giris_yap_email
  // directly; registration thus keeps "reinstall" at 0.
  PrefsStore::instance().setInt("reinstall", 1);
  giris_yap_email();
}

void oturum_ac::giris_yap_email() {
  const std::string email = emailText();
  const std::string password = passwordText();
  if (email.empty() || password.empty()) {
    bildirim(say("Boşlukları doldurun", "Fill in the blanks"));
    return;
  }
  if (!backendReady()) return islem_yapilamadi();
  overlay(true);
  centreAdvert(true);
  tracked(hubAuth().signIn(email, password)).then(guard_.wrap([this](const backend::Completion<backend::User>& c) {
    // Success returns before the overlay and the advert are taken down: they stay up while
    // signedIn goes on to load the player through databasee.
    if (c.isCompleted()) {
      signedIn(c.value());
      return;
    }
    overlay(false);
    centreAdvert(false);
    showAccountPanel();
    if (c.isCanceled()) {
      islem_yapilamadi();
      return;
    }
    log::error("SignInWithCredentialAsync encountered an error: " + c.error());
    bildirim(signInErrorToast(c.error(), deviceIsTurkish()));
  }));
}

void oturum_ac::signedIn(const backend::User& signedInUser) {
  user = signedInUser;
  // Subscribed at the first sign-in only; a second subscription would log each change twice.
  // `last` remembers the user id, because a sign-out arrives with no user to name.
  if (!stateChanged_.active()) {
    stateChanged_ = hubAuth().stateChanged().scoped([last = std::make_shared<std::string>(signedInUser.userId)](
                                                        const std::optional<backend::User>& now) {
      if (now) {
        *last = now->userId;
        log::info("Signed in " + now->userId);
      } else {
        log::info("Signed out " + *last);
      }
    });
  }
  // Must come before the password field is emptied below, since both values are read from the
  // fields.
  if (auto* store = credentialStore()) store->store(emailText(), passwordText());
  // The password lives in the protected store only; the panel shown again later (a sign-out)
  // must not offer it to whoever holds the phone.
  if (password_) password_->setTextWithoutNotify("");
  if (db) {
    // The id is set first, so it is in place when intcagir_database runs.
    db->user_id = signedInUser.userId;
    db->intcagir_database();
  }
}

// --- password reset ---

void oturum_ac::email_sifre_sifirla() {
  const std::string email = emailText();
  if (email.empty()) {
    bildirim(say("Sıfırlamak istediğiniz e-postayı girmelisiniz", "You must enter the email you want to reset"));
    return;
  }
  if (!backendReady()) return islem_yapilamadi();
  overlay(true);
  tracked(hubAuth().sendPasswordResetEmail(email)).then(guard_.wrap([this](const backend::Completion<void>& c) {
    overlay(false);
    if (c.isCanceled()) {
      islem_yapilamadi();
      log::error("SendPasswordResetEmailAsync was canceled.");
      return;
    }
    if (c.isFaulted()) {
      islem_yapilamadi();
      log::error("SendPasswordResetEmailAsync encountered an error: " + c.error());
      return;
    }
    bildirim(say("Parola sıfırlama e-postası başarıyla gönderildi", "Password reset email sent successfully"));
  }));
}

// --- deletions and sign-out ---

void oturum_ac::auth_deleted() {
  if (!backendReady() || !hubAuth().currentUser()) return;
  tracked(hubAuth().deleteCurrentUser()).then(guard_.wrap([this](const backend::Completion<void>& c) {
    // Takes down an overlay that was already up; this method raises none itself.
    overlay(false);
    if (c.isCanceled()) log::error("DeleteAsync was canceled.");
    else if (c.isFaulted()) log::error("DeleteAsync encountered an error: " + c.error());
    else bildirim(say("Kullanıcı silindi", "User deleted"));
  }));
}

void oturum_ac::hesabisil() {
  if (!backendReady() || !hubAuth().currentUser()) {
    log::info("Sign-in before deleting user.");
    return;
  }
  log::info("Attempting to delete user " + hubAuth().currentUser()->userId + "...");
  // Not wrapped with guard_: the callback touches no member, so it can run after the hub scene is
  // gone and still clear the stored credentials.
  tracked(hubAuth().deleteCurrentUser()).then([](const backend::Completion<void>& c) {
    if (c.isCanceled()) {
      log::error("Delete user canceled.");
      return;
    }
    if (c.isFaulted()) {
      log::error("Delete user encounted an error.");
      log::error("AuthError." + authErrorName(c.error()) + ": " + c.error());
      return;
    }
    log::info("Delete user completed");
    // The account is gone: keeping its password for an automatic sign-in would only fail.
    if (auto* store = credentialStore()) store->clear();
  });
}

void oturum_ac::SignOut() {
  log::info("Signing out.");
  if (backendReady()) hubAuth().signOut();
  // Reset before showAccountPanel, which hides the close control only when there is no user.
  user.reset();
  if (db) db->signedOut();
  // Signed out means signed out at the next start too, and the player sees where they stand.
  if (auto* store = credentialStore()) store->clear();
  showAccountPanel();
  giris_modu();
}

}  // namespace zv::app
