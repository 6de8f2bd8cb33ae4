// Two devices (two zorvana processes, each with its own data folder) against one zorvana-server
// on loopback: what one player does reaches the other through the server, the contest close
// runs on the server's clock, a killed device goes offline for the other, and a restarted server
// is rejoined by both on their own.
#include <gtest/gtest.h>

#include <thread>

#include "tests/app/e2e/hub_session.h"
#include "tests/e2e_server/server_process.h"
#include "tests/server/server_fixture.h"

namespace zv::testing {
namespace {

using nlohmann::json;
using namespace std::chrono_literals;

// Short pings, so that a device that stops answering counts as gone within a couple of seconds.
json quickPings() { return {{"pingIntervalMs", 300}, {"pongTimeoutMs", 1500}}; }

HubSession::Options device(const ServerProcess& server, const std::string& lang) {
  HubSession::Options o;
  o.lang = lang;
  o.clock = "";  // the real time: the contest days are the server's
  o.extraArgs = {"--backend", server.url()};
  return o;
}

// Runs the device's frames while real time passes: the network does not follow the virtual clock.
bool waitReal(HubSession& hub, const std::function<bool()>& done, std::chrono::milliseconds within = 10s) {
  return eventuallyReal(
      [&] {
        hub.advance(0.05);
        return done();
      },
      within);
}

// Registers on the device, closes the day's reward, names the player (boards list named players
// only) and returns the new player's id: the one account of the server that was not there before.
std::string signUp(HubSession& hub, ServerProcess& server, const std::string& email, const std::string& nickname) {
  const json before = server.read("/users");
  hub.submitAccount(email, "secret1", "signup_bt");
  EXPECT_TRUE(waitReal(hub, [&] { return !hub.active("//Profile_panel") && !hub.active("//yukleniyor"); }))
      << email << " did not reach the hub";
  hub.closeDailyReward();
  std::string uid;
  const json after = server.read("/users");
  for (auto& [id, record] : after.items())
    if (!before.is_object() || !before.contains(id)) uid = id;
  EXPECT_FALSE(uid.empty()) << "no new record for " << email;

  hub.call("firebase", "databasee", "my_profile_view");
  EXPECT_TRUE(waitReal(hub, [&] { return hub.active("//profile_panel") && !hub.active("//yukleniyor"); }));
  hub.type("//nickname", nickname);
  hub.must({{"cmd", "submit"}, {"path", "//nickname"}});
  EXPECT_TRUE(waitReal(hub, [&] { return server.read("/users/" + uid + "/nickname") == nickname; }));
  hub.click("//profile_panel/card/close_bt");
  hub.advance(2.5);  // the toast goes too
  return uid;
}

// Opens a board and waits, in real time, until its first row is the given player with the given
// score (rows keep the last board's texts until the answer comes over the network).
bool boardLeads(HubSession& hub, const std::string& key, const std::string& uid, const std::string& score) {
  hub.call("firebase", "databasee", "leader_board", json::array({key}));
  return waitReal(hub, [&] {
    return hub.active("//top10_0") && hub.text("//top10_0/userid") == uid && hub.text("//top10_0/score") == score;
  });
}

void closeBoard(HubSession& hub) {
  if (hub.active("//leaderboard_panel")) hub.click("//leaderboard_panel/card/close_bt");
  hub.advance(0.3);
}

std::string row(HubSession& hub, int index, const std::string& child) {
  return hub.text("//top10_" + std::to_string(index) + "/" + child);
}

// The WebSockets the server holds, from its metrics.
int linksOpen(const ServerProcess& server) {
  const std::string metrics =
      server::testing::httpRequest(server.port(), server::testing::http::verb::get, "/metrics").body;
  const std::string name = "zorvana_connections ";
  const auto at = metrics.find("\n" + name);
  return at == std::string::npos ? -1 : std::stoi(metrics.substr(at + 1 + name.size()));
}

int uploads(HubSession& hub) {
  int n = 0;
  const json log = hub.must({{"cmd", "log"}});
  for (auto& line : log["lines"]) n += line == "guncellendi";
  return n;
}

void playHexaAndReturn(HubSession& hub, int best) {
  const int before = uploads(hub);
  hub.click("//hexa_bt");
  ASSERT_TRUE(hub.waitFor([&] { return hub.scene() == "MainMenu"; }, 2));
  hub.setPref("hexa", best);
  hub.call("games_ads", "games_ads", "goto_menu");
  ASSERT_TRUE(hub.waitFor([&] { return hub.scene() == "menu"; }, 2));
  ASSERT_TRUE(waitReal(hub, [&] { return uploads(hub) > before; })) << "the return path uploads the scores";
}

TEST(TwoDevices, ScoresPresenceReferralsAndTheContestCloseMeetOnTheServer) {
  ServerProcess server(quickPings());
  HubSession b(device(server, "en"));
  const std::string uidB = signUp(b, server, "bee@example.com", "bee");
  HubSession a(device(server, "tr"));  // the referral entry is part of the Turkish hub
  const std::string uidA = signUp(a, server, "aye@example.com", "aye");
  ASSERT_FALSE(uidA.empty());
  ASSERT_FALSE(uidB.empty());

  // B's code entered on A credits B.
  a.call("firebase", "databasee", "my_profile_view");
  ASSERT_TRUE(waitReal(a, [&] { return !a.active("//yukleniyor"); }));
  a.click("//ref_bt_profile");
  a.advance(0.3);
  a.type("//reference_input", uidB);
  a.click("//ref_save_bt");
  ASSERT_TRUE(waitReal(a, [&] { return a.hubToast() == "Referans Kabul edildi"; }));
  EXPECT_TRUE(eventuallyReal([&] { return server.read("/users/" + uidB + "/refcount") == 1; }, 5s));
  EXPECT_EQ(server.read("/users/" + uidA + "/reference"), uidB);
  for (const char* panel : {"//myref_panel", "//profile_panel"})
    if (a.active(panel)) a.click(std::string(panel) + "/card/close_bt");
  a.advance(2.5);  // the toast goes too

  // While A is in a game, B sees A online and what A plays.
  a.click("//hexa_bt");
  ASSERT_TRUE(a.waitFor([&] { return a.scene() == "MainMenu"; }, 2));
  ASSERT_TRUE(eventuallyReal([&] { return server.read("/users/" + uidA + "/where") == 3; }, 5s));
  b.call("firebase", "databasee", "profile_view", json::array({uidA}));
  ASSERT_TRUE(waitReal(b, [&] { return b.active("//profile_panel") && !b.active("//yukleniyor"); }));
  EXPECT_EQ(b.text("//bio_profil"), "Now playing hexa");
  b.click("//profile_panel/card/close_bt");
  b.advance(0.3);

  // A's best comes back with A and is uploaded; it leads B's board, with A shown online.
  a.setPref("hexa", 500);
  a.call("games_ads", "games_ads", "goto_menu");
  ASSERT_TRUE(a.waitFor([&] { return a.scene() == "menu"; }, 2));
  ASSERT_TRUE(waitReal(a, [&] { return uploads(a) == 1; }));
  b.setPref("hexa", 120);  // B's own best, uploaded with B's next return; written here directly
  ASSERT_TRUE(boardLeads(b, "hexa", uidA, "500"));
  EXPECT_EQ(row(b, 0, "online/aaa"), "online");
  closeBoard(b);
  playHexaAndReturn(b, 120);

  // The day's close falls due on the server's clock as it comes back: both devices rejoin it on
  // their own and read the same winner.
  server.stop();
  server.makeContestCloseDue();
  server.start();
  EXPECT_TRUE(eventuallyReal([&] { return server.read("/users/" + uidA + "/totalwin") == 1; }, 10s));
  EXPECT_EQ(server.read("/users/" + uidB + "/totalwin"), nullptr);
  ASSERT_TRUE(eventuallyReal(
      [&] {
        a.advance(0.05);
        b.advance(0.05);
        return linksOpen(server) == 2;
      },
      20s))
      << "both devices reconnect by themselves";
  for (HubSession* hub : {&a, &b}) {
    SCOPED_TRACE(hub == &a ? "A" : "B");
    EXPECT_TRUE(boardLeads(*hub, "totalwin", uidA, "1"));
    closeBoard(*hub);
  }

  // And carries on: A's next visit to a game and back goes through the restarted server, and B
  // reads where A is from there.
  playHexaAndReturn(a, 40);
  ASSERT_TRUE(eventuallyReal([&] { return server.read("/users/" + uidA + "/isOnline") == 1; }, 5s));
  b.call("firebase", "databasee", "profile_view", json::array({uidA}));
  EXPECT_TRUE(waitReal(b, [&] { return b.active("//profile_panel") && b.text("//bio_profil") == "online"; }));
  EXPECT_EQ(b.text("//nickname_profil"), "aye");
}

TEST(TwoDevices, AKilledDeviceGoesOfflineForTheOtherWithinThePingTimeout) {
  ServerProcess server(quickPings());
  HubSession b(device(server, "en"));
  signUp(b, server, "watcher@example.com", "watcher");
  std::string uidA;
  {
    HubSession a(device(server, "en"));
    uidA = signUp(a, server, "killed@example.com", "killed");
    playHexaAndReturn(a, 300);
    ASSERT_TRUE(eventuallyReal([&] { return server.read("/users/" + uidA + "/isOnline") == 1; }, 5s));
    ASSERT_TRUE(boardLeads(b, "hexa", uidA, "300"));
    EXPECT_EQ(row(b, 0, "online/aaa"), "online");
    closeBoard(b);
    a.kill();
  }
  // No closing handshake: only the silence tells the server (pings every 0.3 s, gone after 1.5 s).
  const auto killed = std::chrono::steady_clock::now();
  ASSERT_TRUE(eventuallyReal([&] { return server.read("/users/" + uidA + "/isOnline").is_null(); }, 5s));
  EXPECT_LT(std::chrono::steady_clock::now() - killed, 4s);
  // The board's rows are written afresh from the answer: wait for the mark to change.
  b.call("firebase", "databasee", "leader_board", json::array({"hexa"}));
  EXPECT_TRUE(waitReal(b, [&] { return row(b, 0, "userid") == uidA && row(b, 0, "online/aaa") != "online"; }));
  closeBoard(b);
}

}  // namespace
}  // namespace zv::testing
