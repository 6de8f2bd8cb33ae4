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

class oturum_ac : public Component {
 public:
  std::optional<backend::User> user;

  ui::InputField* email_ = nullptr;
  ui::InputField* password_ = nullptr;
  GameObject* Profile_panel = nullptr;
  GameObject* login_kart = nullptr;
  GameObject* profile_close_obje = nullptr;
  GameObject* login_bt = nullptr;
  GameObject* signup_bt = nullptr;
  GameObject* yukleniyor = nullptr;
  ToastPresenter toast{ToastPresenter::WhileShowing::Replace};

  // --- operations bound to the account panel ---
  void email_check();
  void kaydol_email();
  void butonla_giris();
  void giris_yap_email();
  void email_sifre_sifirla();
  void hesabisil();  // `hesabısil`
  void SignOut();
  void auth_deleted();
  void bildirim(const std::string& message);
  void debug_kapat();
  void islem_yapilamadi();
  // Switching modes by hand (the panel's "I have an account" / "Create an account" links).
  void giris_modu();
  void kayit_modu();

  // Used by the start-up when it sends the player back to the account panel.
  void showAccountPanel(bool animated = true);
  void showRegistrationMode() { kayit_modu(); }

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
