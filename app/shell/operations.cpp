// The shell's operations in the registry, under the names the hub's controls are bound to.
#include "app/shell/ayarlar.h"
#include "app/shell/bildirim.h"
#include "app/shell/databasee.h"
#include "app/shell/oturum_ac.h"
#include "platform/engine/engine.h"

namespace zv::app {

// Binds operation names to member functions of four component types, so that a control can reach
// them by text. Each registerOperations adds its entries under its own type's name, which keeps
// equal operation names apart: databasee and oturum_ac both have a bildirim. The strings are what
// the controls are bound to, so a method can be renamed freely as long as its string stays, while
// a changed string cuts off the controls that use it.
void databasee::registerOperations() {
  using D = databasee;
  Operations::add("databasee", "bildirim", &D::bildirim);
  Operations::add("databasee", "debug_kapat", &D::debug_kapat);
  Operations::add("databasee", "intcagir_database", &D::intcagir_database);
  Operations::add("databasee", "InitializeFirebase", &D::InitializeFirebase);
  Operations::add("databasee", "version", &D::version);
  Operations::add("databasee", "my_data", &D::my_data);
  Operations::add("databasee", "online_yap_game", &D::online_yap_game);
  Operations::add("databasee", "gecen_zaman", &D::gecen_zaman);
  Operations::add("databasee", "timestamp_to_time", &D::timestamp_to_time);
  // Two spellings, with and without the dotless ı, lead to the same method, so a control bound to
  // either one works.
  Operations::add("databasee", "puanları_guncelle", &D::puanlari_guncelle);
  Operations::add("databasee", "puanlari_guncelle", &D::puanlari_guncelle);
  Operations::add("databasee", "coin_updated_firebase", &D::coin_updated_firebase);
  Operations::add("databasee", "premium_oyuna_gir", &D::premium_oyuna_gir);
  Operations::add("databasee", "doit", &D::doit);
  Operations::add("databasee", "token_fcm", &D::token_fcm);
}

void oturum_ac::registerOperations() {
  using O = oturum_ac;
  Operations::add("oturum_ac", "email_check", &O::email_check);
  Operations::add("oturum_ac", "kaydol_email", &O::kaydol_email);
  Operations::add("oturum_ac", "butonla_giris", &O::butonla_giris);
  Operations::add("oturum_ac", "giris_yap_email", &O::giris_yap_email);
  Operations::add("oturum_ac", "email_sifre_sifirla", &O::email_sifre_sifirla);
  // As with puanlari_guncelle, both spellings reach one method; dropping either would break the
  // controls bound to it.
  Operations::add("oturum_ac", "hesabısil", &O::hesabisil);
  Operations::add("oturum_ac", "hesabisil", &O::hesabisil);
  Operations::add("oturum_ac", "SignOut", &O::SignOut);
  Operations::add("oturum_ac", "auth_deleted", &O::auth_deleted);
  Operations::add("oturum_ac", "bildirim", &O::bildirim);
  Operations::add("oturum_ac", "debug_kapat", &O::debug_kapat);
  Operations::add("oturum_ac", "islem_yapilamadi", &O::islem_yapilamadi);
  Operations::add("oturum_ac", "giris_modu", &O::giris_modu);
  Operations::add("oturum_ac", "kayit_modu", &O::kayit_modu);
}

void ayarlar::registerOperations() {
  using A = ayarlar;
  // Each game in the catalog gets one launch operation, named by its launchOperation, so a game
  // added to the table needs no line here.
  for (const auto& game : catalog::kGames) {
    const std::string_view key = game.key;
    // The key is captured by value, so the lambda does not depend on the loop variable; the
    // characters it views belong to the constant table and outlive the registration. The empty
    // result means that a launch hands nothing back.
    Operations::add<A>("ayarlar", std::string(game.launchOperation), [key](A& a, const OperationArgs&) -> OperationResult {
      a.launch(key);
      return std::nullopt;
    });
  }
  Operations::add("ayarlar", "goto_menu", &A::goto_menu);
  Operations::add("ayarlar", "menuu", &A::menuu);
  Operations::add("ayarlar", "online_user", &A::online_user);
  Operations::add("ayarlar", "odul_nedir", &A::odul_nedir);
  Operations::add("ayarlar", "odul_100coin", &A::odul_100coin);
  Operations::add("ayarlar", "odul_steam", &A::odul_steam);
  Operations::add("ayarlar", "premium_info", &A::premium_info);
  Operations::add("ayarlar", "score_info", &A::score_info);
  Operations::add("ayarlar", "discord", &A::discord);
  Operations::add("ayarlar", "instagram", &A::instagram);
  Operations::add("ayarlar", "facebook", &A::facebook);
  Operations::add("ayarlar", "store", &A::store);
  Operations::add("ayarlar", "PrivacyPolicy", &A::PrivacyPolicy);
  Operations::add("ayarlar", "open_profile_link_1", &A::open_profile_link_1);
  Operations::add("ayarlar", "open_profile_link_2", &A::open_profile_link_2);
  Operations::add("ayarlar", "open_profile_link_3", &A::open_profile_link_3);
  Operations::add("ayarlar", "open_profile_link_4", &A::open_profile_link_4);
  Operations::add("ayarlar", "iletisim_mail", &A::iletisim_mail);
  Operations::add("ayarlar", "market_ac", &A::market_ac);
}

// Here bildirim is a component type with operations of its own, not one of the toast methods of
// that name registered above.
void bildirim::registerOperations() {
  Operations::add("bildirim", "InitializeFirebase", &bildirim::InitializeFirebase);
  Operations::add("bildirim", "Subscribe", &bildirim::Subscribe);
  Operations::add("bildirim", "UnSubscribe", &bildirim::UnSubscribe);
}

}  // namespace zv::app
