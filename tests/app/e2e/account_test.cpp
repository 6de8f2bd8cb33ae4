// Start-up, registration, sign-in and the version gate, end to end through the automation driver.
#include <gtest/gtest.h>

#include "tests/app/e2e/hub_session.h"

namespace zv::testing {
namespace {

using nlohmann::json;

// Drives a whole hub through HubSession: the tests type and click by object path, then read back
// panels, toasts, local prefs and database records. Results that arrive later are awaited with
// waitFor or waitSignedIn before they are checked, and ASSERT stops a test where later steps
// depend on them. Two parameterised suites repeat one flow over a table of languages and a table
// of server versions. Sessions that must share state get the same backend or device directory and
// sit in separate scopes, so the first is destroyed before the second starts.
const char* kGameKeys[] = {"stacktheblocks", "spinbreakout", "hexa", "match3030", "roundball", "mergechain", "720",
                           "ShootyClocks"};

// Follows one account from an empty install to its first claimed reward. The steps build on each
// other: the prefs are dirtied before registering, and the claim needs the reward panel that
// registration brings up.
TEST(HubAccount, RegistrationLandsOnTheFreshStartPath) {
  HubSession hub;
  ASSERT_TRUE(hub.active("//Profile_panel")) << "a fresh install opens on the account panel";
  EXPECT_TRUE(hub.active("//signup_bt"));
  EXPECT_FALSE(hub.active("//login_bt"));
  EXPECT_FALSE(hub.active("//profile_close_obje"));
  // Leftover local scores of an earlier account are replaced by the new record's (none: 0).
  hub.setPref("hexa", 999);
  hub.setPref("from_games", 1);

  const std::string uid = hub.registerAccount("new.player@example.com");
  ASSERT_FALSE(uid.empty());
  // The profile load brings this to 0; the version gate test relies on it still being 1 when that
  // load has not run.
  EXPECT_EQ(hub.prefInt("first_login"), 0);
  // Stays 0 for a new registration, whereas signing in to an existing account on a fresh device
  // sets it to 1.
  EXPECT_EQ(hub.prefInt("reinstall"), 0);
  // 999 was stored for hexa above, so its 0 shows a local score being overwritten.
  for (const char* key : kGameKeys) EXPECT_EQ(hub.prefInt(key), 0) << key;
  EXPECT_EQ(hub.text("//hexa_score"), "0");

  // The daily reward at once, day 1 marked.
  ASSERT_TRUE(hub.waitFor([&] { return hub.active("//gunluk_odul_panel"); }, 2));
  EXPECT_TRUE(hub.active("//gun_1"));
  EXPECT_FALSE(hub.active("//gun_2"));

  // Presence and the profile of a record without a nickname.
  json record = hub.db("/users/" + uid);
  EXPECT_EQ(record["isOnline"], 1);
  EXPECT_EQ(record["where"], 0);
  EXPECT_FALSE(record.contains("dil")) << "an English device removes the language marker";
  EXPECT_EQ(hub.text("//nickname_profil"), "ZUVuser");
  EXPECT_TRUE(hub.exists("//nick_add"));
  EXPECT_EQ(hub.text("//totaltime"), "0d");
  EXPECT_EQ(hub.text("//totalwin"), "0");
  EXPECT_EQ(hub.text("//ref_count"), "0");
  // Push messaging started: the token reaches the record and never the log.
  ASSERT_TRUE(hub.waitFor([&] { return hub.db("/users/" + uid + "/token").is_string(); }, 2));
  EXPECT_TRUE(hub.logHas("Firebase Messaging Initialized"));
  // The token is read from the record, and the wait above has established that it is a string; get
  // would throw on another type.
  EXPECT_FALSE(hub.logHas(hub.db("/users/" + uid + "/token").get<std::string>()));

  // Claiming day 1 pays 250 into the record and the wallet, and moves the ladder on.
  hub.click("//odulu_al_bt");
  EXPECT_EQ(hub.hubToast(), "250 Coins added");
  ASSERT_TRUE(hub.waitFor([&] { return hub.db("/users/" + uid + "/coin") == 250; }, 3));
  // Holds the next day to claim, not the last one claimed, so it is 2 after day 1.
  EXPECT_EQ(hub.prefInt("gunluk_hangi_gun"), 2);
  hub.advance(0.5);
  EXPECT_EQ(hub.text("//coin_text"), "250");
}

// The expected toasts of one language. Rows are filled by position and all members have the same
// type, so two swapped texts would still compile and only fail at run time.
struct ToastCase {
  const char* lang;
  const char* fillBlanks;
  const char* noSuchUser;
  const char* badEmail;
  const char* weakPassword;
  const char* membershipFailed;
  const char* wrongPassword;
  const char* emailInUse;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ToastCase. Without it a failure would print the struct's raw bytes instead of the language.
void PrintTo(const ToastCase& c, std::ostream* os) { *os << c.lang; }

class HubAccountErrors : public ::testing::TestWithParam<ToastCase> {};

// Every registration and sign-in failure toasts its own text, in the device's language, and the
// player stays on the account panel.
TEST_P(HubAccountErrors, EachFailureToastsItsText) {
  const ToastCase& c = GetParam();
  HubSession::Options o;
  // The language is a start option, so it is set before the session is constructed.
  o.lang = c.lang;
  HubSession hub(o);
  // A fresh install opens in sign-up mode, where the login button is not active, so the panel is
  // switched to sign-in mode first.
  hub.call("firebase", "oturum_ac", "giris_modu");

  hub.type("//email_", "someone@example.com");
  hub.type("//password_", "");
  hub.click("//login_bt");
  EXPECT_EQ(hub.accountToast(), c.fillBlanks) << "an empty password sends nothing";
  EXPECT_FALSE(hub.active("//yukleniyor"));

  hub.submitAccount("nobody@example.com", "secret1", "login_bt");
  EXPECT_EQ(hub.accountToast(), c.noSuchUser);
  hub.submitAccount("not-an-address", "secret1", "login_bt");
  EXPECT_EQ(hub.accountToast(), c.badEmail);
  EXPECT_TRUE(hub.logHas("SignInWithCredentialAsync encountered an error: The email address is badly formatted."));

  hub.call("firebase", "oturum_ac", "kayit_modu");
  // Five characters, one short of the minimum of six that the toast names.
  hub.submitAccount("weak@example.com", "12345", "signup_bt");
  EXPECT_EQ(hub.accountToast(), c.weakPassword);
  // Without its blank the address becomes "badaddress", which has no "@". In sign-up mode a
  // malformed address gives the general membership failure, not the email toast seen in sign-in
  // mode above.
  hub.submitAccount("bad address", "secret1", "signup_bt");
  EXPECT_EQ(hub.text("//email_"), "badaddress") << "blanks vanish as they are typed";
  EXPECT_EQ(hub.accountToast(), c.membershipFailed);
  EXPECT_TRUE(hub.active("//Profile_panel"));

  // An account exists; signing out brings the panel back for the last two cases.
  hub.registerAccount("taken@example.com");
  hub.call("firebase", "oturum_ac", "SignOut");
  ASSERT_TRUE(hub.active("//Profile_panel"));
  hub.submitAccount("taken@example.com", "wrong-password", "login_bt");
  EXPECT_EQ(hub.accountToast(), c.wrongPassword);

  hub.call("firebase", "oturum_ac", "kayit_modu");
  // This is the account's own password, so the only thing wrong with the attempt is that the
  // address is taken.
  hub.submitAccount("taken@example.com", "secret1", "signup_bt");
  EXPECT_EQ(hub.accountToast(), c.emailInUse);
  EXPECT_TRUE(hub.active("//login_bt")) << "an address in use switches to sign-in mode";
  EXPECT_FALSE(hub.active("//signup_bt"));
  EXPECT_EQ(hub.text("//email_"), "taken@example.com") << "both fields stay for one more tap";
}

// The last argument names each test after its language, "en" or "tr". GoogleTest needs these
// suffixes to be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    BothLanguages, HubAccountErrors,
    ::testing::Values(ToastCase{"en", "Fill in the blanks", "There is no such user :(", "You must enter your email correctly",
                                "Password must be at least 6 characters", "Membership failed",
                                "I think you forgot your password :/", "An account for this email already exists"},
                      ToastCase{"tr", "Boşlukları doldurun", "Böyle bir kullanıcı yok :(", "E-postanızı doğru girmelisiniz",
                                "Şifre en az 6 karakterden oluşmalıdır", "Üyelik başarısız oldu",
                                "Sanırım şifreni unuttun :/", "E-postaya ait bir hesap zaten mevcut"}),
    [](const auto& info) { return std::string(info.param.lang); });

// The name doubles as the test's suffix and as its text in failures, so it must be unique and free
// of blanks and punctuation.
struct GateCase {
  const char* name;
  json version;  // null: the node is removed
  bool passes;
};

void PrintTo(const GateCase& c, std::ostream* os) { *os << c.name; }

class HubVersionGate : public ::testing::TestWithParam<GateCase> {};

// The server version is written before the account is submitted, so that this sign-up meets it.
// Version 35 equals the build and passes. Version 36 stops at the update panel, whose button opens
// a store link. A removed node counts as a failed operation and leaves the account panel open.
TEST_P(HubVersionGate, ComparesTheServerVersionWithBuild35) {
  const GateCase& c = GetParam();
  HubSession hub;
  hub.setDb("/version", c.version);
  hub.submitAccount("gate@example.com", "secret1", "signup_bt");
  hub.waitFor([&] { return !hub.active("//yukleniyor"); });
  hub.advance(0.5);
  if (c.passes) {
    EXPECT_FALSE(hub.active("//Profile_panel"));
    EXPECT_FALSE(hub.active("//update_panel"));
    EXPECT_TRUE(hub.active("//gunluk_odul_panel")) << "the profile load ran";
    return;
  }
  EXPECT_FALSE(hub.active("//yukleniyor"));
  EXPECT_FALSE(hub.active("//gunluk_odul_panel")) << "nothing else loads";
  EXPECT_EQ(hub.prefInt("first_login"), 1) << "the profile load never ran";
  if (c.version.is_null()) {
    EXPECT_TRUE(hub.active("//Profile_panel")) << "a missing version is a failure, not a pass";
    EXPECT_EQ(hub.hubToast(), "Operation failed. Try again");
    EXPECT_FALSE(hub.active("//update_panel"));
  } else {
    EXPECT_TRUE(hub.active("//update_panel"));
    hub.click("//update_bt");
    auto urls = hub.opened();
    ASSERT_FALSE(urls.empty());
    // back() is the latest link opened; calling it on an empty list would be undefined, hence the
    // assertion before it.
    EXPECT_NE(urls.back().find("store"), std::string::npos);
  }
}

INSTANTIATE_TEST_SUITE_P(Versions, HubVersionGate,
                         ::testing::Values(GateCase{"Newer36", 36, false}, GateCase{"Equal35", 35, true},
                                           GateCase{"Missing", json(), false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A player who signs in on a second device gets the record's scores back, and the one-time
// rewards are not offered to an existing account.
TEST(HubAccount, SignInOnAFreshDeviceRestoresTheRecordsScores) {
  // The process id keeps parallel runs apart. The directory is cleared first because an account
  // left by an earlier run with the same id would already hold this address.
  const auto backendDir = std::filesystem::temp_directory_path() / ("zv-hub-backend-" + std::to_string(::getpid()));
  std::filesystem::remove_all(backendDir);
  std::string uid;
  {
    HubSession::Options o;
    o.backendDir = backendDir;
    HubSession first(o);
    uid = first.registerAccount("traveller@example.com");
    ASSERT_FALSE(uid.empty());
  }
  json scores = {{"hexa", 120}, {"roundball", 45}, {"720", 7}};
  {
    HubSession::Options o;
    // Only the backend directory is shared, not the device's, so this session finds the account
    // but has to sign in by hand.
    o.backendDir = backendDir;
    HubSession second(o);
    // The scores go into the record before the sign-in, because it is the sign-in that copies them
    // into the local prefs.
    for (auto& [k, v] : scores.items()) second.setDb("/users/" + uid + "/" + k, v);
    second.setPref("hexa", 3);  // whatever this device had is replaced
    second.call("firebase", "oturum_ac", "giris_modu");
    second.submitAccount("traveller@example.com", "secret1", "login_bt");
    ASSERT_TRUE(second.waitSignedIn());
    EXPECT_EQ(second.prefInt("reinstall"), 1);
    EXPECT_EQ(second.prefInt("hexa"), 120);
    EXPECT_EQ(second.prefInt("roundball"), 45);
    EXPECT_EQ(second.prefInt("720"), 7);
    // The record has no mergechain score, and a missing score reads as 0.
    EXPECT_EQ(second.prefInt("mergechain"), 0);
    EXPECT_EQ(second.text("//hexa_score"), "120");
    // The default of true makes a reply without an "active" field fail the check, so a missing
    // field cannot pass for a hidden button.
    EXPECT_FALSE(second.send({{"cmd", "get"}, {"path", "//yildizla_bt"}}).value("active", true));
    EXPECT_FALSE(second.send({{"cmd", "get"}, {"path", "//takipet_zuv_bt"}}).value("active", true));
  }
  std::filesystem::remove_all(backendDir);
}

// The stored credential signs the player in by itself at the next start.
TEST(HubAccount, TheStoredCredentialSignsInAgainAtStart) {
  HubSession::Options o;
  // Both sessions below take these same options, and the shared device directory is what carries
  // the credential from one to the other.
  o.dataDir = std::filesystem::temp_directory_path() / ("zv-hub-device-" + std::to_string(::getpid()));
  std::filesystem::remove_all(o.dataDir);
  {
    HubSession first(o);
    // The session ends without a sign-out, so the credential is still stored when the next one
    // starts.
    first.registerAccount("returning@example.com");
  }
  {
    HubSession again(o);
    EXPECT_TRUE(again.waitSignedIn());
    EXPECT_FALSE(again.active("//Profile_panel"));
    EXPECT_EQ(again.text("//bio_profil"), "online");
  }
  std::filesystem::remove_all(o.dataDir);
}

TEST(HubAccount, PasswordResetAsksForTheAddressThenSendsTheMail) {
  HubSession hub;
  hub.type("//email_", "");
  hub.click("//sifre_sifirla_bt");
  EXPECT_EQ(hub.accountToast(), "You must enter the email you want to reset");
  hub.registerAccount("forgetful@example.com");
  // Registration signed the player in and closed the account panel; signing out brings back its
  // email field and reset button.
  hub.call("firebase", "oturum_ac", "SignOut");
  hub.type("//email_", "forgetful@example.com");
  hub.click("//sifre_sifirla_bt");
  // The reset is answered later, so the toast is read only once the loading panel has gone.
  ASSERT_TRUE(hub.waitFor([&] { return !hub.active("//yukleniyor"); }));
  EXPECT_EQ(hub.accountToast(), "Password reset email sent successfully");
}

}  // namespace
}  // namespace zv::testing
