// One hub visit, two players: signing out and in as somebody else must leave nothing of the first
// player behind (coins, the way into the hub, the password), end to end through the automation
// driver.
#include <gtest/gtest.h>

#include "tests/app/e2e/hub_session.h"

namespace zv::testing {
namespace {

using nlohmann::json;

void closeDailyReward(HubSession& hub) {
  hub.closeDailyReward();
  hub.advance(0.3);
}

int walletCoins(HubSession& hub) {
  return hub.must({{"cmd", "call"}, {"path", "ayarlar"}, {"component", "coin_wallet"}, {"method", "get_coin"},
                   {"args", json::array()}})
      .value("result", -1);
}

std::string otherUser(HubSession& hub, const std::string& known) {
  const json users = hub.db("/users");
  for (auto& [id, rec] : users.items())
    if (id != known) return id;
  return {};
}

void signOutFromSettings(HubSession& hub) {
  hub.waitFor([&] { return !hub.active("//yukleniyor") && !hub.active("//gunluk_odul_panel"); }, 2);
  hub.click("//ayarlar_bt");
  hub.advance(0.3);
  hub.click("//cikis_bt");
  hub.advance(0.3);
}

TEST(HubAccountSwitch, TheNextPlayerStartsFromTheirOwnRecordsCoins) {
  HubSession hub;
  const std::string first = hub.registerAccount("first@example.com");
  ASSERT_TRUE(hub.waitFor([&] { return hub.active("//gunluk_odul_panel"); }, 2));
  hub.click("//odulu_al_bt");
  ASSERT_TRUE(hub.waitFor([&] { return hub.db("/users/" + first + "/coin") == 250; }, 3));
  ASSERT_EQ(walletCoins(hub), 250);

  signOutFromSettings(hub);
  ASSERT_TRUE(hub.active("//Profile_panel"));
  EXPECT_EQ(walletCoins(hub), 0) << "a sign-out empties the wallet";
  hub.advance(0.5);
  EXPECT_EQ(hub.text("//coin_text"), "0");
  // The first player's record no longer reaches the hub.
  hub.setDb("/users/" + first + "/coin", 900);
  hub.advance(0.5);
  EXPECT_EQ(walletCoins(hub), 0);

  // A new player: no coin in the record, so nothing to spend.
  hub.click("//kayit_modu_bt");
  hub.submitAccount("second@example.com", "secret2", "signup_bt");
  ASSERT_TRUE(hub.waitSignedIn());
  const std::string second = otherUser(hub, first);
  ASSERT_FALSE(second.empty());
  closeDailyReward(hub);
  EXPECT_EQ(walletCoins(hub), 0);
  EXPECT_EQ(hub.text("//coin_text"), "0");
  hub.click("//roundball_bt");
  hub.advance(0.3);
  EXPECT_TRUE(hub.active("//yetersiz_coin_panel")) << "the first player's coins do not pay the second's entry";
  EXPECT_EQ(hub.scene(), "menu");
  EXPECT_FALSE(hub.db("/users/" + second).contains("coin"));
  hub.click("//yetersiz_coin_panel/card/close_bt");
  hub.click("//market_panel/card/close_bt");
  hub.advance(0.3);

  // Back to the first player: their own balance again, as the record holds it now.
  signOutFromSettings(hub);
  hub.submitAccount("first@example.com", "secret1", "login_bt");
  ASSERT_TRUE(hub.waitSignedIn());
  EXPECT_EQ(walletCoins(hub), 900);
  EXPECT_EQ(hub.db("/users/" + second).contains("coin"), false);
}

TEST(HubAccountSwitch, NobodySignedInCannotCloseTheAccountPanel) {
  HubSession hub;
  hub.registerAccount("closer@example.com");
  closeDailyReward(hub);
  signOutFromSettings(hub);
  ASSERT_TRUE(hub.active("//Profile_panel"));
  EXPECT_FALSE(hub.active("//profile_close_obje"));
  json r = hub.send({{"cmd", "click"}, {"path", "//profile_close_obje"}});
  EXPECT_FALSE(r.value("ok", true)) << "the close control takes no press while nobody is signed in";
  hub.advance(0.5);
  EXPECT_TRUE(hub.active("//Profile_panel"));

  hub.submitAccount("closer@example.com", "secret1", "login_bt");
  ASSERT_TRUE(hub.waitSignedIn());
  EXPECT_TRUE(hub.exists("//profile_close_obje"));
  EXPECT_FALSE(hub.logHas("Permission denied"));
}

TEST(HubAccountSwitch, SettingsAccountShowsTheAccountNeverThePassword) {
  HubSession hub;
  hub.registerAccount("shown@example.com", "hidden77");
  closeDailyReward(hub);
  hub.click("//ayarlar_bt");
  hub.advance(0.3);
  hub.click("//hesap_bt");
  hub.advance(0.3);
  EXPECT_FALSE(hub.active("//Profile_panel")) << "no sign-up form for a signed-in player";
  ASSERT_TRUE(hub.active("//hesap_panel"));
  EXPECT_EQ(hub.text("//hesap_panel/card/hesap_email"), "shown@example.com");
  EXPECT_TRUE(hub.active("//hesap_cikis_bt"));
  EXPECT_TRUE(hub.active("//hesap_sil_ac_bt"));
  EXPECT_TRUE(hub.must({{"cmd", "find"}, {"text", "hidden77"}, {"all", true}})["paths"].empty())
      << "the password is in no text of the app";
  EXPECT_EQ(hub.text("//password_"), "");

  // Its sign-out button signs out, into the account panel.
  hub.click("//hesap_cikis_bt");
  hub.advance(0.3);
  EXPECT_TRUE(hub.active("//Profile_panel"));
  EXPECT_FALSE(hub.active("//hesap_panel"));
  EXPECT_TRUE(hub.logHas("Signing out."));
}

}  // namespace
}  // namespace zv::testing
