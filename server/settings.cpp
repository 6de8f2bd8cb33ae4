/*
 * Reads listen addresses and a JSON settings file into ServerSettings and refuses combinations
 * that must not run. A table maps each key to a setter that checks the value and stores it; a
 * setter that refuses throws only what it expected, and applySettingsFile adds the key's name.
 * Keys absent from the file leave their fields as they were, so sources can be layered.
 * checkSettings judges fields together, so it belongs after the last source has been applied.
 */
#include "server/settings.h"

#include <boost/asio/ip/address.hpp>
#include <charconv>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <stdexcept>

#include "common/bounded_json.h"

namespace zv::server {

std::optional<ListenAddress> parseListenAddress(std::string_view text) {
  ListenAddress out;
  std::string_view portText;
  if (!text.empty() && text.front() == '[') {
    // In "[::1]:8443" the "]:" is at 4, so the host is the 3 characters from 1, "::1", and the
    // port text starts at 6.
    auto close = text.find("]:");
    if (close == std::string_view::npos) return std::nullopt;
    out.host = std::string(text.substr(1, close - 1));
    portText = text.substr(close + 2);
  } else {
    // The last colon divides host from port; at position 0 there would be no host.
    auto colon = text.rfind(':');
    if (colon == std::string_view::npos || colon == 0) return std::nullopt;
    out.host = std::string(text.substr(0, colon));
    portText = text.substr(colon + 1);
  }
  unsigned port = 0;
  auto [end, ec] = std::from_chars(portText.data(), portText.data() + portText.size(), port);
  // The whole port text must be digits: "80x" stops from_chars early, and "-1" fails because port
  // is unsigned. 65536 parses but is out of range; this check must precede the narrowing cast
  // below, which would turn it into 0.
  if (ec != std::errc() || end != portText.data() + portText.size() || portText.empty() || port > 65535)
    return std::nullopt;
  boost::system::error_code bad;
  // Only a literal IP address passes; "localhost" is refused, since no name is resolved here.
  boost::asio::ip::make_address(out.host, bad);
  if (bad) return std::nullopt;
  out.port = static_cast<std::uint16_t>(port);
  return out;
}

// False for anything that is not a literal IP address, host names included.
bool isLoopback(const std::string& host) {
  boost::system::error_code bad;
  auto address = boost::asio::ip::make_address(host, bad);
  return !bad && address.is_loopback();
}

namespace {
using nlohmann::json;

// Builds a setter for the integer field that the member pointer selects. Zero passes here; fields
// that need more are checked in checkSettings.
template <class T>
std::function<void(const json&, ServerSettings&)> number(T ServerSettings::*field) {
  return [field](const json& v, ServerSettings& s) {
    // A number written with a fraction, such as 4.0, is not an integer to the parser and is
    // refused.
    if (!v.is_number_integer() || v.get<long long>() < 0) throw std::invalid_argument("a non-negative integer");
    s.*field = v.get<T>();
  };
}

std::function<void(const json&, ServerSettings&)> text(std::filesystem::path ServerSettings::*field) {
  return [field](const json& v, ServerSettings& s) {
    if (!v.is_string()) throw std::invalid_argument("a text");
    s.*field = v.get<std::string>();
  };
}

std::function<void(const json&, ServerSettings&)> flag(bool ServerSettings::*field) {
  return [field](const json& v, ServerSettings& s) {
    if (!v.is_boolean()) throw std::invalid_argument("true or false");
    s.*field = v.get<bool>();
  };
}

void plausibility(const json& v, ServerSettings& s) {
  using P = backend::core::PlausibilitySettings;
  // A bare true or false sets the switch and leaves the thresholds as they are.
  if (v.is_boolean()) {
    s.plausibility.enabled = v.get<bool>();
    return;
  }
  if (!v.is_object()) throw std::invalid_argument("true, false or an object of thresholds");
  // The caller's message names only "plausibility", so the inner key has to be named in this text.
  auto positive = [](const json& x, const std::string& key) {
    if (!x.is_number() || x.get<double>() <= 0) throw std::invalid_argument("an object whose \"" + key + "\" is a positive number");
    return x.get<double>();
  };
  // Members not given, "enabled" included, keep their present values.
  for (auto& [key, x] : v.items()) {
    P& p = s.plausibility;
    if (key == "enabled") {
      if (!x.is_boolean()) throw std::invalid_argument("an object whose \"enabled\" is true or false");
      p.enabled = x.get<bool>();
    } else if (key == "scoreRateFactor") {
      p.scoreRateFactor = positive(x, key);
    } else if (key == "coinRateFactor") {
      p.coinRateFactor = positive(x, key);
    } else if (key == "scoreWindowDays") {
      p.scoreWindowDays = static_cast<int>(positive(x, key));
    } else if (key == "dailyRewardMax") {
      p.dailyRewardMax = static_cast<std::int64_t>(positive(x, key));
    } else if (key == "dailyRewardIntervalMs") {
      p.dailyRewardIntervalMs = static_cast<std::int64_t>(positive(x, key));
    } else if (key == "spinPrizeMax") {
      p.spinPrizeMax = static_cast<std::int64_t>(positive(x, key));
    } else if (key == "spinCooldownMs") {
      p.spinCooldownMs = static_cast<std::int64_t>(positive(x, key));
    } else if (key == "oneTimeRewards") {
      p.oneTimeRewards = static_cast<std::int64_t>(positive(x, key));
    } else {
      throw std::invalid_argument("an object of known thresholds (not \"" + key + "\")");
    }
  }
}

const std::map<std::string, std::function<void(const json&, ServerSettings&)>, std::less<>>& keys() {
  // Built on the first call and shared afterwards, so iterators from separate keys() calls belong
  // to one map and may be compared.
  static const std::map<std::string, std::function<void(const json&, ServerSettings&)>, std::less<>> table = {
      {"listen",
       [](const json& v, ServerSettings& s) {
         auto a = v.is_string() ? parseListenAddress(v.get<std::string>()) : std::nullopt;
         if (!a) throw std::invalid_argument("\"ADDR:PORT\"");
         s.listen = *a;
       }},
      {"backendDir", text(&ServerSettings::backendDir)},
      {"tlsCert", text(&ServerSettings::tlsCert)},
      {"tlsKey", text(&ServerSettings::tlsKey)},
      {"plain", flag(&ServerSettings::plain)},
      {"threads", number(&ServerSettings::threads)},
      {"maxMessageBytes", number(&ServerSettings::maxMessageBytes)},
      {"maxListenersPerConnection", number(&ServerSettings::maxListenersPerConnection)},
      {"maxRequestsInFlight", number(&ServerSettings::maxRequestsInFlight)},
      {"maxQueuedBytes", number(&ServerSettings::maxQueuedBytes)},
      {"maxConnectionsPerAddress", number(&ServerSettings::maxConnectionsPerAddress)},
      {"maxConnections", number(&ServerSettings::maxConnections)},
      {"handshakeTimeoutMs", number(&ServerSettings::handshakeTimeoutMs)},
      {"idleTimeoutMs", number(&ServerSettings::idleTimeoutMs)},
      {"pingIntervalMs", number(&ServerSettings::pingIntervalMs)},
      {"pongTimeoutMs", number(&ServerSettings::pongTimeoutMs)},
      {"keepAliveIntervalMs", number(&ServerSettings::keepAliveIntervalMs)},
      {"signInFailureLimit", number(&ServerSettings::signInFailureLimit)},
      {"signInWindowMs", number(&ServerSettings::signInWindowMs)},
      {"minimumPasswordCost", flag(&ServerSettings::minimumPasswordCost)},
      {"consoleSessionMs", number(&ServerSettings::consoleSessionMs)},
      {"consoleSampleMs", number(&ServerSettings::consoleSampleMs)},
      {"plausibility", plausibility},
  };
  return table;
}
}  // namespace

// Keys are applied one by one, so a throw part way leaves the earlier ones written in settings.
void applySettingsFile(const std::filesystem::path& file, ServerSettings& settings) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read the settings file " + file.string());
  std::ostringstream text;
  text << in.rdbuf();
  auto parsed = common::parseBoundedJson(text.str());
  if (!parsed) throw std::runtime_error("settings file " + file.string() + ": " + parsed.error);
  if (!parsed.value->is_object()) throw std::runtime_error("settings file " + file.string() + ": not a JSON object");
  for (auto& [key, value] : parsed.value->items()) {
    auto it = keys().find(key);
    if (it == keys().end()) throw std::runtime_error("settings file: unknown key \"" + key + "\"");
    try {
      it->second(value, settings);
    } catch (const std::exception& e) {
      // For {"threads": -1} the text is: settings file: "threads" must be a non-negative integer.
      throw std::runtime_error("settings file: \"" + key + "\" must be " + e.what());
    }
  }
}

void checkSettings(const ServerSettings& s) {
  if (s.backendDir.empty()) throw std::runtime_error("no backend folder: give --backend-dir DIR");
  // Either path alone counts as asking for TLS, so half a pair gets its own message instead of
  // passing for no TLS.
  const bool tls = !s.tlsCert.empty() || !s.tlsKey.empty();
  if (tls && (s.tlsCert.empty() || s.tlsKey.empty()))
    throw std::runtime_error("TLS needs both --tls-cert FILE and --tls-key FILE");
  if (tls && s.plain) throw std::runtime_error("--plain and --tls-cert/--tls-key exclude each other");
  // Past this point exactly one of TLS and cleartext has been chosen.
  if (!tls && !s.plain)
    throw std::runtime_error("no TLS certificate given: give --tls-cert and --tls-key, or --plain to serve in the clear");
  // The server runs its I/O on this many threads; with 0, no connection would be served.
  if (s.threads < 1) throw std::runtime_error("threads must be at least 1");
  if (s.pingIntervalMs <= 0 || s.pongTimeoutMs <= 0 || s.keepAliveIntervalMs <= 0)
    throw std::runtime_error("ping, pong and keep-alive intervals must be positive");
}

}  // namespace zv::server
