// The daily reward's ladder as the player sees it, and the bottom advert strip that comes and goes
// with the panels it sits under, end to end through the automation driver.
#include <gtest/gtest.h>

#include "tests/app/e2e/hub_session.h"

namespace zv::testing {
namespace {

using nlohmann::json;

bool interactable(HubSession& hub, const std::string& path) {
  return hub.send({{"cmd", "get"}, {"path", path}}).value("interactable", false);
}

void openDaily(HubSession& hub) {
  hub.click("//gunluk_bt");
  hub.advance(0.3);
}

void closeDaily(HubSession& hub) {
  hub.click("//gunluk_odul_panel/card/close_bt");
  hub.advance(0.3);
}

TEST(HubDailyReward, AClaimClosedWithoutClaimingStaysDueUntilClaimed) {
  HubSession::Options o;
  o.dataDir = std::filesystem::temp_directory_path() / ("zv-hub-daily-" + std::to_string(::getpid()));
  std::filesystem::remove_all(o.dataDir);
  std::string uid;
  {
    HubSession hub(o);
    uid = hub.registerAccount("daily@example.com");
    ASSERT_TRUE(hub.waitFor([&] { return hub.active("//gunluk_odul_panel"); }, 2));
    // Day 1 is the day to claim: framed, not yet ticked.
    EXPECT_TRUE(hub.active("//gun_1"));
    EXPECT_FALSE(hub.active("//gun_1/check")) << "nothing has been claimed yet";
    EXPECT_TRUE(hub.active("//gun_1/bugun"));
    closeDaily(hub);

    openDaily(hub);
    EXPECT_TRUE(interactable(hub, "//odulu_al_bt")) << "closing the panel forfeits nothing";
    EXPECT_FALSE(hub.active("//yarin_gel"));
    closeDaily(hub);
  }
  {
    // The next start on the same day offers it again by itself.
    HubSession hub(o);
    ASSERT_TRUE(hub.waitSignedIn());
    ASSERT_TRUE(hub.waitFor([&] { return hub.active("//gunluk_odul_panel"); }, 2));
    ASSERT_TRUE(interactable(hub, "//odulu_al_bt"));
    hub.click("//odulu_al_bt");
    EXPECT_EQ(hub.hubToast(), "250 Coins added");
    ASSERT_TRUE(hub.waitFor([&] { return hub.db("/users/" + uid + "/coin") == 250; }, 3));
    hub.advance(0.5);

    // Claimed: now it is tomorrow's, and day 1 carries its tick.
    openDaily(hub);
    EXPECT_FALSE(interactable(hub, "//odulu_al_bt"));
    EXPECT_TRUE(hub.active("//yarin_gel"));
    EXPECT_TRUE(hub.active("//gun_1/check"));
    EXPECT_FALSE(hub.active("//gun_1/bugun"));
    EXPECT_TRUE(hub.active("//gun_2"));
    EXPECT_FALSE(hub.active("//gun_2/check"));
  }
  std::filesystem::remove_all(o.dataDir);
}

struct HostPanel {
  const char* name;
  const char* button;  // the hub control that opens it
  const char* close;
};

void PrintTo(const HostPanel& c, std::ostream* os) { *os << c.name; }

class HubBottomAdvert : public ::testing::TestWithParam<HostPanel> {};

// The strip under the leaderboard, profile and daily-reward panels goes when the panel is closed.
TEST_P(HubBottomAdvert, LeavesWithThePanelItSitsUnder) {
  const HostPanel& c = GetParam();
  HubSession::Options o;
  o.adverts = true;
  HubSession hub(o);
  hub.registerAccount("strip@example.com");
  if (std::string(c.name) != "gunluk_odul_panel") {
    hub.closeDailyReward();
    hub.advance(0.5);
    ASSERT_FALSE(hub.active("//reklamObjesi_banner_alt"));
    hub.waitFor([&] { return !hub.active("//reklamObjesi_banner") && !hub.active("//yukleniyor"); }, 2);
    hub.click(std::string("//") + c.button);
  }
  ASSERT_TRUE(hub.waitFor([&] { return hub.active(std::string("//") + c.name); }, 2));
  ASSERT_TRUE(hub.waitFor([&] { return hub.active("//reklamObjesi_banner_alt"); }, 2));
  hub.waitFor([&] { return !hub.active("//yukleniyor"); }, 2);
  hub.click(c.close);
  ASSERT_TRUE(hub.waitFor([&] { return !hub.active(std::string("//") + c.name); }, 1));
  hub.advance(0.2);
  EXPECT_FALSE(hub.active("//reklamObjesi_banner_alt")) << "the strip stayed on the hub";
}

INSTANTIATE_TEST_SUITE_P(Panels, HubBottomAdvert,
                         ::testing::Values(HostPanel{"leaderboard_panel", "leaderboard_bt", "//leaderboard_panel/card/close_bt"},
                                           HostPanel{"profile_panel", "my_profile_bt", "//profile_panel/card/close_bt"},
                                           HostPanel{"gunluk_odul_panel", "gunluk_bt", "//gunluk_odul_panel/card/close_bt"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zv::testing
