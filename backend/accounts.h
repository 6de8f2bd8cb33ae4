// E-mail/password accounts, the sign-in tokens that let a connection resume a signed-in user, and
// one-time password reset codes. The tree record of a user is not touched here.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backend/credentials.h"
#include "backend/database.h"

namespace zv::backend::core {

struct Account {
  std::string uid;
  std::string email;
  std::int64_t createdMs = 0;
};

struct ResetCode {
  std::string uid;
  std::string email;
  std::string code;  // handed to the user once; only its hash is kept
  std::int64_t expiresMs = 0;
};

class Accounts {
 public:
  static constexpr std::size_t kUserIdLength = 28;
  static constexpr std::size_t kMinPasswordLength = 6;
  static constexpr std::int64_t kTokenLifetimeMs = 30LL * 24 * 60 * 60 * 1000;

  Accounts(Database& db, PasswordCost cost) : db_(db), cost_(cost) {}

  // Addresses are compared without regard to case. Each failure throws RequestError with the text
  // callers look for (badly formatted, weak password, already in use).
  Account create(std::string_view email, std::string_view password, std::int64_t nowMs);
  // Unknown address and wrong password fail with their own texts.
  Account verify(std::string_view email, std::string_view password);
  std::optional<Account> find(std::string_view uid);
  std::optional<Account> findByEmail(std::string_view email);
  std::vector<Account> list();
  // Removes the account, its sign-in tokens and reset codes.
  void remove(std::string_view uid);

  std::string issueToken(std::string_view uid, std::int64_t nowMs);
  // The uid of a token issued within kTokenLifetimeMs before nowMs.
  std::optional<std::string> resolveToken(std::string_view token, std::int64_t nowMs);
  void revokeToken(std::string_view token);

  ResetCode createResetCode(std::string_view email, std::int64_t nowMs, std::int64_t lifetimeMs);
  // Uses the code up and sets the new password; returns the account.
  Account completeReset(std::string_view code, std::string_view newPassword, std::int64_t nowMs);

  static bool wellFormedEmail(std::string_view email);
  static std::string normalizeEmail(std::string_view email);

 private:
  Database& db_;
  PasswordCost cost_;
};

}  // namespace zv::backend::core
