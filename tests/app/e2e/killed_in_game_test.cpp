// The app killed inside a game (SIGKILL: no `goto_menu`, nothing flushed by hand): the next start
// must not lose the score the game reached, end to end through the automation driver.
#include <gtest/gtest.h>

#include "tests/app/e2e/hub_session.h"

namespace zv::testing {
namespace {

struct KillCase {
  const char* name;
  const char* restartClock;  // the device clock at the next start
  int expectedHexa;          // on the device after the next start
  bool uploaded;             // whether the device's 500 reaches the record
};

void PrintTo(const KillCase& c, std::ostream* os) { *os << c.name; }

class HubKilledInGame : public ::testing::TestWithParam<KillCase> {};

TEST_P(HubKilledInGame, TheNextStartUploadsTheSameContestDaysScores) {
  const KillCase& c = GetParam();
  HubSession::Options o;
  o.dataDir = std::filesystem::temp_directory_path() / ("zv-hub-killed-" + std::to_string(::getpid()) + c.name);
  std::filesystem::remove_all(o.dataDir);
  std::string uid;
  {
    HubSession hub(o);  // 12:00 UTC, six hours before the contest day ends
    uid = hub.registerAccount("killed@example.com");
    hub.closeDailyReward();
    hub.advance(0.3);
    hub.setDb("/users/" + uid + "/hexa", 10);
    hub.click("//hexa_bt");
    ASSERT_TRUE(hub.waitFor([&] { return hub.scene() == "MainMenu"; }, 2));
    // A new best, stored by the game under its key; then the system kills the app.
    hub.setPref("hexa", 500);
    hub.kill();
  }
  {
    o.clock = c.restartClock;
    HubSession hub(o);
    ASSERT_TRUE(hub.waitSignedIn()) << "the stored credential signs in again";
    hub.advance(1);
    EXPECT_EQ(hub.prefInt("hexa"), c.expectedHexa);
    EXPECT_EQ(hub.text("//hexa_score"), std::to_string(c.expectedHexa));
    if (c.uploaded) {
      EXPECT_TRUE(hub.waitFor([&] { return hub.db("/users/" + uid + "/hexa") == 500; }, 3));
      EXPECT_TRUE(hub.logHas("guncellendi"));
    } else {
      EXPECT_NE(hub.db("/users/" + uid + "/hexa"), 500) << "a closed contest's score goes into no new one";
    }
  }
  std::filesystem::remove_all(o.dataDir);
}

INSTANTIATE_TEST_SUITE_P(
    Restarts, HubKilledInGame,
    ::testing::Values(
        // Same contest day: the return path uploads before anything restores.
        KillCase{"SameContestDay", "2026-12-23T12:05:00Z", 500, true},
        // The contest closed in between (the backend cleared its scores): the new day's record
        // stands, as on any fresh start.
        KillCase{"LaterContestDay", "2026-12-24T12:00:00Z", 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zv::testing
