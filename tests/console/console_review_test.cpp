// The review page through the real server, on a server that judges what players write: a score a
// player PUTs over REST with no play behind it is on the page with the play the server recorded
// beside it, a release keeps it and a reject removes it from the record, a held coin raise
// rejected goes back to the last accepted balance, and every decision is in the audit log.
#include <gtest/gtest.h>

#include <thread>

#include "tests/console/console_fixture.h"

namespace zv::server::testing {
namespace {

using namespace std::chrono_literals;

struct Player {
  std::string uid;
  std::string token;
};

class ConsoleReview : public SignedInConsole {
 protected:
  ConsoleReview() : SignedInConsole([](ServerSettings& s) { s.plausibility.enabled = true; }) {}

  Player signUp(const std::string& email, const std::string& nickname) {
    Json reply = httpRequest(server_.port(), http::verb::post, "/auth/signUp",
                             Json{{"email", email}, {"password", "secret1"}}.dump())
                     .json();
    Player p{reply.at("uid").get<std::string>(), reply.at("token").get<std::string>()};
    EXPECT_EQ(put(p, "nickname", nickname).status, 200u);
    return p;
  }

  // What a device sends with curl: its own record's child, with its own token.
  HttpReply put(const Player& p, const std::string& child, const Json& value) {
    return httpRequest(server_.port(), http::verb::put, "/db/users/" + p.uid + "/" + child + ".json", value.dump(),
                       {{"Authorization", "Bearer " + p.token}});
  }
  Json read(const Player& reader, const std::string& path) {
    return httpRequest(server_.port(), http::verb::get, "/db" + path + ".json", "", {{"Authorization", "Bearer " + reader.token}})
        .json();
  }

  // In a game on a live link for `duration`, then back on the hub: the play the server records.
  void play(const Player& p, int presenceIndex, std::chrono::milliseconds duration) {
    WsClient link(server_.port());
    ASSERT_EQ(link.call({{"op", "auth.resume"}, {"token", p.token}})["ok"], true);
    const std::string where = "/users/" + p.uid + "/where";
    ASSERT_EQ(link.call({{"op", "db.set"}, {"path", where}, {"value", presenceIndex}})["ok"], true);
    std::this_thread::sleep_for(duration);
    ASSERT_EQ(link.call({{"op", "db.set"}, {"path", where}, {"value", 0}})["ok"], true);
  }

  // The review page's held item of this player, or null.
  static Json heldOf(const Json& snapshot, const char* list, const Player& p) {
    for (const Json& item : snapshot.at(list))
      if (item.at("uid") == p.uid) return item;
    return nullptr;
  }

