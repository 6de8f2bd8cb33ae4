// The spin prize's cooldown label and the contest countdown, end to end.
#include <gtest/gtest.h>

#include "tests/app/e2e/hub_session.h"

namespace zv::testing {
namespace {

using nlohmann::json;

TEST(HubRewards, TheSpinPaysAfterTheVideoAndCoolsDownForSixtyOneSeconds) {
  HubSession::Options o;
  o.adverts = true;
  HubSession hub(o);
  const std::string uid = hub.registerAccount("spinner@example.com");
  hub.closeDailyReward();
  hub.waitFor([&] { return !hub.active("//reklamObjesi_banner"); }, 2);
  hub.click("//ucretsiz_coin_bt");
  EXPECT_EQ(hub.text("//sayac"), "Spin");
  hub.click("//video_izle_coin_bt");
  ASSERT_TRUE(hub.active("//rewarded_ad"));
  hub.must({{"cmd", "ads"}, {"finish", "reward"}});
  // One frame is enough for the label to pick up the cooldown. Just under 61 seconds are left,
  // shown as whole minutes and seconds without padding: 1:0.
  hub.must({{"cmd", "frames"}, {"n", 1}});
  EXPECT_EQ(hub.text("//sayac"), "1:0");
  EXPECT_EQ(hub.send({{"cmd", "get"}, {"path", "//video_izle_coin_bt"}})["interactable"], false);
  const std::string body = hub.text("//spin_body");
  ASSERT_EQ(body.rfind("You won <color=#C3C23C>", 0), 0u) << body;
  // The number starts right after the opening colour tag, and stoi stops at the first character
  // that is not a digit.
  const int prize = std::stoi(body.substr(std::string("You won <color=#C3C23C>").size()));
  EXPECT_GE(prize, 10);
  EXPECT_LE(prize, 149);
  // The balance equals the prize alone because the new account had no coins: its daily reward was
  // closed, not claimed.
  ASSERT_TRUE(hub.waitFor([&] { return hub.db("/users/" + uid + "/coin") == prize; }, 2));

  // About 1.8 of the 61 seconds remain after this step, which reads 0:1. The next 1.9 seconds take
  // it past the end.
  hub.advance(59.2);
  EXPECT_EQ(hub.text("//sayac"), "0:1");
  hub.advance(1.9);
  EXPECT_EQ(hub.text("//sayac"), "Spin") << "free again once 61 seconds have passed";
  EXPECT_EQ(hub.send({{"cmd", "get"}, {"path", "//video_izle_coin_bt"}})["interactable"], true);
}

struct CountdownCase {
  const char* clock;  // half a second before the moment the first step reads
  const char* lang;
  const char* text;
};

// GoogleTest finds this by argument type and prints the clock and language for a failing case
// instead of its raw bytes.
void PrintTo(const CountdownCase& c, std::ostream* os) { *os << c.clock << " " << c.lang; }

class HubCountdown : public ::testing::TestWithParam<CountdownCase> {};

// Each clock starts half a second early so that the label is read well away from a change of
// second. From 17:59:59.5 the first step falls at 18:00:00.5, where the countdown has wrapped to
// 23:59:59.
TEST_P(HubCountdown, CountsDownToSixPmUtc) {
  HubSession::Options o;
  o.clock = GetParam().clock;
  o.lang = GetParam().lang;
  HubSession hub(o);
  // The countdown steps one second after the hub loads: half a second past the moment.
  hub.advance(1.1);
  EXPECT_EQ(hub.text("//games_endtime_premium"), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Moments, HubCountdown,
    ::testing::Values(CountdownCase{"2026-12-23T17:29:59.500Z", "en", "Competitions will end 00:29:59"},
                      CountdownCase{"2026-12-23T17:29:59.500Z", "tr", "Yarışmalar yakında bitecek 00:29:59"},
                      CountdownCase{"2026-12-23T17:59:59.500Z", "en", "Time to end 23:59:59"},
                      CountdownCase{"2026-12-23T21:14:59.500Z", "en", "The new day has begun 20:44:59"},
                      CountdownCase{"2026-12-23T21:14:59.500Z", "tr", "Yeni yarışmalar başladı 20:44:59"}),
    [](const auto& info) {
      // Takes the hour at position 11 and the minute at 14, so 17:29 in English becomes 1729_en.
      // Test names allow no colon and must be unique, which hour, minute and language together
      // ensure here.
      const std::string clock(info.param.clock);
      return clock.substr(11, 2) + clock.substr(14, 2) + "_" + info.param.lang;
    });

}  // namespace
}  // namespace zv::testing
