/*
 * Moves the fixture's clock across the 18:00 UTC contest close and checks what the backend does
 * with the stored scores: the winners gain totalwin, their scores are filed under /contests by
 * day, and the game keys leave the user records. Three tests write and read through the backend
 * directly, one of them restarting it to see a missed close made up. The last test watches the
 * close through a client's listener instead.
 */
#include <gtest/gtest.h>

#include "tests/platform/backend/backend_fixture.h"

namespace zv::testing {
namespace {

class ContestCloseTest : public BackendFixture {
 protected:
  static constexpr std::int64_t kCloseMs = kNoonMs + 6 * kHourMs;  // 2026-12-23 18:00 UTC
};

TEST_F(ContestCloseTest, ANewBackendIsReadyForTheVersionGate) {
  EXPECT_EQ(backend->read("/version"), Json(35));
  EXPECT_EQ(backend->read("/OnlineUsers"), Json(0));
  EXPECT_TRUE(backend->read("/contests").is_null());
}

TEST_F(ContestCloseTest, TheTopScoresWinTiesIncludedAndScoresAreCleared) {
  backend->write("/users", Json{
                               {"alice", {{"hexa", 300}, {"720", 50}, {"totalwin", 4}, {"nickname", "alice"}}},
                               {"bob", {{"hexa", 300}, {"720", 20}}},
                               {"carol", {{"hexa", 10}, {"roundball", 0}, {"nickname", "carol"}}},
                               {"dave", {{"nickname", "dave"}}},
                           });
  // One millisecond before the close the score must still stand. The read at 500 ms past it
  // already sees the finished close, with nothing pumped in between.
  now = kCloseMs - 1;
  EXPECT_EQ(backend->read("/users/alice/hexa"), Json(300)) << "not yet";
  now = kCloseMs + 500;
  Json users = backend->read("/users");

  // 4 earlier wins plus hexa with 300 and 720 with 50 make 6. The record of bob has no totalwin to
  // start from, so his single win creates it.
  EXPECT_EQ(users["alice"]["totalwin"], 6) << "won hexa (tied) and 720";
  EXPECT_EQ(users["bob"]["totalwin"], 1) << "a tie: both win";
  EXPECT_FALSE(users["carol"].contains("totalwin")) << "a score of 0 wins nothing";
  EXPECT_FALSE(users["dave"].contains("totalwin"));
  for (auto& [id, record] : users.items())
    for (const char* game : {"hexa", "720", "roundball"}) EXPECT_FALSE(record.contains(game)) << id << " " << game;
  EXPECT_EQ(users["carol"]["nickname"], "carol") << "only the game keys go";

  // Losing scores are not filed: bob's 20 in 720 and carol's 10 in hexa are missing, and roundball
  // has no entry because its best score was 0.
  Json contest = backend->read("/contests/2026-12-23");
  EXPECT_EQ(contest, (Json{{"hexa", {{"alice", 300}, {"bob", 300}}}, {"720", {{"alice", 50}}}}));
}

TEST_F(ContestCloseTest, AMissedCloseRunsOnceAtTheNextStart) {
  backend->write("/users/alice", Json{{"mergechain", 900}, {"nickname", "alice"}});
  stopBackend();
  now = kCloseMs + 40 * kHourMs;  // two days later, 10:00: two closes were missed while nobody ran
  startBackend();
  EXPECT_EQ(backend->read("/users/alice/totalwin"), Json(1));
  EXPECT_EQ(backend->read("/contests"), (Json{{"2026-12-23", {{"mergechain", {{"alice", 900}}}}}}))
      << "the scores are filed under the first contest day that ended; the later one had none";

  // This score comes after the late close, so it belongs to the contest day that ends at 18:00 on
  // the 25th and must outlive a restart at 10:00.
  backend->write("/users/alice/mergechain", 5);
  stopBackend();
  startBackend();
  EXPECT_EQ(backend->read("/users/alice/mergechain"), Json(5)) << "the same day is not closed twice";

  now = kCloseMs + 48 * kHourMs;  // 2026-12-25 18:00
  EXPECT_EQ(backend->read("/users/alice/totalwin"), Json(2));
  EXPECT_TRUE(backend->read("/contests/2026-12-25/mergechain/alice").is_number());
}

TEST_F(ContestCloseTest, TheCloseFollowsTheInjectedClockWhileClientsRun) {
  Client& c = connect();
  std::string uid = signUpWithRecord(c, "live@example.com");
  ASSERT_TRUE(await(c.database().reference("/users/" + uid + "/spinbreakout").set(77)).isCompleted());
  std::vector<bool> present;
  auto score = c.database().reference("/users/" + uid + "/spinbreakout").listen([&](const Snapshot& s) {
    present.push_back(s.exists());
  });
  // The clock may move once the first call has reported the score. Otherwise the listener could
  // hear just the cleared state, and the second call awaited below would not come.
  pumpUntil([&] { return present.size() == 1; });
  now = kCloseMs;
  pumpUntil([&] { return present.size() == 2; });  // the backend's own tick closes it
  EXPECT_FALSE(present.back());
  EXPECT_EQ(backend->read("/users/" + uid + "/totalwin"), Json(1));
}

}  // namespace
}  // namespace zv::testing
