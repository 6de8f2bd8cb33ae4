/*
 * Stores operators with password hashes and their sessions with token hashes. signIn checks a
 * password and issues a token, resolve turns that token back into an email by hashing it and
 * looking the hash up, and signOut deletes by the same hash. Emails are normalized on the way in
 * by add, remove and signIn, so different spellings that normalize alike reach one row. Expired
 * sessions stop resolving at once but stay stored until forgetExpired runs.
 */
#include "backend/operator_accounts.h"

#include "backend/accounts.h"
#include "backend/error_texts.h"

namespace zv::backend::core {

namespace {
// No foreign key links the two tables, so remove() deletes an operator's sessions itself.
constexpr std::string_view kTables = R"sql(
CREATE TABLE IF NOT EXISTS operators(
  email TEXT PRIMARY KEY,
  password_hash TEXT NOT NULL,
  created_ms INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS operator_sessions(
  token_hash TEXT PRIMARY KEY,
  email TEXT NOT NULL,
  expires_ms INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS operator_sessions_by_email ON operator_sessions(email);
)sql";

constexpr std::size_t kTokenLength = 43;  // about 256 bits of letters and digits
}  // namespace

OperatorAccounts::OperatorAccounts(SqliteDb& db, PasswordCost cost) : db_(db), cost_(cost) { db_.exec(kTables); }

OperatorAccount OperatorAccounts::add(std::string_view email, std::string_view password, std::int64_t nowMs) {
  if (!Accounts::wellFormedEmail(email)) throw RequestError(errors::kBadEmail);
  if (password.size() < Accounts::kMinPasswordLength) throw RequestError(errors::kWeakPassword);
  OperatorAccount account{Accounts::normalizeEmail(email), nowMs};
  // For an address that already exists only the password hash changes; the stored created_ms keeps
  // its first value.
  Statement& s = db_.cached(
      "INSERT INTO operators(email, password_hash, created_ms) VALUES(?1, ?2, ?3) "
      "ON CONFLICT(email) DO UPDATE SET password_hash=?2");
  s.bind(1, account.email).bind(2, hashPassword(password, cost_)).bind(3, nowMs);
  s.run();
  return account;
}

bool OperatorAccounts::remove(std::string_view email) {
  const std::string normalized = Accounts::normalizeEmail(email);
  // Sessions go first because changes() below must report on the operators delete. In the other
  // order, removing an operator with no open session would return false.
  Statement& sessions = db_.cached("DELETE FROM operator_sessions WHERE email=?1");
  sessions.bind(1, normalized);
  sessions.run();
  Statement& s = db_.cached("DELETE FROM operators WHERE email=?1");
  s.bind(1, normalized);
  s.run();
  return db_.changes() > 0;
}

std::vector<OperatorAccount> OperatorAccounts::list() {
  Statement& s = db_.cached("SELECT email, created_ms FROM operators ORDER BY email");
  std::vector<OperatorAccount> out;
  while (s.step()) out.push_back({s.text(0), s.int64(1)});
  s.reset();
  return out;
}

std::optional<OperatorSession> OperatorAccounts::signIn(std::string_view email, std::string_view password,
                                                        std::int64_t nowMs, std::int64_t lifetimeMs) {
  const std::string normalized = Accounts::normalizeEmail(email);
  Statement& s = db_.cached("SELECT password_hash FROM operators WHERE email=?1");
  s.bind(1, normalized);
  std::optional<std::string> stored;
  if (s.step()) stored = s.text(0);
  s.reset();
  if (!stored) {
    // An unknown address takes as long as a wrong password, so the answer's time does not tell
    // which addresses are operators'.
    static const std::string standIn = hashPassword("no operator has this password", cost_);
    verifyPassword(standIn, password);
    return std::nullopt;
  }
  if (!verifyPassword(*stored, password)) return std::nullopt;
  // The plain token exists only in this returned session. Signed in at 1000 with a lifetime of
  // 500, it resolves up to 1499 and no longer at 1500.
  OperatorSession session{normalized, randomAlphanumeric(kTokenLength), nowMs + lifetimeMs};
  Statement& insert = db_.cached("INSERT INTO operator_sessions(token_hash, email, expires_ms) VALUES(?1, ?2, ?3)");
  insert.bind(1, hashToken(session.token)).bind(2, session.email).bind(3, session.expiresMs);
  insert.run();
  return session;
}

// The join makes a session count only while its operator's row exists, even if the session row is
// still there.
std::optional<std::string> OperatorAccounts::resolve(std::string_view token, std::int64_t nowMs) {
  Statement& s = db_.cached(
      "SELECT operator_sessions.email FROM operator_sessions JOIN operators ON operators.email = operator_sessions.email "
      "WHERE token_hash=?1 AND expires_ms > ?2");
  s.bind(1, hashToken(token)).bind(2, nowMs);
  std::optional<std::string> email;
  if (s.step()) email = s.text(0);
  s.reset();
  return email;
}

// An unknown or already ended token matches no row and is no error.
void OperatorAccounts::signOut(std::string_view token) {
  Statement& s = db_.cached("DELETE FROM operator_sessions WHERE token_hash=?1");
  s.bind(1, hashToken(token));
  s.run();
}

void OperatorAccounts::forgetExpired(std::int64_t nowMs) {
  // The exact complement of the expires_ms > now test in resolve(), so no session that still
  // resolves is deleted.
  Statement& s = db_.cached("DELETE FROM operator_sessions WHERE expires_ms <= ?1");
  s.bind(1, nowMs);
  s.run();
}

}  // namespace zv::backend::core
