// The daily contest close: which values compete, which date each closed day is filed under, and
// how the operator's close and the daily close share one day.
#include <gtest/gtest.h>

#include <algorithm>

#include "backend/error_texts.h"
#include "backend/utc_calendar.h"
#include "tests/backend/service_fixture.h"

namespace zv::backend::core {
namespace {

class ContestDaysTest : public ServiceFixture {
 protected:
  static constexpr std::int64_t kCloseMs = kNoonMs + 6 * kHourMs;  // 2026-12-23 18:00 UTC
  Json at(std::string_view path) { return service->operatorRead(path); }
  bool loggedLine(const std::string& line) { return std::find(logged.begin(), logged.end(), line) != logged.end(); }
};

TEST_F(ContestDaysTest, OnlyNumbersCompeteSoAMalformedScoreBlocksNoGame) {
  for (Json malformed : {Json("9999"), Json("zzz"), Json{{"nested", 5}}, Json(true)}) {
    SCOPED_TRACE(malformed.dump());
    service->operatorWrite("/contests", nullptr);
    service->operatorWrite("/users", Json{{"alice", {{"hexa", 300}}}, {"bob", {{"hexa", 120}}}, {"mallory", {{"hexa", malformed}}}});
    ContestOutcome outcome = service->closeContestNow();
    ASSERT_EQ(outcome.winners.size(), 1u);
    EXPECT_EQ(outcome.winners[0].uid, "alice");
    EXPECT_EQ(at("/contests/" + outcome.date + "/hexa"), (Json{{"alice", 300}}));
    EXPECT_TRUE(at("/users/mallory/hexa").is_null()) << "the malformed value is cleared with the rest";
    now += 24 * kHourMs;  // the next day, so the next round has a running day to close
  }
}

TEST_F(ContestDaysTest, EachMissedCloseIsFiledUnderItsOwnDate) {
  service->operatorWrite("/users/alice", Json{{"mergechain", 900}, {"nickname", "alice"}});
  service.reset();
  now = kCloseMs + 2 * 24 * kHourMs + kHourMs;  // 2026-12-25 19:00: three closes missed
  start();

  EXPECT_EQ(at("/contests"), (Json{{"2026-12-23", {{"mergechain", {{"alice", 900}}}}}}))
      << "the scores belong to the first contest day that ended";
  EXPECT_EQ(at("/users/alice/totalwin"), Json(1));
  for (const char* line : {"backend: contest 2026-12-23 closed, 1 winner(s)", "backend: contest 2026-12-24 closed, 0 winner(s)",
                           "backend: contest 2026-12-25 closed, 0 winner(s)"})
    EXPECT_TRUE(loggedLine(line)) << line;

  service->operatorWrite("/users/alice/mergechain", 5);
  restart();
  EXPECT_EQ(at("/users/alice/mergechain"), Json(5)) << "every missed day is marked closed";
  now = kCloseMs + 3 * 24 * kHourMs;
  EXPECT_EQ(at("/contests/2026-12-26/mergechain/alice"), Json(5));
}

// The operator closes the running contest day: the one that ends at the next 18:00 UTC, labelled
// as the daily close labels it, whatever the calendar date at the moment of the command.
struct OperatorCloseCase {
  const char* when;
  std::int64_t nowMs;
  const char* runningDay;
  std::int64_t nextDailyCloseMs;
};
void PrintTo(const OperatorCloseCase& c, std::ostream* os) { *os << c.when; }

class OperatorCloseTest : public ContestDaysTest, public ::testing::WithParamInterface<OperatorCloseCase> {};

TEST_P(OperatorCloseTest, ClosesTheRunningDayOnceUnderTheDailyCloseLabel) {
  const OperatorCloseCase& c = GetParam();
  now = c.nowMs;
  service->operatorWrite("/users/alice/hexa", 40);
  ContestOutcome outcome = service->closeContestNow();
  EXPECT_EQ(outcome.date, c.runningDay);
  EXPECT_EQ(at("/contests"), (Json{{c.runningDay, {{"hexa", {{"alice", 40}}}}}}));
  EXPECT_THROW(service->closeContestNow(), RequestError) << "a day is closed once";

  // Scores after the operator's close belong to the next day; the daily close of the day the
  // operator closed does not run again.
  service->operatorWrite("/users/alice/hexa", 7);
  now = c.nextDailyCloseMs - kDayMs;
  EXPECT_EQ(at("/users/alice/hexa"), Json(7));
  restart();
  EXPECT_EQ(at("/users/alice/hexa"), Json(7)) << "not closed again at a restart";
  now = c.nextDailyCloseMs - 1;
  EXPECT_EQ(at("/users/alice/hexa"), Json(7));
  now = c.nextDailyCloseMs;
  EXPECT_TRUE(at("/users/alice/hexa").is_null());
  EXPECT_EQ(at("/users/alice/totalwin"), Json(2));
}

INSTANTIATE_TEST_SUITE_P(
    Times, OperatorCloseTest,
    ::testing::Values(
        // 12:00 on 2026-12-23: the running day ends at 18:00 the same day.
        OperatorCloseCase{"Noon", kNoonMs, "2026-12-23", kNoonMs + 30 * kHourMs},
        // 20:00 on 2026-12-23: that day's close is past, the running day ends 2026-12-24 18:00.
        OperatorCloseCase{"Evening", kNoonMs + 8 * kHourMs, "2026-12-24", kNoonMs + 54 * kHourMs}),
    [](const ::testing::TestParamInfo<OperatorCloseCase>& i) { return std::string(i.param.when); });

}  // namespace
}  // namespace zv::backend::core
