// A signed-in player on one device with other players written into the embedded backend beside
// them, and the steps the contest's end-to-end tests share: opening a board or a profile and
// waiting for its answer, reading a row.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/app/e2e/hub_session.h"

namespace zv::testing {

// The virtual clock the sessions start at, in milliseconds since 1970 (2026-12-23T12:00:00Z).
inline constexpr long long kStartMillis = 1798027200000LL;
inline constexpr long long kDayMillis = 86400000LL;

// A data folder of the test's own (for a settings.json beside the app's data), removed after the
// session that uses it has ended: declare it before the session.
class TestFolder {
 public:
  explicit TestFolder(const std::string& name)
      : path_(std::filesystem::temp_directory_path() / ("zv-contest-" + name + "-" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TestFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }
  // The hub's settings for this installation: the data folder's settings.json.
  void writeSettings(const nlohmann::json& settings) const {
    std::ofstream(path_ / "settings.json") << settings.dump();
  }

 private:
  std::filesystem::path path_;
};

class ContestSession {
 public:
  explicit ContestSession(HubSession::Options options = {}) : hub(std::move(options)) {}

  // Registers on this device and closes the day's reward so nothing covers the panels.
  std::string signUp(const std::string& email) {
    me = hub.registerAccount(email);
    if (hub.waitFor([&] { return hub.active("//gunluk_odul_panel"); }, 1))
      hub.click("//gunluk_odul_panel/card/close_bt");
    return me;
  }

  // Writes other players' records (id → record) in one operator write of the users node, the
  // player's own record kept as it is.
  void putPlayers(const nlohmann::json& players) {
    nlohmann::json users = hub.db("/users");
    if (!users.is_object()) users = nlohmann::json::object();
    for (auto& [id, record] : players.items()) users[id] = record;
    hub.setDb("/users", users);
  }

  // Runs frames until the loading panel is down again (a query or a read has been answered).
  void settle() {
    hub.advance(0.05);
    EXPECT_TRUE(hub.waitFor([&] { return !hub.active("//yukleniyor"); }, 5)) << "still loading";
    hub.advance(0.05);
  }

  void board(const std::string& key) {
    hub.call("firebase", "databasee", "leader_board", nlohmann::json::array({key}));
    settle();
  }
  void profile(const std::string& id) {
    hub.call("firebase", "databasee", "profile_view", nlohmann::json::array({id}));
    settle();
  }

  std::string row(int index, const std::string& child) {
    return hub.text("//top10_" + std::to_string(index) + "/" + child);
  }
  bool rowShown(int index) { return hub.active("//top10_" + std::to_string(index)); }

  // Lets the toast on screen go, so that the next one shows.
  void toastGone() { hub.advance(2.1); }

  HubSession hub;
  std::string me;
};

}  // namespace zv::testing
