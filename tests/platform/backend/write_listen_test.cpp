/*
 * Runs client apps against a test backend and checks how writes, listeners and on-disconnect
 * actions behave, from both ends. A test signs a player up, acts through database references, and
 * then compares what the client was told with what the backend holds. Results arrive
 * asynchronously, so writes go through await and listener callbacks are collected in local
 * containers until pumpUntil sees the expected number. The clock, the online flag and the list of
 * clients belong to the fixture, and tests change them to simulate play time, lost network and app
 * exit.
 */
#include <gtest/gtest.h>

#include "tests/platform/backend/backend_fixture.h"

namespace zv::testing {
namespace {

// The tests count on a fresh fixture: one expects /OnlineUsers to be 1 with a single player
// present, and another expects createdAt to equal kNoonMs.
class WriteListenTest : public BackendFixture {};

TEST_F(WriteListenTest, UpdateWritesSeveralChildrenInOneCallAllOrNothing) {
  Client& c = connect();
  std::string uid = signUpWithRecord(c, "scores@example.com");
  auto record = c.database().reference("/users/").child(uid);
  // Starts hexa above the 0 written below, so the check can tell a real overwrite from a rule that
  // keeps the higher score.
  ASSERT_TRUE(await(record.child("hexa").set(500)).isCompleted());

  // The keys are paths relative to the record, and their outer slashes are dropped: "/hexa/" ends
  // up as the field hexa.
  std::map<std::string, backend::FieldValue> scores = {
      {"/stacktheblocks/", 10}, {"/hexa/", 0}, {"/spinbreakout/", 30}, {"/match3030/", 40},
      {"/roundball/", 50},      {"/mergechain/", 60}, {"/720/", 70},   {"/ShootyClocks/", 80}};
  ASSERT_TRUE(await(record.update(scores)).isCompleted());
  Json stored = backend->read("/users/" + uid);
  EXPECT_EQ(stored["hexa"], 0) << "a lower score replaces a higher one";
  EXPECT_EQ(stored["720"], 70);
  EXPECT_EQ(stored["ShootyClocks"], 80);

  scores["/totalwin/"] = 99;  // read-only to the app: the whole update is refused
  // hexa changes from 0 to 1 in the same refused call. Reading 0 afterwards shows that the
  // permitted fields were not written either.
  scores["/hexa/"] = 1;
  EXPECT_EQ(errorOf(await(record.update(scores))), "Permission denied");
  EXPECT_EQ(backend->read("/users/" + uid + "/hexa"), Json(0));
  EXPECT_FALSE(backend->read("/users/" + uid + "/totalwin").is_number());
}

TEST_F(WriteListenTest, ListenerGetsTheCurrentValueAtOnceThenEveryChange) {
  Client& c = connect();
  std::string uid = signUpWithRecord(c, "coins@example.com");
  auto coin = c.database().reference("/users/" + uid + "/coin");
  ASSERT_TRUE(await(coin.set(100)).isCompleted());

  // Callbacks append here by reference, so the order of entries is the order of delivery. The
  // first entry comes from the stored 100, before any further write.
  std::vector<std::string> seen;
  auto registration = coin.listen([&](const Snapshot& s) { seen.push_back(s.exists() ? s.valueText() : "absent"); });
  pumpUntil([&] { return seen.size() == 1; });
  EXPECT_EQ(seen, std::vector<std::string>{"100"});

  ASSERT_TRUE(await(coin.set(150)).isCompleted());
  // Placed between two coin changes on purpose: a report for nickname would add an extra entry and
  // break the exact list compared below.
  ASSERT_TRUE(await(c.database().reference("/users/" + uid + "/nickname").set("renamed")).isCompleted());
  backend->write("/users/" + uid + "/coin", 400);  // a change the backend makes by itself
  pumpUntil([&] { return seen.size() == 3; });
  EXPECT_EQ(errorOf(await(coin.remove())), "Permission denied") << "the app never removes its balance";
  // Writing null from the backend deletes the value the app was not allowed to remove. The
  // listener then gets a snapshot that does not exist, logged as "absent".
  backend->write("/users/" + uid + "/coin", nullptr);
  pumpUntil([&] { return seen.size() == 4; });
  EXPECT_EQ(seen, (std::vector<std::string>{"100", "150", "400", "absent"})) << "unrelated writes are not reported";

  registration.remove();
  ASSERT_TRUE(await(coin.set(1)).isCompleted());
  // There is no callback to wait for here, so the test lets pending work run first. Otherwise a
  // late report of the 1 could slip past the size check.
  settle();
  EXPECT_EQ(seen.size(), 4u) << "nothing after unsubscribing";
}

TEST_F(WriteListenTest, QueryListenerFollowsOtherPlayersRecords) {
  Client& boss = connect();
  std::string bossId = signUpWithRecord(boss, "boss@example.com", "boss");
  std::vector<std::vector<std::string>> lists;
  // Matches the records whose reference field equals the boss's id. Each callback carries the full
  // set of matches rather than one changed record, so each entry in lists is a complete list of
  // nicknames.
  auto mine = boss.database().reference("/users").orderByChild("reference").equalTo(bossId).listen([&](const Snapshot& s) {
    std::vector<std::string> keys;
    for (auto& child : s.children()) keys.push_back(child.child("nickname").valueText());
    lists.push_back(keys);
  });
  // An empty result is still delivered, which gives the test a definite starting point before the
  // friend appears.
  pumpUntil([&] { return lists.size() == 1; });
  EXPECT_TRUE(lists[0].empty());

  Client& friendApp = connect();
  std::string friendId = signUpWithRecord(friendApp, "friend@example.com", "pal");
  // The friend's record enters the result with this write, not at sign-up. Had sign-up already
  // triggered a callback, the second list would be empty instead of holding "pal".
  ASSERT_TRUE(await(friendApp.database().reference("/users/" + friendId + "/reference").set(bossId)).isCompleted());
  pumpUntil([&] { return lists.size() == 2; });
  EXPECT_EQ(lists.back(), std::vector<std::string>{"pal"});
}

TEST_F(WriteListenTest, ListenerErrorsCarryAMessage) {
  Client& c = connect();
  std::string error;
  // The client has connected but not signed in, so the refusal comes through the error callback
  // and not through listen itself.
  auto denied = c.database().reference("/users").listen([](const Snapshot&) {}, [&](const std::string& e) { error = e; });
  pumpUntil([&] { return !error.empty(); });
  EXPECT_EQ(error, "Permission denied") << "records are for signed-in players";

  signUp(c, "late@example.com");
  std::vector<bool> values;
  std::string lost;
  auto users = c.database().reference("/users").listen([&](const Snapshot& s) { values.push_back(s.exists()); },
                                                         [&](const std::string& e) { lost = e; });
  // Waiting for a first value proves the listener was accepted, so the later error can be put down
  // to signing out. Whether the snapshot exists does not matter here.
  pumpUntil([&] { return !values.empty(); });
  c.auth().signOut();
  pumpUntil([&] { return !lost.empty(); });
  EXPECT_EQ(lost, "Permission denied") << "signing out ends what needs a signed-in player";
}

TEST_F(WriteListenTest, OnDisconnectRemovesIsOnlineAndLeavesWhere) {
  Client& c = connect();
  std::string uid = signUpWithRecord(c, "present@example.com");
  auto record = c.database().reference("/users/").child(uid);
  ASSERT_TRUE(await(record.child("isOnline").set(1)).isCompleted());
  // Registers the removal with the backend ahead of time; it takes effect when the connection
  // ends. where gets no such registration and therefore keeps its 6.
  ASSERT_TRUE(await(record.child("isOnline").onDisconnect().remove()).isCompleted());
  ASSERT_TRUE(await(record.child("where").set(6)).isCompleted());
  EXPECT_EQ(backend->read("/OnlineUsers"), Json(1));
  EXPECT_EQ(errorOf(await(record.child("coin").onDisconnect().remove())), "Permission denied")
      << "on-disconnect writes are held to the same rules";

  // The clock is in milliseconds and is moved by hand: 90 * 1000 is 90,000 ms, which must show up
  // in both the songorulme stamp and Totaltime.
  now += 90 * 1000;  // a minute and a half of play
  // Once the clients are gone, the checks read through backend.
  clients.clear();   // the app exits
  Json after = backend->read("/users/" + uid);
  EXPECT_FALSE(after.contains("isOnline"));
  EXPECT_EQ(after["where"], 6);
  EXPECT_EQ(after["songorulme"], kNoonMs + 90 * 1000);
  EXPECT_EQ(after["Totaltime"], 90 * 1000);
  EXPECT_EQ(backend->read("/OnlineUsers"), Json(0));
}

// Totaltime sums over connections: 10,000 ms in the first, then 5,000 + 5,000 in the second,
// giving 20,000.
TEST_F(WriteListenTest, SigningOutEndsTheConnectionAndTotalTimeAddsUp) {
  Client& c = connect();
  std::string uid = signUpWithRecord(c, "twice@example.com");
  auto isOnline = c.database().reference("/users/" + uid + "/isOnline");
  ASSERT_TRUE(await(isOnline.set(1)).isCompleted());
  ASSERT_TRUE(await(isOnline.onDisconnect().remove()).isCompleted());
  now += 10'000;
  c.auth().signOut();
  settle();
  Json first = backend->read("/users/" + uid);
  EXPECT_FALSE(first.contains("isOnline"));
  EXPECT_EQ(first["Totaltime"], 10'000);

  ASSERT_TRUE(await(c.auth().signIn("twice@example.com", "secret1")).isCompleted());
  // Signing out removed isOnline, so presence and its on-disconnect removal are set up again for
  // the new connection.
  ASSERT_TRUE(await(isOnline.set(1)).isCompleted());
  ASSERT_TRUE(await(isOnline.onDisconnect().remove()).isCompleted());
  now += 5'000;
  // A second sign-in halfway through the session. If it ended the connection, the registered
  // removal would have deleted isOnline before the next check.
  ASSERT_TRUE(await(c.auth().signIn("twice@example.com", "secret1")).isCompleted());
  EXPECT_EQ(backend->read("/users/" + uid + "/isOnline"), Json(1))
      << "signing in again as the same player keeps the connection";
  now += 5'000;
  clients.clear();
  EXPECT_EQ(backend->read("/users/" + uid + "/Totaltime"), Json(20'000));
  EXPECT_FALSE(backend->read("/users/" + uid).contains("isOnline"));
  EXPECT_EQ(backend->read("/users/" + uid + "/createdAt"), Json(kNoonMs)) << "stamped once, when the record appeared";
}

// Going offline reports one error to the listener but does not end it: the same registration
// delivers again after reconnecting, without a new call to listen.
TEST_F(WriteListenTest, OfflineCallsFaultAndListenersRecoverWhenBackOnline) {
  Client& c = connect();
  std::string uid = signUpWithRecord(c, "roaming@example.com");
  auto record = c.database().reference("/users/" + uid);
  ASSERT_TRUE(await(record.child("isOnline").set(1)).isCompleted());
  ASSERT_TRUE(await(record.child("isOnline").onDisconnect().remove()).isCompleted());
  std::vector<std::string> coins;
  std::vector<std::string> errors;
  auto listener = record.child("coin").listen([&](const Snapshot& s) { coins.push_back(s.valueText()); },
                                              [&](const std::string& e) { errors.push_back(e); });
  // The initial value has to arrive before the network goes, so that the second entry in coins can
  // come from the reconnection.
  pumpUntil([&] { return coins.size() == 1; });

  online = false;
  EXPECT_EQ(errorOf(await(record.child("coin").set(5))), "Network error: the device is offline.");
  EXPECT_TRUE(await(c.auth().signIn("roaming@example.com", "secret1")).isFaulted());
  pumpUntil([&] { return errors.size() == 1; });
  EXPECT_EQ(errors[0], "Network error: the device is offline.");
  EXPECT_FALSE(backend->read("/users/" + uid).contains("isOnline")) << "the backend saw the connection end";

  // Written while the client is cut off. It can learn of 777 once it is back, which shows that
  // recovery fetches the current value.
  backend->write("/users/" + uid + "/coin", 777);
  online = true;
  pumpUntil([&] { return coins.size() == 2; });
  EXPECT_EQ(coins.back(), "777");
  ASSERT_TRUE(c.auth().currentUser()) << "the user is resumed on the new connection";
  // A write that needs the signed-in player, to show that the resumed user is known to the backend
  // as well as to the client.
  EXPECT_TRUE(await(record.child("coin").set(778)).isCompleted());
}

TEST_F(WriteListenTest, ChangesFromAnotherProcessReachListeners) {
  Client& c = connect();
  std::string uid = signUpWithRecord(c, "shared@example.com");
  std::vector<std::string> seen;
  auto listener =
      c.database().reference("/users/" + uid + "/coin").listen([&](const Snapshot& s) { seen.push_back(s.valueText()); });
  pumpUntil([&] { return seen.size() == 1; });
  {
    // What zorvana-admin does: its own connection to the same data folder.
    backend::core::Service admin(options());
    admin.operatorWrite("/users/" + uid + "/coin", 42);
  }
  // admin has already been destroyed at the end of its block, so the listener's service has to
  // pick the change up from the shared data.
  pumpUntil([&] { return seen.size() == 2; });
  EXPECT_EQ(seen.back(), "42");
}

}  // namespace
}  // namespace zv::testing
