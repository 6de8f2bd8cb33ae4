// Three (or two) zorvana-server instances on one PostgreSQL store behind HAProxy, on loopback:
// players on different instances see each other; an instance killed under load loses no
// acknowledged write and its players' presence is cleaned up within the lease; a close missed
// while every instance was down runs once when they all start again together.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "tests/cluster/cluster.h"
#include "tests/server/server_fixture.h"

namespace zv::cluster::testing {
namespace {

using server::testing::eventually;
using server::testing::Json;
using server::testing::WsClient;

constexpr std::int64_t kDayMs = 24LL * 3600 * 1000;

// Marks the player online with the removal on disconnect, as the hub does at sign-in.
void markOnline(WsClient& c, const std::string& uid) {
  c.call({{"op", "db.set"}, {"path", "/users/" + uid + "/isOnline"}, {"value", 1}});
  c.call({{"op", "db.onDisconnect"}, {"path", "/users/" + uid + "/isOnline"}, {"value", nullptr}});
}

// A one-off read answers {"value": ...}, as a listener's first push does.
Json get(WsClient& c, const std::string& path) { return c.call({{"op", "db.get"}, {"path", path}})["value"]["value"]; }

Json readThrough(std::uint16_t port, const std::string& path) {
  static std::atomic<int> readers{0};
  WsClient reader(port);
  reader.signUp("reader" + std::to_string(++readers) + "@example.com");
  return get(reader, path);
}

// A value push of the listener (pushes of other kinds carry no "value").
bool valuePush(const Json& p, int listener, const Json& value) {
  return p.value("listener", 0) == listener && p.value("push", "") == "value" && p.contains("value") &&
         p["value"] == value;
}

TEST(ClusterTest, PlayersOnDifferentInstancesSeeEachOthersScoresAndPresence) {
  Cluster cluster(2);
  WsClient b(cluster.instancePort(1));
  b.signUp("b@example.com");
  std::string aUid;
  const int presence = 1, board = 2;
  {
    WsClient a(cluster.instancePort(0));
    aUid = a.signUp("a@example.com");
    ASSERT_TRUE(b.call({{"op", "db.listen"}, {"listener", presence}, {"path", "/users/" + aUid + "/isOnline"}})
                    .value("ok", false));
    ASSERT_TRUE(b.call({{"op", "db.listen"}, {"listener", board}, {"path", "/users"},
                        {"query", {{"orderByChild", "hexa"}, {"limitToLast", 10}}}})
                    .value("ok", false));
    markOnline(a, aUid);
    a.call({{"op", "db.update"}, {"path", "/users/" + aUid}, {"children", {{"hexa", 77}, {"nickname", "alice"}}}});

    EXPECT_TRUE(b.waitPush([&](const Json& p) { return valuePush(p, presence, 1); }))
        << "A online, seen on the other instance";
    EXPECT_TRUE(b.waitPush([&](const Json& p) { return p.value("listener", 0) == board && p.dump().find("77") != std::string::npos; }))
        << "A's score on the other instance's leaderboard";
  }  // A's connection ends: its instance runs the on-disconnect removal
  EXPECT_TRUE(b.waitPush([&](const Json& p) { return valuePush(p, presence, nullptr); }))
      << "A offline, seen on the other instance";
}

// Writers through HAProxy while one instance is SIGKILLed: those on it reconnect through HAProxy
// to a survivor and carry on; every write acknowledged before or after is there at the end. A
// player on the dead instance who does not come back goes offline once its lease runs out.
TEST(ClusterTest, AnInstanceKilledUnderLoadLosesNoAcknowledgedWrite) {
  Cluster cluster(3);
  WsClient gone(cluster.instancePort(0));
  const std::string goneUid = gone.signUp("gone@example.com");
  markOnline(gone, goneUid);

  constexpr int kWriters = 6;
  std::atomic<int> reconnected{0};
  struct Outcome {
    std::string uid;
    int lastAcked = 0, lastSent = 0;
    Json stored;
  };
  std::vector<Outcome> outcomes(kWriters);
  // Kept past the writing: the writers stay connected, so they count as online at the end.
  std::vector<std::unique_ptr<WsClient>> clients(kWriters);
  std::vector<std::thread> writers;
  for (int w = 0; w < kWriters; ++w) {
    writers.emplace_back([&, w] {
      Outcome& o = outcomes[static_cast<std::size_t>(w)];
      auto& client = clients[static_cast<std::size_t>(w)];
      client = std::make_unique<WsClient>(cluster.port());
      Json reply = client->call({{"op", "auth.create"}, {"email", "w" + std::to_string(w) + "@example.com"},
                                 {"password", "secret1"}});
      o.uid = reply["value"].value("uid", "");
      const std::string token = reply["value"].value("token", "");
      markOnline(*client, o.uid);
      const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(2500);
      for (int i = 1; i <= 20000 && std::chrono::steady_clock::now() < end; ++i) {
        o.lastSent = i;
        Json r;
        try {
          r = client->call({{"op", "db.set"}, {"path", "/users/" + o.uid + "/coin"}, {"value", i}});
        } catch (const std::exception&) {
          r = {{"closed", true}};
        }
        if (r.value("ok", false)) {
          o.lastAcked = i;
          continue;
        }
        // Dropped with its instance: back in through HAProxy, resumed by token, as the app does.
        ++reconnected;
        bool back = eventually([&] {
          try {
            client = std::make_unique<WsClient>(cluster.port());
            if (!client->call({{"op", "auth.resume"}, {"token", token}}).value("ok", false)) return false;
            markOnline(*client, o.uid);
            return true;
          } catch (const std::exception&) {
            return false;
          }
        }, std::chrono::seconds(8));
        if (!back) return;
      }
      o.stored = get(*client, "/users/" + o.uid + "/coin");
    });
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(800));
  cluster.kill(0);
  for (auto& t : writers) t.join();

  EXPECT_GE(reconnected.load(), 1) << "some writers were on the killed instance";
  for (const Outcome& o : outcomes) {
    SCOPED_TRACE(o.uid);
    ASSERT_TRUE(o.stored.is_number()) << o.stored.dump();
    // The write in flight at the kill may or may not have been stored; none acknowledged is lost.
    EXPECT_GE(o.stored.get<int>(), o.lastAcked);
    EXPECT_LE(o.stored.get<int>(), o.lastSent);
  }
  EXPECT_TRUE(eventually([&] { return readThrough(cluster.port(), "/users/" + goneUid + "/isOnline").is_null(); },
                         std::chrono::milliseconds(kLeaseMs * 5)))
      << "the player left on the dead instance is offline once its lease ran out";
  // The writers that came back are online again: the dead instance's stale on-disconnect writes
  // did not undo what their new connections registered.
  Json online;
  EXPECT_TRUE(eventually([&] { return (online = readThrough(cluster.port(), "/OnlineUsers")) == kWriters; },
                         std::chrono::milliseconds(kLeaseMs * 5)))
      << online.dump();
  for (const Outcome& o : outcomes) EXPECT_EQ(readThrough(cluster.port(), "/users/" + o.uid + "/isOnline"), 1);
}

// Every instance down over 18:00 UTC, then all three started at the same moment: each tries the
// missed close, one does it, the winner is credited once; a further restart closes nothing.
TEST(ClusterTest, ACloseMissedWhileAllWereDownRunsOnceWhenTheyStartTogether) {
  Cluster cluster(3);
  std::string uid;
  {
    WsClient w(cluster.instancePort(1));
    uid = w.signUp("winner@example.com");
    w.call({{"op", "db.update"}, {"path", "/users/" + uid}, {"children", {{"hexa", 50}}}});
  }
  cluster.stopAll();
  // The last close done moves back a day: the 18:00 close that followed it was missed.
  cluster.execOnStore("UPDATE meta SET value = value - " + std::to_string(kDayMs) +
                      " WHERE key = 'contest_closed_through'");
  auto closesLogged = [](const std::vector<std::string>& lines) {
    int n = 0;
    for (const auto& l : lines) n += l.find("backend: contest ") != std::string::npos && l.find(" closed") != std::string::npos;
    return n;
  };
  std::vector<std::string> lines;
  cluster.startAll(&lines);
  EXPECT_EQ(closesLogged(lines), 1) << "one instance closed the day";
  ASSERT_TRUE(cluster.balancerAnswers());
  EXPECT_EQ(readThrough(cluster.port(), "/users/" + uid + "/totalwin"), 1);
  Json contests = readThrough(cluster.port(), "/contests");
  ASSERT_EQ(contests.size(), 1u) << contests.dump();
  EXPECT_EQ(contests.begin().value()["hexa"][uid], 50);

  cluster.stopAll();
  lines.clear();
  cluster.startAll(&lines);
  EXPECT_EQ(closesLogged(lines), 0) << "nothing left to close";
}

}  // namespace
}  // namespace zv::cluster::testing
