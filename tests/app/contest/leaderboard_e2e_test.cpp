// The leaderboards end to end: players written into the embedded backend, the board opened as
// its button opens it, the rows and the player's own row read back through the driver.
#include <gtest/gtest.h>

#include "tests/app/contest/contest_session.h"

namespace zv::testing {
namespace {

using nlohmann::json;

json player(const std::string& nickname, const std::string& key, int score) {
  json p = {{key, score}, {"coin", 0}};
  if (!nickname.empty()) p["nickname"] = nickname;
  return p;
}

class Leaderboard : public ::testing::Test {
 protected:
  void SetUp() override { s.signUp("me@example.com"); }
  ContestSession s;
};

TEST_F(Leaderboard, FourEntriesFillFourRowsAndThePlayerAmongThemHidesTheOwnRow) {
  s.putPlayers({{"a", player("aye", "hexa", 40)}, {"c", player("cee", "hexa", 20)}, {"d", player("dee", "hexa", 10)}});
  s.hub.setDb("/users/" + s.me + "/hexa", 30);
  s.hub.setDb("/users/" + s.me + "/nickname", "meme");
  s.hub.setPref("hexa", 30);
  s.hub.setDb("/users/a/haftalik", 1);

  s.board("hexa");
  ASSERT_TRUE(s.hub.active("//leaderboard_panel"));
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"aye", "40"}, {"meme", "30"}, {"cee", "20"}, {"dee", "10"}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(s.rowShown(i)) << i;
    EXPECT_EQ(s.row(i, "nickname"), expected[i].first) << i;
    EXPECT_EQ(s.row(i, "score"), expected[i].second) << i;
  }
  EXPECT_EQ(s.row(1, "userid"), s.me);
  for (int i = 4; i < 10; ++i) EXPECT_FALSE(s.rowShown(i)) << i;
  EXPECT_TRUE(s.hub.active("//top10_0/premium"));
  EXPECT_FALSE(s.hub.active("//top10_2/premium"));
  // The player's row is marked; the own row and the separator go, as the player is in the ten.
  const auto colorOf = [&](int i) {
    return s.hub.send({{"cmd", "get"}, {"path", "//top10_" + std::to_string(i)}})["color"];
  };
  EXPECT_NE(colorOf(1), colorOf(0));
  EXPECT_EQ(colorOf(0), colorOf(2));
  EXPECT_FALSE(s.rowShown(10));
  EXPECT_FALSE(s.hub.active("//leader_cizgi"));
  EXPECT_EQ(s.row(10, "index"), "2");
  EXPECT_FALSE(s.hub.active("//encok_win_title"));
}

TEST_F(Leaderboard, AnEntryWithoutNicknameKeepsItsRowAndTheNextStillGetsTheFollowingRank) {
  s.putPlayers({{"top", player("topper", "roundball", 90)},
                {"anon", player("", "roundball", 80)},
                {"third", player("thirdy", "roundball", 70)}});
  s.board("roundball");
  EXPECT_EQ(s.row(0, "nickname"), "topper");
  EXPECT_FALSE(s.rowShown(1)) << "the nameless entry's row is left as it was (never filled)";
  EXPECT_EQ(s.row(2, "nickname"), "thirdy");
  EXPECT_EQ(s.row(2, "score"), "70");
  // The player has no roundball score but is delivered (entries lacking the key come first):
  // last of four, so outside the ten rows the own row shows with the rank.
  EXPECT_TRUE(s.rowShown(10));
  EXPECT_TRUE(s.hub.active("//leader_cizgi"));
  EXPECT_EQ(s.row(10, "index"), "4");
  EXPECT_EQ(s.row(10, "userid"), s.me);
}

TEST_F(Leaderboard, TheOwnRowShowsTheRankAmongAHundredOrTheCountFollowedByPlus) {
  // 99 others scoring 1..100 without 64; the player's 64 puts 36 above them: 37th.
  json others = json::object();
  for (int score = 1; score <= 100; ++score)
    if (score != 64) others["p" + std::to_string(score)] = player("n" + std::to_string(score), "720", score);
  s.putPlayers(others);
  s.hub.setDb("/users/" + s.me + "/720", 64);
  s.hub.setPref("720", 64);
  s.board("720");
  EXPECT_EQ(s.row(10, "index"), "37");
  EXPECT_EQ(s.row(10, "score"), "64");
  EXPECT_TRUE(s.rowShown(10));
  EXPECT_EQ(s.row(0, "score"), "100");
  EXPECT_EQ(s.row(9, "score"), "91");

  // With a score below all of them and a hundredth player above, the player falls out of the
  // last hundred.
  s.putPlayers({{"p0", player("zero", "720", 500)}});
  s.hub.setDb("/users/" + s.me + "/720", 0);
  s.hub.setPref("720", 0);
  s.board("720");
  EXPECT_EQ(s.row(10, "index"), "100+");
  EXPECT_EQ(s.row(10, "score"), "0");
  EXPECT_EQ(s.row(0, "nickname"), "zero");
}

TEST_F(Leaderboard, TheContestWinsBoardDoesNotReopenWhileItsTitleOrAProfileShows) {
  s.putPlayers({{"w1", player("winner", "totalwin", 5)}});
  s.board("totalwin");
  EXPECT_TRUE(s.hub.active("//encok_win_title"));
  EXPECT_EQ(s.row(0, "nickname"), "winner");
  EXPECT_EQ(s.row(10, "score"), "0") << "the profile loaded at start has no wins";

  // A new leader appears, but the board cannot be opened again while its title shows.
  s.putPlayers({{"w2", player("newking", "totalwin", 9)}});
  s.board("totalwin");
  EXPECT_EQ(s.row(0, "nickname"), "winner");

  // Another board hides the title; with a profile open the wins board still stays shut.
  s.board("hexa");
  EXPECT_FALSE(s.hub.active("//encok_win_title"));
  s.profile("w2");
  ASSERT_TRUE(s.hub.active("//profile_panel"));
  s.board("totalwin");
  EXPECT_FALSE(s.hub.active("//encok_win_title"));
  s.hub.click("//profile_panel/card/close_bt");
  s.board("totalwin");
  EXPECT_TRUE(s.hub.active("//encok_win_title"));
  EXPECT_EQ(s.row(0, "nickname"), "newking");
}

TEST_F(Leaderboard, RowsShowPresenceAndATapOpensThatPlayersProfile) {
  json online = player("onliner", "mergechain", 50);
  online["isOnline"] = 1;
  online["where"] = 6;
  json away = player("awayer", "mergechain", 40);
  away["songorulme"] = kStartMillis - 2 * kDayMillis;
  s.putPlayers({{"on", online}, {"off", away}});
  s.board("mergechain");
  EXPECT_EQ(s.row(0, "online/aaa"), "online");
  EXPECT_EQ(s.row(1, "online/aaa"), "2 d");
  const auto colorOf = [&](int i) {
    return s.hub.send({{"cmd", "get"}, {"path", "//top10_" + std::to_string(i) + "/online"}})["color"];
  };
  EXPECT_NE(colorOf(0), colorOf(1));

  s.hub.click("//top10_0");
  s.settle();
  ASSERT_TRUE(s.hub.active("//profile_panel"));
  EXPECT_EQ(s.hub.text("//nickname_profil"), "onliner");
  EXPECT_EQ(s.hub.text("//bio_profil"), "Now playing mergechain");
  EXPECT_TRUE(s.hub.logHas("profile: on"));
}

}  // namespace
}  // namespace zv::testing
