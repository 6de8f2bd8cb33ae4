// What an operator does from the console reaches the devices through the same server: a message
// to a topic arrives on a subscribed device, a promo code made in the console is redeemed, the
// version gate moves. Malformed actions are refused and change nothing.
#include <gtest/gtest.h>

#include "tests/console/console_fixture.h"

namespace zv::server::testing {
namespace {

using ConsoleActions = SignedInConsole;

// The device registers an installation and then subscribes over the same connection, which stays
// open to receive the push. The text carries tags and Turkish letters and must arrive exactly as
// typed, neither escaped nor stripped.
TEST_F(ConsoleActions, AMessageToATopicArrivesOnASubscribedDevice) {
  WsClient device(server_.port());
  ASSERT_TRUE(device.call({{"op", "msg.register"}, {"installation", "phone-1"}})["ok"]);
  ASSERT_TRUE(device.call({{"op", "msg.subscribe"}, {"topic", "contest"}})["ok"]);
  HttpReply sent = act("message.send", {{"topic", "contest"}, {"title", "Son saat"}, {"body", "<b>Yarışma</b> bitiyor"}});
  ASSERT_EQ(sent.status, 200u) << sent.body;
  // Counts the installations the topic reached; phone-1 is the only subscriber.
  EXPECT_EQ(sent.json()["value"]["installations"], 1);
  auto push = device.waitPush([](const Json& p) { return p.value("push", "") == "message"; });
  // Must be an ASSERT, as the lines below dereference the push.
  ASSERT_TRUE(push);
  EXPECT_EQ((*push)["message"]["title"], "Son saat");
  EXPECT_EQ((*push)["message"]["body"], "<b>Yarışma</b> bitiyor");
}

// A device redeems a code by writing it to its own promocode path; there is no separate operation.
// The server credits the coins as part of that write, so a new account reads 50 right after it.
TEST_F(ConsoleActions, APromoCodeMadeInTheConsoleIsRedeemedOnceByADevice) {
  ASSERT_EQ(act("promo.create", {{"code", "WINTER50"}, {"coins", 50}}).status, 200u);
  WsClient device(server_.port());
  const std::string uid = device.signUp("ayla@example.com");
  const std::string promo = "/users/" + uid + "/promocode";
  EXPECT_TRUE(device.call({{"op", "db.set"}, {"path", promo}, {"value", "WINTER50"}})["ok"]);
  EXPECT_EQ(device.call({{"op", "db.get"}, {"path", "/users/" + uid + "/coin"}})["value"]["value"], 50);
  ASSERT_EQ(act("promo.disable", {{"code", "WINTER50"}}).status, 200u);
  // A second player who has never entered the code is refused as well, since disabling applies to
  // the code and not to those who used it.
  WsClient other(server_.port());
  const std::string late = other.signUp("mert@example.com");
  EXPECT_FALSE(other.call({{"op", "db.set"}, {"path", "/users/" + late + "/promocode"}, {"value", "WINTER50"}})["ok"]);
}

TEST_F(ConsoleActions, TheVersionGateMovesForEveryDevice) {
  ASSERT_EQ(act("version.set", {{"version", 36}, {"reason", "35 loses scores"}}).status, 200u);
  // This connection never signs up: the version can be read without an account, so a device can
  // check it before sign-in.
  WsClient device(server_.port());
  EXPECT_EQ(device.call({{"op", "db.get"}, {"path", "/version"}})["value"]["value"], 36);
}

TEST_F(ConsoleActions, MalformedActionsAreRefusedAndChangeNothing) {
  WsClient device(server_.port());
  // The player exists, so the coin cases below with this uid fail on their amount or reason and
  // not with a 404 for an unknown player.
  const std::string uid = device.signUp("ayla@example.com");
  ASSERT_TRUE(device.call({{"op", "db.set"}, {"path", "/users/" + uid + "/nickname"}, {"value", "Ayla"}})["ok"]);
  struct Case {
    const char* name;
    std::string action;
    Json body;
    unsigned status;
  };
  // A malformed body gives 400, and a well-formed one naming something that does not exist gives
  // 404. "../version" is therefore just an unknown player, not a path to follow. The decision word
  // is checked before the item is looked up: "approve" on id 1 gives 400 although nothing is held,
  // while "release" on id 99 gets as far as the lookup and gives 404. Numbers sent as text, "10"
  // or "1", are not converted.
  const std::vector<Case> cases = {
      {"coins without a reason", "coins.adjust", {{"uid", uid}, {"delta", 10}}, 400},
      {"coins with a blank reason", "coins.adjust", {{"uid", uid}, {"delta", 10}, {"reason", "  "}}, 400},
      {"coins by nothing", "coins.adjust", {{"uid", uid}, {"delta", 0}, {"reason", "x"}}, 400},
      {"coins past 32 bits", "coins.adjust", {{"uid", uid}, {"delta", 5000000000LL}, {"reason", "x"}}, 400},
      {"coins as text", "coins.adjust", {{"uid", uid}, {"delta", "10"}, {"reason", "x"}}, 400},
      {"coins for nobody", "coins.adjust", {{"uid", "nobody"}, {"delta", 10}, {"reason", "x"}}, 404},
      {"coins for a path", "coins.adjust", {{"uid", "../version"}, {"delta", 10}, {"reason", "x"}}, 404},
      {"a promo code with a blank", "promo.create", {{"code", "TWO WORDS"}, {"coins", 5}}, 400},
      {"a promo code worth nothing", "promo.create", {{"code", "FREE"}, {"coins", 0}}, 400},
      {"disabling a code that is not there", "promo.disable", {{"code", "NOSUCH"}}, 404},
      {"a negative version", "version.set", {{"version", -1}}, 400},
      {"a message without a topic", "message.send", {{"title", "t"}, {"body", "b"}}, 400},
      {"a decision on no held score", "score.decide", {{"id", 99}, {"decision", "release"}}, 404},
      {"a decision on no held coin change", "coins.decide", {{"id", 99}, {"decision", "reject"}}, 404},
      {"a decision that is neither", "score.decide", {{"id", 1}, {"decision", "approve"}}, 400},
      {"a held item named by text", "coins.decide", {{"id", "1"}, {"decision", "reject"}}, 400},
      {"a decision without its item", "score.decide", {{"decision", "reject"}}, 400},
      {"an action that does not exist", "users.delete", {{"uid", uid}}, 404},
      {"a body that is not an object", "version.set", Json::array({36}), 400},
  };
  for (const Case& c : cases) {
    HttpReply reply = act(c.action, c.body);
    // EXPECT keeps the loop going, so one run reports every case that differs, each by its name.
    EXPECT_EQ(reply.status, c.status) << c.name << ": " << reply.body;
    EXPECT_TRUE(reply.json().contains("error")) << c.name;
  }
  // Still the starting value: neither -1 nor the 36 wrapped in an array got through.
  EXPECT_EQ(device.call({{"op", "db.get"}, {"path", "/version"}})["value"]["value"], 35);
  // The record holds the nickname, so this looks for coin in a real object; no refused adjustment
  // may have written even a zero.
  EXPECT_FALSE(device.call({{"op", "db.get"}, {"path", "/users/" + uid}})["value"]["value"].contains("coin"));
  // None of the refused actions left a line in the audit log; adding the operator did.
  backend::core::ServiceOptions options;
  // The log is read by opening a second Service on the running server's data directory.
  options.dataDir = server_.dir() / "backend";
  backend::core::Service service(options);
  // The limit of 50 leaves room for an entry from each of the 19 cases, so a stray one could not
  // be cut off.
  for (const auto& e : service.auditEntries(50)) EXPECT_EQ(e.action, "operator.add");
}

}  // namespace
}  // namespace zv::server::testing
