/*
 * Turns each test step into a JSON command for the app process and reads the answer out of its
 * reply. Commands go through send, which hands back the reply untouched, or must, which also
 * records a test failure unless the reply says ok. waitFor alternates between checking a condition
 * and advancing device time, and the account steps are built from it together with type and click.
 * The destructor shuts the app down and checks its exit code, unless kill has already ended it.
 */
#include "tests/app/e2e/hub_session.h"

namespace zv::testing {

using nlohmann::json;

AppProcess::Options HubSession::processOptions(const Options& o) {
  AppProcess::Options p;
  p.dataDir = o.dataDir;
  p.backendDir = o.backendDir;
  p.lang = o.lang;
  p.clock = o.clock;
  p.extraArgs = {"--seed", "7"};
  p.extraArgs.insert(p.extraArgs.end(), o.extraArgs.begin(), o.extraArgs.end());
  return p;
}

HubSession::HubSession(Options options) : app_(processOptions(options)) {
  if (!options.adverts) must({{"cmd", "ads"}, {"fill", false}});
}

// Setting killed_ keeps the destructor from sending to a dead process and from expecting exit code
// 0.
void HubSession::kill() {
  app_.kill();
  killed_ = true;
}

HubSession::~HubSession() {
  if (killed_) return;
  // Let the writes still on their way land first: what the device would see, and a quit with
  // calls in flight is a case of its own.
  send({{"cmd", "advance"}, {"seconds", 0.2}});
  EXPECT_EQ(app_.finish(), 0) << "the app ended uncleanly";
}

json HubSession::send(const json& command) { return app_.send(command); }

// The expectation is non-fatal, so the test runs on after a refused command and the caller still
// gets the reply to read from.
json HubSession::must(const json& command) {
  json r = app_.send(command);
  EXPECT_EQ(r.value("ok", false), true) << command.dump() << " -> " << r.dump();
  return r;
}

void HubSession::advance(double seconds) { must({{"cmd", "advance"}, {"seconds", seconds}}); }

bool HubSession::waitFor(const std::function<bool()>& done, double seconds) {
  const double step = 0.1;
  // The condition is tested before the first step, so one that already holds costs no extra time.
  // The limit is approximate: with seconds = 1 the rounded sum of ten steps is still below 1, so
  // an eleventh step runs.
  for (double waited = 0; waited <= seconds; waited += step) {
    if (done()) return true;
    advance(step);
  }
  return done();
}

bool HubSession::exists(const std::string& path) { return send({{"cmd", "get"}, {"path", path}}).value("exists", false); }

bool HubSession::active(const std::string& path) {
  json r = send({{"cmd", "get"}, {"path", path}});
  return r.value("exists", false) && r.value("activeInHierarchy", false);
}

std::string HubSession::text(const std::string& path) {
  json r = send({{"cmd", "get"}, {"path", path}});
  return r.value("text", std::string());
}

std::string HubSession::scene() { return must({{"cmd", "state"}}).value("scene", std::string()); }

int HubSession::prefInt(const std::string& key) { return must({{"cmd", "pref"}, {"key", key}}).value("int", 0); }
std::string HubSession::prefString(const std::string& key) {
  return must({{"cmd", "pref"}, {"key", key}}).value("string", std::string());
}
void HubSession::setPref(const std::string& key, int value) { must({{"cmd", "setPref"}, {"key", key}, {"int", value}}); }

json HubSession::db(const std::string& path) {
  json r = must({{"cmd", "db"}, {"path", path}});
  // A missing path becomes a null value. Comparing that with a number is simply false, so a test
  // can poll for a value that has yet to be written.
  return r.value("exists", false) ? r["value"] : json();
}

void HubSession::setDb(const std::string& path, const json& value) {
  must({{"cmd", "setDb"}, {"path", path}, {"value", value}});
}

bool HubSession::logHas(const std::string& line) {
  json r = must({{"cmd", "log"}});
  // The whole line has to match; a line that merely contains the text does not count.
  for (auto& l : r["lines"])
    if (l.get<std::string>() == line) return true;
  return false;
}

std::vector<std::string> HubSession::opened() { return must({{"cmd", "opened"}})["urls"].get<std::vector<std::string>>(); }

void HubSession::type(const std::string& path, const std::string& text) {
  must({{"cmd", "clear"}, {"path", path}});
  if (!text.empty()) must({{"cmd", "type"}, {"path", path}, {"text", text}});
}

void HubSession::click(const std::string& path) { must({{"cmd", "click"}, {"path", path}}); }

void HubSession::call(const std::string& path, const std::string& component, const std::string& method,
                      const json& args) {
  must({{"cmd", "call"}, {"path", path}, {"component", component}, {"method", method}, {"args", args}});
}

// Neither wait reports a timeout, so callers must check the outcome themselves, as registerAccount
// does with waitSignedIn.
void HubSession::submitAccount(const std::string& email, const std::string& password, const std::string& button) {
  type("//email_", email);
  type("//password_", password);
  click("//" + button);
  // The reply has come once the overlay is down (a success keeps it up until the profile load).
  waitFor([&] { return !active("//yukleniyor") || !active("//Profile_panel"); });
  waitFor([&] { return !active("//yukleniyor"); });
}

void HubSession::closeDailyReward() {
  if (waitFor([&] { return active("//gunluk_odul_panel"); }, 1)) click("//gunluk_odul_panel/card/close_bt");
}

bool HubSession::waitSignedIn(double seconds) {
  // An absent object counts as inactive too, so this holds at once in a scene that has neither
  // object.
  return waitFor([&] { return !active("//Profile_panel") && !active("//yukleniyor"); }, seconds);
}

std::string HubSession::registerAccount(const std::string& email, const std::string& password) {
  submitAccount(email, password, "signup_bt");
  EXPECT_TRUE(waitSignedIn()) << "registration of " << email << " did not reach the hub";
  return userId();
}

std::string HubSession::userId() {
  json users = db("/users");
  if (!users.is_object()) return {};
  // The most recently seen player: the one whose record holds isOnline on this device.
  for (auto& [id, rec] : users.items())
    if (rec.contains("isOnline")) return id;
  return users.begin().key();
}

}  // namespace zv::testing
