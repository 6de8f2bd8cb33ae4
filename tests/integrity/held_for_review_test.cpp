// Through a real server on loopback, with REST calls as curl makes them: scores the server saw no
// play for are stored but held (the owner sees them, other players and the contest close do not),
// coin balances the reward rules cannot explain are held the same way, and an operator's release
// or reject does what it says, with an audit entry written in the same change.
#include <gtest/gtest.h>

#include <thread>

#include "backend/audit_log.h"
#include "backend/error_texts.h"
#include "backend/service.h"
#include "backend/store_damage.h"
#include "tests/console/console_fixture.h"
#include "tests/integrity/review_fixture.h"
#include "tests/server/child_process.h"

namespace zv::server::testing {
namespace {

using namespace std::chrono_literals;
using backend::core::ReviewDecision;

// Two players upload the same game's score, one with recorded play behind it and one with none.
// The test then compares what the owner, another player, the board, the review queue and the
// contest close each make of the held score.
TEST(HeldForReview, AScoreWithNoPlayIsHeldAndPassedOverWhilePlayedScoresCount) {
  JudgingServer server;
  Player cheat = server.signUp("cheat@example.com");
  Player honest = server.signUp("honest@example.com");

  // 1.5 s of Zuro (presence index 3) on a live link allow 1.5 / 60 of a minute's points.
  server.play(honest, 3, 1500ms);
  const std::int64_t allowed = server.allowedFor("hexa", 1500);
  // Guards the upload below: with a bound near zero, allowed - 1 would no longer be a real score
  // and the board checks would prove nothing.
  ASSERT_GT(allowed, 10);
  EXPECT_EQ(server.uploadAllKeys(honest, "hexa", allowed - 1).status, 200u);
  HttpReply cheating = server.uploadAllKeys(cheat, "hexa", 2147483647);
  EXPECT_EQ(cheating.status, 200u) << "the hub's one update of every key must not fail: " << cheating.body;

  EXPECT_EQ(server.get(cheat, "/users/" + cheat.uid + "/hexa"), 2147483647) << "the owner sees what was written";
  EXPECT_FALSE(server.get(honest, "/users/" + cheat.uid).contains("hexa")) << "others see the record without it";
  EXPECT_TRUE(server.get(honest, "/users/" + cheat.uid).contains("720")) << "the other keys stay visible";
  // The held score is far higher, so a limit of 1 shows that held rows are passed over before the
  // board is cut to length. Cutting first would leave this list empty.
  EXPECT_EQ(server.board(honest, "hexa", 1), std::vector<std::string>{honest.uid});
  EXPECT_EQ(server.board(honest, "hexa", 5), std::vector<std::string>{honest.uid}) << "no row for the held score";
  EXPECT_EQ(server.board(cheat, "hexa", 1), std::vector<std::string>{cheat.uid}) << "the owner's board shows it";

  const backend::core::ReviewQueue queue = server.operatorService().reviewQueue();
  ASSERT_EQ(queue.scores.size(), 1u);
  EXPECT_EQ(queue.scores[0].uid, cheat.uid);
  EXPECT_EQ(queue.scores[0].game, "hexa");
  // Zero because this player never called play(); the queue gives the operator the recorded play
  // time next to the score.
  EXPECT_EQ(queue.scores[0].playedMs, 0);
  EXPECT_TRUE(queue.coins.empty());

  const backend::core::ContestOutcome outcome = server.operatorService().closeContestNow();
  std::vector<std::string> hexaWinners;
  // The uploads write every game's key, so the outcome can name winners of other games as well;
  // only the hexa ones matter here.
  for (const auto& w : outcome.winners)
    if (w.game == "hexa") hexaWinners.push_back(w.uid);
  EXPECT_EQ(hexaWinners, std::vector<std::string>{honest.uid});
  // Read through the operator's view, so a null means that no win was credited, not that it was
  // hidden from the reader.
  EXPECT_TRUE(server.operatorService().operatorRead("/users/" + cheat.uid + "/totalwin").is_null());
}

// The same score is uploaded three times, with 0, 1000 and then 2000 ms of play recorded. It needs
// 1500 ms, so the first two uploads are held and the third counts. Play time therefore adds up
// over visits, and each upload is judged afresh.
TEST(HeldForReview, TheSameScoreAfterEnoughRecordedPlayCounts) {
  JudgingServer server;
  Player p = server.signUp("later@example.com");
  Player other = server.signUp("other@example.com");
  const std::int64_t score = server.allowedFor("stacktheblocks", 1500);
  ASSERT_GT(score, 0);
  EXPECT_EQ(server.uploadAllKeys(p, "stacktheblocks", score).status, 200u);
  EXPECT_TRUE(server.board(other, "stacktheblocks", 5).empty()) << "held before any play";
  server.play(p, 1, 1000ms);  // the stacking game's presence index: not yet enough
  EXPECT_EQ(server.uploadAllKeys(p, "stacktheblocks", score).status, 200u);
  EXPECT_TRUE(server.board(other, "stacktheblocks", 5).empty()) << "still held";
  // Two held uploads of the same score leave one entry in the queue, not two.
  ASSERT_EQ(server.operatorService().reviewQueue().scores.size(), 1u);

  server.play(p, 1, 1000ms);
  // The hub uploads the device's best again at its next return from a game.
  EXPECT_EQ(server.uploadAllKeys(p, "stacktheblocks", score).status, 200u);
  EXPECT_EQ(server.board(other, "stacktheblocks", 1), std::vector<std::string>{p.uid});
  EXPECT_TRUE(server.operatorService().reviewQueue().scores.empty()) << "the play now explains it";
}

// Walks one balance through changes the reward rules can explain, then one they cannot, then a
// referral credit on top of the held balance. The figures of each step build on the one before, so
// the steps cannot be reordered or changed alone.
TEST(HeldForReview, TheDailyRewardAndTheSpinAreAcceptedAndARaiseBeyondTheRulesIsHeld) {
  JudgingServer server;
  Player p = server.signUp("coins@example.com");
  Player friendOfP = server.signUp("friend@example.com");
  struct Step {
    const char* what;
    std::int64_t balance;
  };
  // Each as the hub writes it: the new balance, computed on the device.
  const Step accepted[] = {{"day 1 of the ladder", 250}, {"a spin at its largest", 250 + 149},
                           {"a premium entry", 399 - 250}, {"day 7 of the ladder", 149 + 1500}};
  // The balances written are 250, 399, 149 and 1649. The queue is checked after each write, so a
  // failure names the step that was held by mistake.
  for (const Step& step : accepted) {
    EXPECT_EQ(server.put(p, "/users/" + p.uid + "/coin", step.balance).status, 200u) << step.what;
    EXPECT_TRUE(server.operatorService().reviewQueue().coins.empty()) << step.what;
  }
  EXPECT_EQ(server.put(p, "/users/" + p.uid + "/coin", 1000000).status, 200u);
  EXPECT_EQ(server.get(p, "/users/" + p.uid + "/coin"), 1000000) << "stored as written";
  auto coins = server.operatorService().reviewQueue().coins;
  ASSERT_EQ(coins.size(), 1u);
  // The hold keeps two figures: the last balance the rules explained, 1649, and the one the player
  // wrote. A reject needs the first to know where to go back to.
  EXPECT_EQ(coins[0].accepted, 1649);
  EXPECT_EQ(coins[0].written, 1000000);

  // A referral credit is the backend's own and counts as accepted, held balance or not.
  EXPECT_EQ(server.put(friendOfP, "/users/" + friendOfP.uid + "/reference", p.uid).status, 200u);
  // The queue is a copy taken at the time of the call, so it has to be fetched again to see the
  // effect of the referral.
  coins = server.operatorService().reviewQueue().coins;
  ASSERT_EQ(coins.size(), 1u);
  // The credit of 250 goes onto the held balance too: 1000000 + 250. The hold stays a single entry
  // with its written figure moved up.
  EXPECT_EQ(coins[0].written, 1000250);

  server.operatorService().decideCoinHold(coins[0].id, ReviewDecision::Reject, "ops@example.com", "no such rewards");
  // The reject takes away only the unexplained raise. The accepted side had grown to 1649 + 250 =
  // 1899 while the hold was open, so the referral credit survives.
  EXPECT_EQ(server.get(p, "/users/" + p.uid + "/coin"), 1649 + 250) << "back to the last accepted balance";
  const backend::core::PlayerReview review = server.operatorService().playerReview(p.uid);
  std::vector<std::pair<std::int64_t, std::string>> ledger;
  for (const auto& line : review.ledger) ledger.emplace_back(line.newValue, line.cause);
  // Read from the end, the rows follow the balance up to the hold, 250, 399, 149, 1649, and then
  // the referral to 1899. The 1000000 the player wrote has no row, and neither has the reject.
  const std::vector<std::pair<std::int64_t, std::string>> expected = {
      {1899, "referral"}, {1649, "player"}, {149, "player"}, {399, "player"}, {250, "player"}};
  EXPECT_EQ(ledger, expected) << "every accepted change, newest first; the held one is not among them";
  EXPECT_EQ(review.ledger.back().connection, "tool") << "written over REST, a tool's connection";

  const auto audit = server.audit();
  ASSERT_FALSE(audit.empty());
  // The audit list runs newest first, so the entry at 0 is the decision just made. Its before and
  // after figures are the balance the player saw, 1000250, and the one restored, 1899.
  EXPECT_EQ(audit[0].action, "coins.reject");
  EXPECT_EQ(audit[0].actor, "ops@example.com");
  EXPECT_EQ(audit[0].before["coin"], 1000250);
  EXPECT_EQ(audit[0].after["coin"], 1899);
  EXPECT_EQ(audit[0].reason, "no such rewards");
}

// Runs both decisions on both kinds of hold, one new player per case but all on one server. Each
// case expects exactly one held item, so each must leave its queue empty for the next.
TEST(HeldForReview, ReleaseAndRejectDoWhatTheySayAndAreAudited) {
  JudgingServer server;
  Player reader = server.signUp("reader@example.com");
  struct Case {
    const char* email;
    ReviewDecision decision;
    bool score;  // a held score, else a held balance
    std::string action;
  };
  const Case cases[] = {{"a@example.com", ReviewDecision::Release, true, "score.release"},
                        {"b@example.com", ReviewDecision::Reject, true, "score.reject"},
                        {"c@example.com", ReviewDecision::Release, false, "coins.release"},
                        {"d@example.com", ReviewDecision::Reject, false, "coins.reject"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    Player p = server.signUp(c.email);
    if (c.score) {
      // No play was recorded for this player, so 5000 is held at once.
      server.uploadAllKeys(p, "720", 5000);
      const auto held = server.operatorService().reviewQueue().scores;
      ASSERT_EQ(held.size(), 1u);
      server.operatorService().decideScoreHold(held[0].id, c.decision, "ops@example.com", "");
      const bool released = c.decision == ReviewDecision::Release;
      EXPECT_EQ(server.get(p, "/users/" + p.uid + "/720"), released ? Json(5000) : Json()) << "rejected: removed";
      // In the reject case the board is not empty: the player released in the case before still
      // leads it with 5000. That is why the check compares the uid and not just whether a row
      // exists.
      const std::vector<std::string> top = server.board(reader, "720", 1);
      EXPECT_EQ(!top.empty() && top[0] == p.uid, released) << "a released score leads the board";
    } else {
      // The first write is small enough to be accepted and gives the reject a balance to return
      // to; the second, a raise of 89700, is the one held.
      server.put(p, "/users/" + p.uid + "/coin", 300);
      server.put(p, "/users/" + p.uid + "/coin", 90000);
      const auto held = server.operatorService().reviewQueue().coins;
      ASSERT_EQ(held.size(), 1u);
      server.operatorService().decideCoinHold(held[0].id, c.decision, "ops@example.com", "");
      const bool released = c.decision == ReviewDecision::Release;
      EXPECT_EQ(server.get(p, "/users/" + p.uid + "/coin"), released ? 90000 : 300);
      // After a release the balance is the accepted one: spending from it is judged from there.
      EXPECT_EQ(server.put(p, "/users/" + p.uid + "/coin", released ? 89750 : 50).status, 200u);
      // Both follow-up writes spend 250, from 90000 to 89750 or from 300 to 50. Had the release
      // left 300 as the accepted balance, 89750 would look like a new raise and be held again.
      EXPECT_TRUE(server.operatorService().reviewQueue().coins.empty());
    }
    const auto audit = server.audit();
    ASSERT_FALSE(audit.empty());
    EXPECT_EQ(audit[0].action, c.action);
    EXPECT_NE(audit[0].target.find(p.uid), std::string::npos);
    EXPECT_EQ(audit[0].before["state"], "held");
    EXPECT_EQ(audit[0].after["state"], c.decision == ReviewDecision::Release ? "released" : "rejected");
    // The conditional picks the call for the case's kind of hold. Id 1 is long decided by the
    // later cases, and a decided id must throw rather than quietly apply a second time.
    EXPECT_THROW(c.score ? server.operatorService().decideScoreHold(1, c.decision, "ops", "")
                         : server.operatorService().decideCoinHold(1, c.decision, "ops", ""),
                 backend::core::RequestError)
        << "a decided item cannot be decided again";
  }
}

// Two visits to one game must add up, the first left in the normal way and the second cut off. The
// sleeps set the limits at the end: at least 300 + 400 ms, and less than that plus the 600 ms
// after the drop.
TEST(HeldForReview, PlayTimeCountsVisitsAndAGameLeftByADroppedConnectionEndsAtTheDrop) {
  JudgingServer server;
  Player p = server.signUp("visits@example.com");
  server.play(p, 2, 300ms);  // one visit to the breakout game, left for the hub
  auto link = server.link(p);
  // Writes the presence key over the link directly instead of through play(), so that the visit is
  // still open when the connection goes.
  ASSERT_EQ(link->call({{"op", "db.set"}, {"path", "/users/" + p.uid + "/where"}, {"value", 2}})["ok"], true);
  std::this_thread::sleep_for(400ms);
  link->dropAbruptly();
  // The server notices the drop in its own time, so the test polls until the second visit has an
  // end time.
  ASSERT_TRUE(eventually([&] {
    auto visits = server.operatorService().playerReview(p.uid).visits;
    return visits.size() == 2 && visits[1].leftMs.has_value();
  }));
  // Time that must not count. If the visit went on after the drop, the total would reach 300 + 400
  // + 600 = 1300 ms and fail the upper limit below.
  std::this_thread::sleep_for(600ms);
  const backend::core::PlayerReview review = server.operatorService().playerReview(p.uid);
  ASSERT_EQ(review.play.size(), 1u);
  EXPECT_EQ(review.play[0].game, "spinbreakout");
  EXPECT_EQ(review.play[0].runs, 2);
  EXPECT_GE(review.play[0].playedMs, 700);
  EXPECT_LT(review.play[0].playedMs, 1300) << "the time after the drop is not play";
}

// The operator's tool on the server's folder beside the running server, as an operator types it.
TEST(HeldForReview, TheAdminToolListsShowsAndDecides) {
  JudgingServer server;
  Player p = server.signUp("tool@example.com");
  server.uploadAllKeys(p, "roundball", 777);
  const std::string admin = std::string(ZV_BINARY_DIR) + "/apps/zorvana-admin/zorvana-admin";
  const std::string dir = server.backendDir().string();
  // Puts the program and its folder option before the given arguments and returns what the tool
  // printed, which the checks search for text.
  auto run = [&](std::vector<std::string> args) {
    args.insert(args.begin(), {admin, "--backend-dir", dir});
    return runToEnd(args);
  };
  // Diagnostic lines share the pipe: the JSON starts at its brace.
  auto json = [&](std::vector<std::string> args) {
    const std::string out = run(std::move(args));
    // With no brace in the output, find gives npos; the min turns that into the end of the string,
    // so substr yields an empty text instead of throwing. The false makes a failed parse return a
    // discarded value, and the checks then fail rather than the test aborting.
    return Json::parse(out.substr(std::min(out.find('{'), out.size())), nullptr, false);
  };
  const std::string listed = run({"review", "list"});
  EXPECT_NE(listed.find("score 1: " + p.uid + " roundball = 777"), std::string::npos) << listed;
  const Json queue = json({"review", "list", "--json"});
  ASSERT_EQ(queue["scores"].size(), 1u);
  EXPECT_EQ(queue["scores"][0]["playedMs"], 0);
  const Json review = json({"review", "show", p.uid});
  EXPECT_TRUE(review["play"].empty()) << "no play recorded";
  EXPECT_NE(run({"review", "reject", "score", "1", "no play behind it"}).find("score 1 rejected"), std::string::npos);
  EXPECT_TRUE(server.get(p, "/users/" + p.uid + "/roundball").is_null());
  // The tool has no signed-in operator, so the audit entry carries the tool's own name as the
  // actor.
  EXPECT_EQ(server.audit().at(0).actor, "zorvana-admin");
  EXPECT_EQ(server.audit().at(0).reason, "no play behind it");
  EXPECT_NE(run({"review", "list"}).find("nothing is held"), std::string::npos);

  // Released from the tool, the score shows on a board the server had read (and kept) before.
  Player reader = server.signUp("reader@example.com");
  server.uploadAllKeys(p, "720", 4000);
  // Has the server read the board while the score is still held, which the release below depends
  // on. Emptiness is tested first because [0] on an empty list is undefined.
  EXPECT_TRUE(server.board(reader, "720", 1).empty() || server.board(reader, "720", 1)[0] != p.uid);
  // The second hold gets id 2 although the first was rejected: ids are not reused.
  EXPECT_NE(run({"review", "release", "score", "2"}).find("score 2 released"), std::string::npos);
  // The release was made by another process on the same folder, so the running server must notice
  // the change and not answer from the board it read before.
  EXPECT_EQ(server.board(reader, "720", 1), std::vector<std::string>{p.uid});
}

// The console's review calls, with an operator's session and its CSRF token, as its page makes them.
TEST(HeldForReview, TheConsoleListsAndDecidesUnderTheOperatorsSession) {
  JudgingServer server;
  addOperator(server.server());
  const ConsoleSignIn op = consoleSignIn(server.server().port());
  ASSERT_EQ(op.status, 200u);
  // Posts one console call with the session cookie. The CSRF header can be left out, to show that
  // the cookie alone is not enough for a decision.
  auto act = [&](const std::string& name, const Json& body, bool withCsrf = true) {
    std::map<std::string, std::string> headers = {{"Cookie", "zv_console=" + op.token},
                                                  {"Content-Type", "application/json"}};
    if (withCsrf) headers["X-CSRF-Token"] = op.csrf;
    return httpRequest(server.server().port(), http::verb::post, "/console/api/" + name, body.dump(), headers);
  };
  Player p = server.signUp("console@example.com");
  Player reader = server.signUp("watcher@example.com");
  server.uploadAllKeys(p, "hexa", 5000);

  HttpReply listed = act("review.list", Json::object());
  ASSERT_EQ(listed.status, 200u) << listed.body;
  ASSERT_EQ(listed.json()["value"]["scores"].size(), 1u);
  const Json held = listed.json()["value"]["scores"][0];
  EXPECT_EQ(held["uid"], p.uid);
  HttpReply player = act("review.player", {{"uid", p.uid}});
  EXPECT_EQ(player.json()["value"]["uid"], p.uid);

  EXPECT_NE(act("score.decide", {{"id", held["id"]}, {"decision", "release"}, {"reason", "x"}}, false)
                .status,
            200u)
      << "no decision without the CSRF token";
  // A decision other than release or reject is a bad request. The release that follows also proves
  // that neither refused call changed the hold.
  EXPECT_EQ(act("score.decide", {{"id", held["id"]}, {"decision", "keep"}, {"reason", "x"}}).status,
            400u);
  HttpReply released =
      act("score.decide", {{"id", held["id"]}, {"decision", "release"}, {"reason", "replay seen"}});
  EXPECT_EQ(released.status, 200u) << released.body;
  EXPECT_EQ(server.board(reader, "hexa", 1), std::vector<std::string>{p.uid});
  // The request body names no actor; the audit entry takes it from the session.
  EXPECT_EQ(server.audit().at(0).actor, kOperatorEmail);
  EXPECT_EQ(server.audit().at(0).action, "score.release");
  EXPECT_NE(act("score.decide", {{"id", held["id"]}, {"decision", "reject"}, {"reason", "x"}}).status,
            200u)
      << "a decided item is no longer held";

  // The console's own coin adjustment is an operator's credit: accepted, and in the ledger.
  ASSERT_EQ(act("coins.adjust", {{"uid", p.uid}, {"delta", 5000}, {"reason", "prize"}}).status, 200u);
  const Json ledger = act("review.player", {{"uid", p.uid}}).json()["value"]["ledger"];
  // The uploaded scores leave no row in the coin ledger, so the adjustment stands alone, taking
  // the balance from nothing to 5000.
  ASSERT_EQ(ledger.size(), 1u);
  EXPECT_EQ(ledger[0]["cause"], "adjust");
  EXPECT_EQ(ledger[0]["new"], 5000);
  EXPECT_TRUE(act("review.list", Json::object()).json()["value"]["coins"].empty());
}

// The app's own embedded backend judges nothing: its only player is the device's owner.
TEST(HeldForReview, TheEmbeddedBackendHoldsNothingUnlessAskedTo) {
  for (bool enabled : {false, true}) {
    zv::testing::TempDir dir;
    backend::core::ServiceOptions o;
    o.dataDir = dir.path();
    // Keeps the password hashing cheap, since each pass creates two accounts.
    o.passwordCost = backend::core::PasswordCost::minimum();
    o.plausibility.enabled = enabled;
    backend::core::Service service(o);
    auto call = [&](backend::core::SessionId id, Json request) {
      Json reply;
      // The callback writes into the local reply by reference, so this helper relies on handle()
      // answering before it returns.
      std::vector<backend::core::ServiceCall> calls{{id, std::move(request), [&](Json r) { reply = std::move(r); }}};
      service.handle(calls);
      return reply;
    };
    service.openSession(1, [](Json) {});
    service.openSession(2, [](Json) {});
    const std::string uid =
        call(1, {{"op", "auth.create"}, {"email", "solo@example.com"}, {"password", "secret1"}})["value"]["uid"];
    call(2, {{"op", "auth.create"}, {"email", "peer@example.com"}, {"password", "secret1"}});
    // One update writes a score and a balance with no play and no rewards behind them, so a
    // judging service has to hold both children separately.
    call(1, {{"op", "db.update"}, {"path", "/users/" + uid}, {"children", {{"hexa", 99999}, {"coin", 5000000}}}});
    // Session 2 is the other player. The owner would see the score either way, so only this reader
    // can tell a held score from a counted one.
    const Json seen = call(2, {{"op", "db.get"}, {"path", "/users/" + uid + "/hexa"}})["value"]["value"];
    EXPECT_EQ(seen, enabled ? Json() : Json(99999)) << "enabled: " << enabled;
    const backend::core::ReviewQueue queue = service.reviewQueue();
    EXPECT_EQ(queue.scores.size(), enabled ? 1u : 0u);
    EXPECT_EQ(queue.coins.size(), enabled ? 1u : 0u);
    EXPECT_EQ(service.playerReview(uid).ledger.size(), 0u) << "held changes are not in the ledger";
  }
}

}  // namespace
}  // namespace zv::server::testing
