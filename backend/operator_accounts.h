// Operators' accounts for the web console: kept apart from the players' accounts (their own
// tables), so a player's sign-in token never opens the console and an operator's session never
// acts as a player. Passwords are Argon2id, as players' are; sessions are random tokens kept only
// as hashes, each with an expiry.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backend/credentials.h"
#include "backend/sqlite_db.h"

namespace zv::backend::core {

struct OperatorAccount {
  std::string email;
  std::int64_t createdMs = 0;
};

struct OperatorSession {
  std::string email;
  std::string token;  // handed to the browser once (as a cookie); only its hash is kept
  std::int64_t expiresMs = 0;
};

class OperatorAccounts {
 public:
  // Creates its tables when they are missing (plain SQL, no engine-specific pragmas).
  OperatorAccounts(SqliteDb& db, PasswordCost cost);

  // Callers hold the transaction for the writes. Failures throw RequestError.
  OperatorAccount add(std::string_view email, std::string_view password, std::int64_t nowMs);
  // Also ends the operator's sessions; false when there was no such operator.
  bool remove(std::string_view email);
  std::vector<OperatorAccount> list();

  // A new session for a correct password; nullopt for a wrong password or an unknown address.
  std::optional<OperatorSession> signIn(std::string_view email, std::string_view password, std::int64_t nowMs,
                                        std::int64_t lifetimeMs);
  // The operator a token belongs to while its session has not expired (and the operator exists).
  std::optional<std::string> resolve(std::string_view token, std::int64_t nowMs);
  void signOut(std::string_view token);
  // Drops sessions past their expiry.
  void forgetExpired(std::int64_t nowMs);

 private:
  SqliteDb& db_;
  PasswordCost cost_;
};

}  // namespace zv::backend::core
