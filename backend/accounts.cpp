/*
 * Keeps accounts, sign-in tokens and reset codes in three tables tied together by the uid.
 * Addresses are lower-cased before they are stored or looked up, so every path by e-mail meets the
 * same spelling. Passwords, tokens and codes go into the tables as hashes; the plain token or code
 * leaves through the return value of the call that made it. Queries that read rows copy the
 * columns out and then reset the cached statement, also on the path that throws. Refusals are
 * thrown as RequestError before the call has written anything.
 */
#include "backend/accounts.h"

#include <algorithm>
#include <cctype>

#include "backend/error_texts.h"

namespace zv::backend::core {

namespace {
// Takes an unsigned char so that bytes from 0x80 up compare as large numbers and pass; as negative
// chars they would count as control characters, and non-ASCII addresses would be refused.
bool isBlankOrControl(unsigned char c) { return c <= 0x20 || c == 0x7F; }

// Expects uid, email and created_ms as the first three columns. A query may add more after them,
// as verify does with the hash.
Account accountFromRow(const Statement& s) { return {s.text(0), s.text(1), s.int64(2)}; }
}  // namespace

std::string Accounts::normalizeEmail(std::string_view email) {
  std::string out(email);
  // The lambda's unsigned char matters: std::tolower is undefined for negative values other than
  // EOF.
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

// local@domain.tld: one "@", no blanks, a domain of non-empty dot-separated labels with at least
// one dot. Deliberately loose on the local part, as mail systems are.
bool Accounts::wellFormedEmail(std::string_view email) {
  if (email.size() > 254) return false;
  std::size_t at = email.find('@');
  // Refuses a missing "@", an empty local part and a second "@".
  if (at == std::string_view::npos || at == 0 || email.find('@', at + 1) != std::string_view::npos) return false;
  for (unsigned char c : email)
    if (isBlankOrControl(c)) return false;
  std::string_view domain = email.substr(at + 1);
  if (domain.find('.') == std::string_view::npos) return false;
  std::size_t start = 0;
  // The bound is <= so that a trailing dot is caught: for "b." the second round starts at 2, the
  // size, finds no dot, and the label from 2 to 2 is empty. "b..c" fails the same way at its
  // second dot.
  while (start <= domain.size()) {
    std::size_t dot = domain.find('.', start);
    if (dot == std::string_view::npos) dot = domain.size();
    if (dot == start) return false;  // empty label
    start = dot + 1;
    if (dot == domain.size()) break;
  }
  return true;
}

// All three checks come before the insert, so a refused sign-up leaves no row. The password length
// is counted in bytes, and the returned account carries the lower-cased address, not the one
// typed.
Account Accounts::create(std::string_view email, std::string_view password, std::int64_t nowMs) {
  if (!wellFormedEmail(email)) throw RequestError(errors::kBadEmail);
  if (password.size() < kMinPasswordLength) throw RequestError(errors::kWeakPassword);
  std::string normalized = normalizeEmail(email);
  if (findByEmail(normalized)) throw RequestError(errors::kEmailInUse);
  Account account{randomAlphanumeric(kUserIdLength), normalized, nowMs};
  Statement& s = db_.cached("INSERT INTO accounts(uid, email, password_hash, created_ms) VALUES(?1, ?2, ?3, ?4)");
  s.bind(1, account.uid).bind(2, account.email).bind(3, hashPassword(password, cost_)).bind(4, nowMs);
  s.run();
  return account;
}

Account Accounts::verify(std::string_view email, std::string_view password) {
  if (!wellFormedEmail(email)) throw RequestError(errors::kBadEmail);
  Statement& s = db_.cached("SELECT uid, email, created_ms, password_hash FROM accounts WHERE email=?1");
  s.bind(1, normalizeEmail(email));
  if (!s.step()) {
    s.reset();
    throw RequestError(errors::kNoSuchUser);
  }
  Account account = accountFromRow(s);
  std::string hash = s.text(3);
  // Account and hash are already copies, so the row can be let go before the password check, which
  // may throw.
  s.reset();
  if (!verifyPassword(hash, password)) throw RequestError(errors::kWrongPassword);
  return account;
}

std::optional<Account> Accounts::find(std::string_view uid) {
  Statement& s = db_.cached("SELECT uid, email, created_ms FROM accounts WHERE uid=?1");
  s.bind(1, uid);
  std::optional<Account> out;
  if (s.step()) out = accountFromRow(s);
  s.reset();
  return out;
}

std::optional<Account> Accounts::findByEmail(std::string_view email) {
  Statement& s = db_.cached("SELECT uid, email, created_ms FROM accounts WHERE email=?1");
  s.bind(1, normalizeEmail(email));
  std::optional<Account> out;
  if (s.step()) out = accountFromRow(s);
  s.reset();
  return out;
}

std::vector<Account> Accounts::list() {
  // The uid settles the order of accounts created in the same millisecond, so the list comes out
  // the same each time.
  Statement& s = db_.cached("SELECT uid, email, created_ms FROM accounts ORDER BY created_ms, uid");
  std::vector<Account> out;
  while (s.step()) out.push_back(accountFromRow(s));
  s.reset();
  return out;
}

void Accounts::remove(std::string_view uid) {
  for (const char* sql : {"DELETE FROM accounts WHERE uid=?1", "DELETE FROM auth_tokens WHERE uid=?1",
                          "DELETE FROM reset_codes WHERE uid=?1"}) {
    Statement& s = db_.cached(sql);
    s.bind(1, uid);
    s.run();
  }
}

std::string Accounts::issueToken(std::string_view uid, std::int64_t nowMs) {
  // Tokens of apps that ended without signing out are never used again; a month is far longer
  // than any connection lasts.
  Statement& old = db_.cached("DELETE FROM auth_tokens WHERE uid=?1 AND created_ms<?2");
  // The cutoff mirrors the one in resolveToken: a row is swept when created_ms is below nowMs
  // minus 2,592,000,000 (30 days), and accepted when it is at or above it. A token exactly 30 days
  // old still works.
  old.bind(1, uid).bind(2, nowMs - kTokenLifetimeMs);
  old.run();
  std::string token = randomAlphanumeric(48);
  Statement& s = db_.cached("INSERT INTO auth_tokens(token_hash, uid, created_ms) VALUES(?1, ?2, ?3)");
  // The hash is the lookup key, so resolveToken and revokeToken must hash the token they are given
  // in the same way.
  s.bind(1, hashToken(token)).bind(2, uid).bind(3, nowMs);
  s.run();
  return token;
}

std::optional<std::string> Accounts::resolveToken(std::string_view token, std::int64_t nowMs) {
  // A token older than its lifetime no longer opens a session, even if its row is still there
  // (old rows are only swept at the owner's next sign-in).
  Statement& s = db_.cached("SELECT uid FROM auth_tokens WHERE token_hash=?1 AND created_ms>=?2");
  s.bind(1, hashToken(token)).bind(2, nowMs - kTokenLifetimeMs);
  std::optional<std::string> uid;
  if (s.step()) uid = s.text(0);
  s.reset();
  return uid;
}

// An unknown or already revoked token matches no row and is not an error.
void Accounts::revokeToken(std::string_view token) {
  Statement& s = db_.cached("DELETE FROM auth_tokens WHERE token_hash=?1");
  s.bind(1, hashToken(token));
  s.run();
}

ResetCode Accounts::createResetCode(std::string_view email, std::int64_t nowMs, std::int64_t lifetimeMs) {
  if (!wellFormedEmail(email)) throw RequestError(errors::kBadEmail);
  std::optional<Account> account = findByEmail(email);
  if (!account) throw RequestError(errors::kNoSuchUser);
  // The expiry is fixed here, as a moment. Issued at 1,000,000 with a lifetime of 600,000, the
  // code works at 1,599,999 and is refused at 1,600,000.
  ResetCode code{account->uid, account->email, randomAlphanumeric(32), nowMs + lifetimeMs};
  Statement& s = db_.cached("INSERT INTO reset_codes(code_hash, uid, expires_ms, used) VALUES(?1, ?2, ?3, 0)");
  s.bind(1, hashToken(code.code)).bind(2, code.uid).bind(3, code.expiresMs);
  s.run();
  return code;
}

Account Accounts::completeReset(std::string_view code, std::string_view newPassword, std::int64_t nowMs) {
  Statement& s = db_.cached("SELECT uid, expires_ms, used FROM reset_codes WHERE code_hash=?1");
  const std::string codeHash = hashToken(code);
  s.bind(1, codeHash);
  std::string uid;
  bool usable = false;
  if (s.step()) {
    uid = s.text(0);
    usable = s.int64(2) == 0 && nowMs < s.int64(1);
  }
  s.reset();
  // Unknown, used and expired codes share one text, since usable stays false in each case.
  if (!usable) throw RequestError(errors::kResetCodeInvalid);
  // Checked before the code is marked used, so a user who picks too short a password can try again
  // with the same code.
  if (newPassword.size() < kMinPasswordLength) throw RequestError(errors::kWeakPassword);
  std::optional<Account> account = find(uid);
  if (!account) throw RequestError(errors::kResetCodeInvalid);
  Statement& used = db_.cached("UPDATE reset_codes SET used=1 WHERE code_hash=?1");
  used.bind(1, codeHash);
  used.run();
  Statement& pw = db_.cached("UPDATE accounts SET password_hash=?2 WHERE uid=?1");
  pw.bind(1, uid).bind(2, hashPassword(newPassword, cost_));
  pw.run();
  // A new password ends the sessions that knew the old one.
  Statement& tokens = db_.cached("DELETE FROM auth_tokens WHERE uid=?1");
  tokens.bind(1, uid);
  tokens.run();
  return *account;
}

}  // namespace zv::backend::core
