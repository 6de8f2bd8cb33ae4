// `oturum_ac`, on the hub's "firebase" object: the account panel. Registration, sign-in, the
// automatic sign-in from the protected credential store at start, the password-reset mail, the two
// account deletions and sign-out. A successful sign-in hands the player's id to `databasee`.
#pragma once

#include <optional>
#include <string>

#include "app/shell/life_guard.h"
#include "app/shell/toast_presenter.h"
#include "platform/backend/backend.h"
#include "platform/engine/engine.h"

namespace zv::ui {
class InputField;
}

namespace zv::app {

class databasee;

class oturum_ac : public Component {
 public:
  databasee* db = nullptr;  // handed over when the scene is built

  std::optional<backend::User> user;

  ui::InputField* email_ = nullptr;
  ui::InputField* password_ = nullptr;
  GameObject* Profile_panel = nullptr;       // the account panel (sign-in and registration)
  GameObject* login_kart = nullptr;          // its card with the two fields
  GameObject* profile_close_obje = nullptr;  // its close control, for a signed-in player
  GameObject* login_bt = nullptr;
  GameObject* signup_bt = nullptr;
  GameObject* yukleniyor = nullptr;          // the loading overlay
  ToastPresenter toast{ToastPresenter::WhileShowing::Replace};

  // --- operations bound to the account panel ---
  void email_check();          // on every edit of the address: removes its blanks
  void kaydol_email();         // registers with the two fields
  void butonla_giris();        // the sign-in button: "reinstall" = 1, then signs in
  void giris_yap_email();      // signs in with the two fields
  void email_sifre_sifirla();  // sends the password-reset mail
  void hesabisil();            // `hesabısil`: deletes the signed-in auth account (settings)
  void SignOut();
  void auth_deleted();         // deletes the auth account whose record is missing
  void bildirim(const std::string& message);  // the panel's own toast (replaces the one showing)
  void debug_kapat();                          // hides it
  void islem_yapilamadi();                     // the generic failure toast
  // Switching modes by hand (the panel's "I have an account" / "Create an account" links).
  void giris_modu();
  void kayit_modu();

  // Used by the start-up when it sends the player back to the account panel.
  void showAccountPanel(bool animated = true);
  void showRegistrationMode() { kayit_modu(); }
  // The close control: only a signed-in player may leave the panel for the hub.
  void closeAccountPanel();

  // At once when the scene is built: the first frame already shows the account panel or signs in.
  void awake() override;

  static void registerOperations();

 private:
  void overlay(bool shown);
  void centreAdvert(bool shown);
  void signedIn(const backend::User& signedInUser);
  std::string emailText() const;
  std::string passwordText() const;

  Subscription stateChanged_;
  LifeGuard guard_;
};

}  // namespace zv::app
