// Profiles and the two name fields end to end: another player's record as the profile shows it,
// the player's own profile, and saving, refusing and filtering names.
#include <gtest/gtest.h>

#include "tests/app/contest/contest_session.h"

namespace zv::testing {
namespace {

using nlohmann::json;

// Drives the profile screen through a signed-in session and checks both what is displayed and what
// reaches the database. GoogleTest builds a new fixture for each test, so each one begins with its
// own session and a newly signed-up player who has no nickname. Tests put records in the database
// or type into fields, let the app settle, then read objects by path. Within a test the steps
// build on each other: later checks rely on the profile opened or the name saved earlier.
class Profile : public ::testing::Test {
 protected:
  void SetUp() override { s.signUp("me@example.com"); }
  ContestSession s;
};

TEST_F(Profile, AnotherPlayersRecordWithPresenceTimeAndScores) {
  s.putPlayers({{"gamer1",
                 {{"nickname", "gamer"},
                  {"isOnline", 1},
                  {"where", 4},
                  {"Totaltime", 59000},
                  {"haftalik", 1},
                  {"refcount", 3},
                  {"totalwin", 2},
                  {"hexa", 77}}},
                {"fresh", {{"Totaltime", 0}, {"songorulme", kStartMillis - 3 * kDayMillis}}},
                {"veteran", {{"nickname", "vet"}, {"Totaltime", 5400000}}},
                // The backend counts the players who name gamer1 into its refcount.
                {"f1", {{"reference", "gamer1"}}},
                {"f2", {{"reference", "gamer1"}}},
                {"f3", {{"reference", "gamer1"}}}});
  s.profile("gamer1");
  // The text checks below mean nothing if the panel never opened, so the test stops here instead
  // of going on.
  ASSERT_TRUE(s.hub.active("//profile_panel"));
  EXPECT_EQ(s.hub.text("//nickname_profil"), "gamer");
  EXPECT_EQ(s.hub.text("//bio_profil"), "Now playing match3030");
  EXPECT_EQ(s.hub.text("//totaltime"), "59 s");
  EXPECT_TRUE(s.hub.active("//premium_ikon"));
  EXPECT_EQ(s.hub.text("//ref_count"), "3");
  EXPECT_EQ(s.hub.text("//totalwin"), "2");
  EXPECT_EQ(s.hub.text("//hexa_score"), "77");
  // The record holds no value for this score, and a missing score reads as 0 rather than blank.
  EXPECT_EQ(s.hub.text("//score720"), "0");
  // Another player's profile: no settings, no referral button, no edit fields.
  EXPECT_FALSE(s.hub.active("//ayarlar_icon"));
  EXPECT_FALSE(s.hub.active("//ref_plus_icon"));
  // The button is still there on another player's profile, but it can't be pressed; the own
  // profile turns it on.
  EXPECT_EQ(s.hub.send({{"cmd", "get"}, {"path", "//ref_bt_profile"}})["interactable"], false);
  EXPECT_FALSE(s.hub.active("//nickname"));
  EXPECT_TRUE(s.hub.logHas("profile: gamer1"));

  // Opened straight after gamer1, so this also shows that nothing carries over: the premium icon
  // goes off, and the 3 and 77 become 0 for fields this record lacks.
  s.profile("fresh");
  EXPECT_EQ(s.hub.text("//nickname_profil"), "ZUVuser");
  EXPECT_FALSE(s.hub.active("//nick_add")) << "the hint is for the player's own profile";
  EXPECT_EQ(s.hub.text("//totaltime"), "New");
  EXPECT_EQ(s.hub.text("//bio_profil"), "Was online 3 days ago");
  EXPECT_FALSE(s.hub.active("//premium_ikon"));
  EXPECT_EQ(s.hub.text("//ref_count"), "0");
  EXPECT_EQ(s.hub.text("//hexa_score"), "0");

  s.profile("veteran");
  // 5400000 ms is 90 minutes; only whole hours are shown, so the half hour is dropped.
  EXPECT_EQ(s.hub.text("//totaltime"), "1 h");
  EXPECT_FALSE(s.hub.active("//instagram_profile_obje"));

  s.profile("nobody-at-all");
  EXPECT_EQ(s.hub.hubToast(), "Profile not found");
  // The failed lookup comes right after veteran's profile, so that nickname must still be there.
  EXPECT_EQ(s.hub.text("//nickname_profil"), "vet") << "the screen stays as it was";
}

TEST_F(Profile, TheOwnProfileOffersSettingsReferralsAndTheNicknameHint) {
  s.hub.call("firebase", "databasee", "my_profile_view");
  s.settle();
  ASSERT_TRUE(s.hub.active("//profile_panel"));
  // No nickname is saved yet, so the fallback name appears together with the hint to add one.
  EXPECT_EQ(s.hub.text("//nickname_profil"), "ZUVuser");
  EXPECT_TRUE(s.hub.active("//nick_add"));
  EXPECT_TRUE(s.hub.active("//ayarlar_icon"));
  EXPECT_TRUE(s.hub.active("//ref_plus_icon"));
  EXPECT_EQ(s.hub.send({{"cmd", "get"}, {"path", "//ref_bt_profile"}})["interactable"], true);
  EXPECT_TRUE(s.hub.active("//nickname"));
  EXPECT_EQ(s.hub.text("//bio_profil"), "online");
}

TEST_F(Profile, NamesAreFilteredAsTypedAndSavedOnlyFromThreeCharacters) {
  s.hub.call("firebase", "databasee", "my_profile_view");
  s.settle();
  const json typed = s.hub.must({{"cmd", "type"}, {"path", "//nickname"}, {"text", "a-b_c"}});
  EXPECT_EQ(typed["text"], "abc") << "a dash or an underscore vanishes at once";
  s.hub.must({{"cmd", "clear"}, {"path", "//nickname"}});
  s.hub.must({{"cmd", "type"}, {"path", "//nickname"}, {"text", "ab"}});
  // A refused name gives way to the saved one, and none exists yet, so the field ends up empty.
  EXPECT_EQ(s.hub.must({{"cmd", "submit"}, {"path", "//nickname"}})["text"], "");
  EXPECT_EQ(s.hub.hubToast(), "Minimum 3 characters");
  EXPECT_TRUE(s.hub.db("/users/" + s.me + "/nickname").is_null());
  // The same message is expected again further down; clearing it first keeps an old toast from
  // passing for a new one.
  s.toastGone();

  s.hub.must({{"cmd", "type"}, {"path", "//nickname"}, {"text", "Deniz 7"}});
  s.hub.must({{"cmd", "submit"}, {"path", "//nickname"}});
  s.settle();
  EXPECT_EQ(s.hub.hubToast(), "Updated");
  // The space is filtered out as well: "Deniz 7" is stored as "Deniz7".
  EXPECT_EQ(s.hub.db("/users/" + s.me + "/nickname"), "Deniz7");
  EXPECT_EQ(s.hub.text("//nickname_profil"), "Deniz7");
  EXPECT_EQ(s.hub.text("//top10_10/nickname"), "Deniz7");
  EXPECT_FALSE(s.hub.active("//nick_add"));
  s.toastGone();

  // Too short again: the saved name comes back. Emptied: the saved name comes back silently.
  s.hub.type("//nickname", "xy");
  EXPECT_EQ(s.hub.must({{"cmd", "submit"}, {"path", "//nickname"}})["text"], "Deniz7");
  EXPECT_EQ(s.hub.hubToast(), "Minimum 3 characters");
  s.toastGone();
  s.hub.must({{"cmd", "clear"}, {"path", "//nickname"}});
  EXPECT_EQ(s.hub.must({{"cmd", "submit"}, {"path", "//nickname"}})["text"], "Deniz7");

  // A save that fails (no network) puts the saved name back too.
  s.hub.must({{"cmd", "network"}, {"reachable", false}});
  s.hub.type("//nickname", "Offline1");
  s.hub.must({{"cmd", "submit"}, {"path", "//nickname"}});
  // The failure arrives only after the submit, so the field is read after settling and not from
  // the submit's reply.
  s.settle();
  EXPECT_EQ(s.hub.hubToast(), "Operation failed. Try again");
  EXPECT_EQ(s.hub.text("//nickname"), "Deniz7");
  // The save below needs the network back.
  s.hub.must({{"cmd", "network"}, {"reachable", true}});
  s.toastGone();

  // The photo-sharing name keeps "." and "_".
  EXPECT_EQ(s.hub.must({{"cmd", "type"}, {"path", "//instagram_input"}, {"text", "ayse.k_9-!"}})["text"], "ayse.k_9");
  s.hub.must({{"cmd", "submit"}, {"path", "//instagram_input"}});
  s.settle();
  EXPECT_EQ(s.hub.hubToast(), "Updated");
  EXPECT_EQ(s.hub.db("/users/" + s.me + "/instagram"), "ayse.k_9");
}

}  // namespace
}  // namespace zv::testing
