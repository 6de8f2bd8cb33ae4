/*
 * Runs a real server with plausibility judging switched on and talks to it over HTTP and WebSocket
 * as its players would. Signing up yields the uid and token that the other player calls need: a
 * link resumes the token on a socket, while the HTTP helpers send it as a bearer header. Presence
 * is written over such a link, so the server sees play as time passing between two writes. The
 * operator's service and the audit reader bypass the network and open the server's own data folder
 * while it runs.
 */
#include "tests/integrity/review_fixture.h"

#include <thread>

#include "backend/plausibility.h"
#include "backend/store_damage.h"

namespace zv::server::testing {

namespace {
std::map<std::string, std::string> bearer(const Player& p) { return {{"Authorization", "Bearer " + p.token}}; }
}  // namespace

JudgingServer::JudgingServer() : server_([](ServerSettings& s) { s.plausibility.enabled = true; }) {}

JudgingServer::~JudgingServer() = default;

Player JudgingServer::signUp(const std::string& email) {
  Json body = {{"email", email}, {"password", "secret1"}};
  Json reply = httpRequest(server_.port(), http::verb::post, "/auth/signUp", body.dump()).json();
  return {reply.at("uid").get<std::string>(), reply.at("token").get<std::string>()};
}

std::unique_ptr<WsClient> JudgingServer::link(const Player& p) {
  auto client = std::make_unique<WsClient>(server_.port());
  Json resumed = client->call({{"op", "auth.resume"}, {"token", p.token}});
  // A reply without "ok" counts as a refusal, so no test goes on with a link that is not signed
  // in.
  if (resumed.value("ok", false) != true) throw std::runtime_error("resume failed: " + resumed.dump());
  return client;
}

void JudgingServer::play(const Player& p, int presenceIndex, std::chrono::milliseconds duration) {
  auto client = link(p);
  const std::string where = "/users/" + p.uid + "/where";
  client->call({{"op", "db.set"}, {"path", where}, {"value", presenceIndex}});
  // The wait is real time and blocks the caller; the link stays open until the closing write of 0
  // has been answered.
  std::this_thread::sleep_for(duration);
  client->call({{"op", "db.set"}, {"path", where}, {"value", 0}});
}

HttpReply JudgingServer::uploadAllKeys(const Player& p, const std::string& game, std::int64_t score) {
  Json keys = Json::object();
  // The keys come from the catalogue, so a `game` that is not in it uploads nothing but zeros.
  for (const auto& g : catalog::kGames) keys[std::string(g.key)] = g.key == game ? score : 0;
  return httpRequest(server_.port(), http::verb::patch, "/db/users/" + p.uid + ".json", keys.dump(), bearer(p));
}

HttpReply JudgingServer::put(const Player& p, const std::string& path, const Json& value) {
  return httpRequest(server_.port(), http::verb::put, "/db" + path + ".json", value.dump(), bearer(p));
}

Json JudgingServer::get(const Player& p, const std::string& path) {
  return httpRequest(server_.port(), http::verb::get, "/db" + path + ".json", "", bearer(p)).json();
}

std::vector<std::string> JudgingServer::board(const Player& p, const std::string& game, int n) {
  HttpReply reply = httpRequest(server_.port(), http::verb::get,
                                "/db/users.json?orderBy=%22" + game + "%22&limitToLast=" + std::to_string(n), "",
                                bearer(p));
  std::vector<std::string> keys;
  // An ordered_json keeps the members as the reply lists them; nlohmann's default json would sort
  // them by uid and lose the ranking.
  const nlohmann::ordered_json children = nlohmann::ordered_json::parse(reply.body);
  for (auto& [key, value] : children.items()) keys.push_back(key);
  return keys;
}

std::int64_t JudgingServer::allowedFor(const std::string& game, std::int64_t playedMs) const {
  backend::core::PlausibilitySettings settings;
  // `game` must be a catalogue key, because the lookup is dereferenced unchecked. Default settings
  // fit here, since the constructor changes only `enabled`.
  return backend::core::allowedScore(*catalog::gameByKey(game), playedMs, settings);
}

backend::core::Service& JudgingServer::operatorService() {
  // Opened on first use and then kept, so later calls share one instance; the minimum password
  // cost keeps its hashing quick.
  if (!operator_) {
    backend::core::ServiceOptions o;
    o.dataDir = server_.dir() / "backend";
    o.passwordCost = backend::core::PasswordCost::minimum();
    operator_ = std::make_unique<backend::core::Service>(o);
  }
  return *operator_;
}

std::vector<backend::core::AuditEntry> JudgingServer::audit() {
  backend::core::SqliteDb db(backend::core::storeFile(server_.dir() / "backend"));
  return backend::core::AuditLog(db).newest(20);
}

}  // namespace zv::server::testing
