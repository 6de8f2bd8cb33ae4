// A premium, ad-free account; the settings panel's addresses.
#include <gtest/gtest.h>

#include "tests/app/e2e/hub_session.h"

namespace zv::testing {
namespace {

using nlohmann::json;

// Adverts are switched on here, so a missing banner or video is due to the account's flags and not
// to the session's default of no adverts.
TEST(HubPremium, APremiumAdFreeAccountSeesOnlyTheCentreBannerAndEntersFree) {
  HubSession::Options o;
  o.adverts = true;
  HubSession hub(o);
  // Both flags are set before the account exists, so they already apply during registration; the
  // record receives haftalik afterwards.
  hub.setPref("haftalik", 1);
  hub.setPref("haftalikad", 1);
  // The form is filled in by hand because registerAccount returns only after loading has finished,
  // when the banner this test looks for may be gone.
  hub.type("//email_", "vip@example.com");
  hub.type("//password_", "secret1");
  hub.click("//signup_bt");
  // The centre banner keeps the loading company even without adverts: watch it frame by frame.
  bool centreShown = false;
  // Single frames are used because waitFor steps a tenth of a second and could pass over a short
  // appearance. The limit of 300 frames ends the loop if the banner never shows.
  for (int frame = 0; frame < 300 && !centreShown; ++frame) {
    centreShown = hub.active("//reklamObjesi_banner");
    if (!centreShown) hub.must({{"cmd", "frames"}, {"n", 1}});
  }
  EXPECT_TRUE(centreShown);
  ASSERT_TRUE(hub.waitSignedIn());
  const std::string uid = hub.userId();
  ASSERT_TRUE(hub.waitFor([&] { return hub.db("/users/" + uid + "/haftalik") == 1; }, 2)) << "the record mirrors the flag";
  ASSERT_TRUE(hub.waitFor([&] { return hub.active("//gunluk_odul_panel"); }, 1));
  // Tests exists rather than active: the banner must not have been created at all, which is
  // stricter than being hidden.
  EXPECT_FALSE(hub.exists("//reklamObjesi_banner_alt")) << "no bottom banner under the daily reward";
  hub.click("//gunluk_odul_panel/card/close_bt");

  const std::string access = hub.prefString("pre2_access");
  hub.click("//mergechain_bt");
  ASSERT_TRUE(hub.waitFor([&] { return hub.scene() == "mergechain"; }, 3)) << "entered with 0 coins";
  EXPECT_EQ(hub.prefString("pre2_access"), access) << "a premium entry leaves the access key alone";
  EXPECT_FALSE(hub.exists("//reklamObjesi_banner")) << "no game banner";

  hub.call("games_ads", "games_ads", "goto_menu");
  ASSERT_TRUE(hub.waitSignedIn());
  hub.click("//hexa_bt");
  ASSERT_TRUE(hub.waitFor([&] { return hub.scene() == "MainMenu"; }, 3));
  EXPECT_FALSE(hub.exists("//rewarded_ad")) << "no game-entry video";
  // Asks for the full-screen advert directly, so its absence does not depend on the game reaching
  // a point where it would show one.
  hub.call("games_ads", "games_ads", "reklam_goster_tam_ekran");
  EXPECT_FALSE(hub.exists("//interstitial_ad"));
}

TEST(HubSettingsPanel, LinksAndTheSupportMailOpenTheirAddresses) {
  HubSession hub;
  for (const char* op : {"discord", "instagram", "facebook", "store", "PrivacyPolicy", "open_profile_link_1",
                         "open_profile_link_4"})
    hub.call("ayarlar", "ayarlar", op);
  hub.call("ayarlar", "ayarlar", "iletisim_mail");
  hub.type("//email_", "ali@example.com");
  hub.click("//login_destek_bt");
  auto urls = hub.opened();
  // Seven calls in the loop, the support mail and the sign-in help button make nine. The addresses
  // are recorded in call order, so index 5 is the first profile link, 7 the support mail and 8 the
  // help button. Stopping on a wrong count keeps the indexing below in range.
  ASSERT_EQ(urls.size(), 9u);
  EXPECT_EQ(urls[0], "https://chat.example.com/invite/zorvana");
  EXPECT_EQ(urls[5], "https://photos.example.com/zorvana.team.1/");
  EXPECT_EQ(urls[7], "mailto:support@zorvana.example.com?subject=Zorvana%3A%20Help%20and%20Support"
                     "&body=What%20is%20the%20problem%20%3F%3A%20");
  // The help button adds the address typed into the e-mail field to the subject, percent-encoded
  // like the rest, so @ becomes %40.
  EXPECT_EQ(urls[8], "mailto:support@zorvana.example.com?subject=Zorvana%3A%20Help%20and%20Support%20-%20ali%40example.com"
                     "&body=What%20is%20the%20problem%20%3F%3A%20");
}

}  // namespace
}  // namespace zv::testing
