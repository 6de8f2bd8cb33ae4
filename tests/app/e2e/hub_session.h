// One device driving the hub through the automation driver, with the steps the hub's end-to-end
// tests share: waiting for a condition frame by frame, registering, reading texts, prefs and the
// backend's tree.
#pragma once

#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/app_process.h"

namespace zv::testing {

class HubSession {
 public:
  struct Options {
    std::string lang = "en";
    std::string clock = "2026-12-23T12:00:00Z";
    std::filesystem::path dataDir;
    std::filesystem::path backendDir;
    bool adverts = false;  // adverts fill (off: nothing covers the screen unasked)
    std::vector<std::string> extraArgs;  // more options for the app, e.g. --backend URL
  };

  explicit HubSession(Options options);
  HubSession() : HubSession(Options{}) {}
  // Ends the app and expects a clean exit (no crash, no leak report), unless it was killed.
  ~HubSession();
  // The system kills the app (SIGKILL) wherever it is.
  void kill();

  nlohmann::json send(const nlohmann::json& command);
  // Sends and expects "ok": true.
  nlohmann::json must(const nlohmann::json& command);

  // Runs frames in small steps until `done` holds or `seconds` of device time have passed.
  bool waitFor(const std::function<bool()>& done, double seconds = 10);
  void advance(double seconds);

  bool exists(const std::string& path);
  bool active(const std::string& path);  // active in the hierarchy
  std::string text(const std::string& path);
  std::string scene();
  int prefInt(const std::string& key);
  std::string prefString(const std::string& key);
  void setPref(const std::string& key, int value);
  nlohmann::json db(const std::string& path);
  void setDb(const std::string& path, const nlohmann::json& value);
  bool logHas(const std::string& line);
  std::vector<std::string> opened();

  void type(const std::string& path, const std::string& text);
  void click(const std::string& path);
  void call(const std::string& path, const std::string& component, const std::string& method,
            const nlohmann::json& args = nlohmann::json::array());

  // Fills the account panel and presses a button; returns when the overlay is down again.
  void submitAccount(const std::string& email, const std::string& password, const std::string& button);
  // Registers and waits for the fresh-start path to finish; returns the player's id.
  std::string registerAccount(const std::string& email, const std::string& password = "secret1");
  // Closes the daily-reward panel with its × when it comes up within a second (a fresh start).
  void closeDailyReward();
  // Waits for the profile load of a sign-in (the account panel gone, the loading overlay down).
  bool waitSignedIn(double seconds = 10);
  // The player's id, from the backend (the one account of a fresh backend, or by e-mail order).
  std::string userId();
  // The toast texts of the two toasts.
  std::string hubToast() { return text("//toast_text"); }
  std::string accountToast() { return text("//login_toast_text"); }

  AppProcess& app() { return app_; }

 private:
  static AppProcess::Options processOptions(const Options& o);
  AppProcess app_;
  std::string userId_;
  bool killed_ = false;
};

}  // namespace zv::testing