  // The newest entry of the console's audit log for this action on this player, or null.
  Json audited(const std::string& action, const Player& p) {
    const Json log = page("audit");
    for (const Json& e : log.at("entries"))
      if (e.at("action") == action && e.at("target").get<std::string>().find(p.uid) != std::string::npos) return e;
    return nullptr;
  }
};

TEST_F(ConsoleReview, AHeldScoreIsOnThePageWithItsPlayAndReleaseKeepsItWhileRejectRemovesIt) {
  Player ayla = signUp("ayla@example.com", "Ayla");
  Player mert = signUp("mert@example.com", "Mert");
  Player reader = signUp("reader@example.com", "Okur");
  play(ayla, 3, 300ms);  // Zuro (hexa): a moment of play, far from what the score needs
  ASSERT_EQ(put(ayla, "hexa", 90000).status, 200u);
  ASSERT_EQ(put(mert, "720", 5000).status, 200u);

  const Json snapshot = page("review");
  ASSERT_EQ(snapshot.at("scores").size(), 2u) << snapshot.dump();
  EXPECT_TRUE(snapshot.at("coins").empty());
  const Json aylas = heldOf(snapshot, "scores", ayla), merts = heldOf(snapshot, "scores", mert);
  ASSERT_TRUE(aylas.is_object() && merts.is_object()) << snapshot.dump();
  EXPECT_EQ(aylas["nickname"], "Ayla");
  EXPECT_EQ(aylas["game"], "hexa");
  EXPECT_EQ(aylas["score"], 90000);
  EXPECT_GE(aylas["playedMs"].get<std::int64_t>(), 300);
  EXPECT_LT(aylas["allowed"].get<std::int64_t>(), 90000);
  EXPECT_GT(aylas["heldMs"].get<std::int64_t>(), 0);
  EXPECT_EQ(merts["nickname"], "Mert");
  EXPECT_EQ(merts["playedMs"], 0);

  // The chosen item's player beside it: the play per game the server recorded, with its runs.
  const Json beside = page("review?uid=" + ayla.uid).at("player");
  ASSERT_TRUE(beside.is_object());
  EXPECT_EQ(beside["nickname"], "Ayla");
  ASSERT_EQ(beside["play"].size(), 1u) << beside.dump();
  EXPECT_EQ(beside["play"][0]["game"], "hexa");
  EXPECT_EQ(beside["play"][0]["runs"], 1);
  EXPECT_GE(beside["play"][0]["playedMs"].get<std::int64_t>(), 300);

  EXPECT_TRUE(read(reader, "/users/" + ayla.uid + "/hexa").is_null()) << "held: hidden from other players";
  // Today's contest shows the operator the held score, marked as held.
  auto heldOnToday = [&] {
    const Json today = page("today");
    for (const Json& board : today.at("boards"))
      for (const Json& row : board.at("rows"))
        if (board.at("key") == "hexa" && row.at("uid") == ayla.uid) return row.value("held", false);
    return false;
  };
  EXPECT_TRUE(heldOnToday());
  ASSERT_EQ(act("score.decide", {{"id", aylas["id"]}, {"decision", "release"}, {"reason", "seen playing it live"}}).status, 200u);
  ASSERT_EQ(act("score.decide", {{"id", merts["id"]}, {"decision", "reject"}}).status, 200u);
  EXPECT_EQ(act("score.decide", {{"id", merts["id"]}, {"decision", "release"}}).status, 404u) << "decided once only";

  EXPECT_EQ(read(reader, "/users/" + ayla.uid + "/hexa"), 90000) << "released: everyone sees it";
  EXPECT_FALSE(heldOnToday());
  EXPECT_TRUE(read(mert, "/users/" + mert.uid + "/720").is_null()) << "rejected: gone from the record, for its owner too";
  EXPECT_TRUE(page("review").at("scores").empty()) << "decided items leave the queue";

  const Json released = audited("score.release", ayla), rejected = audited("score.reject", mert);
  ASSERT_TRUE(released.is_object() && rejected.is_object());
  EXPECT_EQ(released["actor"], kOperatorEmail);
  EXPECT_EQ(released["reason"], "seen playing it live");
  EXPECT_EQ(released["after"]["score"], 90000);
  EXPECT_EQ(rejected["before"]["score"], 5000);
  EXPECT_TRUE(rejected["after"]["score"].is_null());
  EXPECT_EQ(rejected["after"]["state"], "rejected");
}

TEST_F(ConsoleReview, AHeldCoinRaiseRejectedRevertsToTheLastAcceptedBalanceAndAReleaseKeepsIt) {
  struct Case {
    const char* email;
    const char* decision;
    std::int64_t balanceAfter;
    const char* action;
  };
  const Case cases[] = {{"reject@example.com", "reject", 300, "coins.reject"},
                        {"release@example.com", "release", 1000000, "coins.release"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.decision);
    Player p = signUp(c.email, "Zengin");
    ASSERT_EQ(put(p, "coin", 300).status, 200u);  // the first daily reward: within the rules
    ASSERT_EQ(put(p, "coin", 1000000).status, 200u) << "stored as written, and held";

    const Json snapshot = page("review?uid=" + p.uid);
    const Json held = heldOf(snapshot, "coins", p);
    ASSERT_TRUE(held.is_object()) << snapshot.dump();
    EXPECT_EQ(held["nickname"], "Zengin");
    EXPECT_EQ(held["accepted"], 300);
    EXPECT_EQ(held["written"], 1000000);
    const Json& ledger = snapshot.at("player").at("ledger");
    ASSERT_EQ(ledger.size(), 1u) << "the held raise is no accepted change: " << ledger.dump();
    EXPECT_EQ(ledger[0]["new"], 300);
    EXPECT_EQ(ledger[0]["cause"], "player");
    EXPECT_EQ(snapshot["player"]["coins"]["accepted"], 300);

    ASSERT_EQ(act("coins.decide", {{"id", held["id"]}, {"decision", c.decision}, {"reason", "checked the receipts"}}).status, 200u);
    EXPECT_EQ(read(p, "/users/" + p.uid + "/coin"), c.balanceAfter);
    EXPECT_TRUE(heldOf(page("review"), "coins", p).is_null());
    const Json entry = audited(c.action, p);
    ASSERT_TRUE(entry.is_object());
    EXPECT_EQ(entry["actor"], kOperatorEmail);
    EXPECT_EQ(entry["before"]["coin"], 1000000);
    EXPECT_EQ(entry["after"]["coin"], c.balanceAfter);
    EXPECT_EQ(entry["reason"], "checked the receipts");
  }
}

// An operator's adjustment is a balance the server accepts: the device's next balance, built on it,
// is judged from there, and is not held for coins the operator gave. While a raise is held, an
// adjustment would be added to a balance nobody accepted, so the console asks for the decision first.
TEST_F(ConsoleReview, CoinsAnOperatorAdjustedAreAcceptedAndAHeldBalanceIsDecidedBeforeAnyAdjustment) {
  Player p = signUp("grant@example.com", "Odullu");
  ASSERT_EQ(put(p, "coin", 300).status, 200u);
  ASSERT_EQ(act("coins.adjust", {{"uid", p.uid}, {"delta", 5000}, {"reason", "a lost tournament prize"}}).status, 200u);
  ASSERT_EQ(put(p, "coin", 5300 + 250).status, 200u) << "the device's next daily reward, on top of the grant";
  const Json snapshot = page("review?uid=" + p.uid);
  EXPECT_TRUE(heldOf(snapshot, "coins", p).is_null()) << snapshot.dump();
  EXPECT_EQ(snapshot["player"]["coins"]["accepted"], 5550);

  ASSERT_EQ(put(p, "coin", 1000000).status, 200u);
  const Json held = heldOf(page("review"), "coins", p);
  ASSERT_TRUE(held.is_object());
  HttpReply refused = act("coins.adjust", {{"uid", p.uid}, {"delta", 10}, {"reason", "goodwill"}});
  EXPECT_EQ(refused.status, 409u) << refused.body;
  EXPECT_EQ(read(p, "/users/" + p.uid + "/coin"), 1000000) << "the refused adjustment changed nothing";
  ASSERT_EQ(act("coins.decide", {{"id", held["id"]}, {"decision", "reject"}}).status, 200u);
  EXPECT_EQ(read(p, "/users/" + p.uid + "/coin"), 5550) << "back to the balance the grant was part of";
  EXPECT_EQ(act("coins.adjust", {{"uid", p.uid}, {"delta", 10}, {"reason", "goodwill"}}).status, 200u);
}

// The contest close passes a held score over and clears it with every other score; the item stays
// in the queue, and the page says a release would bring nothing back.
TEST_F(ConsoleReview, AHeldScoreTheCloseClearedSaysItIsNoLongerInTheRecord) {
  Player p = signUp("late@example.com", "Gecikmis");
  ASSERT_EQ(put(p, "mergechain", 50000).status, 200u);
  EXPECT_EQ(heldOf(page("review"), "scores", p)["inRecord"], true);
  {
    backend::core::ServiceOptions options;
    options.dataDir = server_.dir() / "backend";
    backend::core::Service beside(options);  // zorvana-admin close-contest, beside the server
    beside.closeContestNow();
  }
  ASSERT_TRUE(eventually([&] { return heldOf(page("review"), "scores", p)["inRecord"] == false; }));
}

TEST_F(ConsoleReview, ADecisionWithoutTheCsrfTokenOrASessionLeavesTheItemHeld) {
  Player p = signUp("held@example.com", "Bekleyen");
  ASSERT_EQ(put(p, "roundball", 9000).status, 200u);
  const Json held = heldOf(page("review"), "scores", p);
  ASSERT_TRUE(held.is_object());
  const Json body = {{"id", held["id"]}, {"decision", "reject"}};
  EXPECT_EQ(act("score.decide", body, false).status, 403u);
  EXPECT_EQ(httpRequest(server_.port(), http::verb::post, "/console/api/score.decide", body.dump(),
                        {{"X-CSRF-Token", signIn_.csrf}, {"Authorization", "Bearer " + p.token}})
                .status,
            401u)
      << "a player's own token is no operator's session";
  EXPECT_TRUE(heldOf(page("review"), "scores", p).is_object());
  EXPECT_EQ(read(p, "/users/" + p.uid + "/roundball"), 9000);
  EXPECT_TRUE(audited("score.reject", p).is_null());
}

}  // namespace
}  // namespace zv::server::testing
