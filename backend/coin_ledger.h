// Every accepted change of a player's `coin`, and the coin changes held for review. The device
// writes its balance as a plain number; the ledger keeps, per player, the last balance the server
// accepted, when, and how much of the reward rules' allowance is still unused (plausibility.h), so
// that an increase the rules cannot explain is held instead of becoming the new accepted balance.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "backend/sqlite_db.h"

namespace zv::backend::core {

// What a ledger line says caused the change.
inline constexpr const char* kCoinByPlayer = "player";      // the device wrote it
inline constexpr const char* kCoinByReferral = "referral";  // the backend's referral credit
inline constexpr const char* kCoinByPromo = "promo";        // the backend's promo credit
inline constexpr const char* kCoinByOperator = "operator";  // an operator's write
inline constexpr const char* kCoinByRelease = "release";    // an operator released a held change

struct CoinChange {
  std::int64_t atMs = 0;
  std::string uid;
  std::int64_t oldValue = 0;
  std::int64_t newValue = 0;
  std::string connection;  // the device's connection; empty for the backend's own credits
  std::string cause;
};

// The last accepted balance and the unused allowance at that moment (thousandths of a coin, so
// the allowance can grow by fractions between two writes).
struct CoinAccount {
  std::string uid;
  std::int64_t accepted = 0;
  std::int64_t acceptedMs = 0;
  std::int64_t allowanceMilli = 0;
};

struct CoinHold {
  std::int64_t id = 0;
  std::string uid;
  std::int64_t accepted = 0;  // the last accepted balance when it was held
  std::int64_t written = 0;   // what the record holds now: the latest value the device wrote
  std::int64_t allowed = 0;   // the largest increase the rules allowed at that moment
  std::int64_t heldMs = 0;
  std::string connection;
  std::string state;  // "held", "released", "rejected", or "replaced" by a later plausible write
  std::int64_t decidedMs = 0;
  std::string decidedBy;
};

class CoinLedger {
 public:
  explicit CoinLedger(SqliteDb& db) : db_(db) {}

  void append(const CoinChange& change);
  // Newest first.
  std::vector<CoinChange> recent(const std::string& uid, std::int64_t limit);

  std::optional<CoinAccount> account(const std::string& uid);
  void saveAccount(const CoinAccount& account);

  // The player's open hold, if any: there is at most one, and a later implausible write updates it.
  std::optional<CoinHold> heldFor(const std::string& uid);
  std::int64_t hold(const CoinHold& hold);  // adds or updates the open one; returns its id
  std::optional<CoinHold> find(std::int64_t id);
  std::vector<CoinHold> held();  // oldest first
  void decide(std::int64_t id, const std::string& state, std::int64_t atMs, const std::string& by);

 private:
  std::vector<CoinHold> select(const char* where, const std::function<void(Statement&)>& bind);
  SqliteDb& db_;
};

}  // namespace zv::backend::core
