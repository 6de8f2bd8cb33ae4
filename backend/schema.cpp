#include "backend/schema.h"

namespace zv::backend::core {

namespace {
// The tree. One row per node, leaves and inner nodes alike, keyed by (parent path, key).
//
// Why this shape: a realtime-tree query orders the children of one node by one of *their*
// children ("users ordered by totalwin"). That is a lookup on the grandchild rows, so each row
// also carries `grand`, its parent's parent path, and the index nodes_by_child_value on
// (grand, key, rank, val) holds, for every node, its children's values of every child key
// already in query order. "Last 100 users by stacktheblocks" is then a backward walk of 100
// index entries, and "reference equal to X" a point lookup, whatever the number of users. The
// table is WITHOUT ROWID so a record's fields sit together in primary-key order and one range
// scan reads a whole record.
//
// rank gives the order of kinds: 1 false, 2 true, 3 number, 4 text, 5 inner node (an object);
// val holds the number or text. A child lacking the key has no row and sorts first.
constexpr std::string_view kTables = R"sql(
CREATE TABLE IF NOT EXISTS nodes(
  parent TEXT NOT NULL,
  key    TEXT NOT NULL,
  grand  TEXT,
  rank   INTEGER NOT NULL,
  val,
  PRIMARY KEY(parent, key)
) WITHOUT ROWID;
CREATE INDEX IF NOT EXISTS nodes_by_child_value ON nodes(grand, key, rank, val);

CREATE TABLE IF NOT EXISTS meta(key TEXT PRIMARY KEY, value) WITHOUT ROWID;

CREATE TABLE IF NOT EXISTS accounts(
  uid TEXT PRIMARY KEY,
  email TEXT NOT NULL UNIQUE,
  password_hash TEXT NOT NULL,
  created_ms INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS auth_tokens(
  token_hash TEXT PRIMARY KEY,
  uid TEXT NOT NULL,
  created_ms INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS auth_tokens_by_uid ON auth_tokens(uid);
CREATE TABLE IF NOT EXISTS reset_codes(
  code_hash TEXT PRIMARY KEY,
  uid TEXT NOT NULL,
  expires_ms INTEGER NOT NULL,
  used INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE IF NOT EXISTS sessions(
  id TEXT PRIMARY KEY,
  host TEXT NOT NULL,
  uid TEXT NOT NULL,
  since_ms INTEGER NOT NULL,
  seen_ms INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS disconnect_actions(
  session TEXT NOT NULL,
  path TEXT NOT NULL,
  value TEXT NOT NULL,
  PRIMARY KEY(session, path)
);

CREATE TABLE IF NOT EXISTS installations(installation TEXT PRIMARY KEY, token TEXT NOT NULL UNIQUE);
CREATE TABLE IF NOT EXISTS topic_subscriptions(token TEXT NOT NULL, topic TEXT NOT NULL, PRIMARY KEY(token, topic));
CREATE INDEX IF NOT EXISTS topic_subscriptions_by_topic ON topic_subscriptions(topic);
CREATE TABLE IF NOT EXISTS inbox(
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  token TEXT NOT NULL,
  message TEXT NOT NULL,
  created_ms INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS inbox_by_token ON inbox(token, id);

CREATE TABLE IF NOT EXISTS audit_log(
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  at_ms INTEGER NOT NULL,
  actor TEXT NOT NULL,
  action TEXT NOT NULL,
  target TEXT NOT NULL,
  before_value TEXT NOT NULL,
  after_value TEXT NOT NULL,
  reason TEXT NOT NULL DEFAULT ''
);
CREATE INDEX IF NOT EXISTS audit_log_by_time ON audit_log(at_ms, id);

CREATE TABLE IF NOT EXISTS play_visits(
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  uid TEXT NOT NULL,
  game TEXT NOT NULL,
  connection TEXT NOT NULL,
  entered_ms INTEGER NOT NULL,
  left_ms INTEGER
);
CREATE INDEX IF NOT EXISTS play_visits_by_uid ON play_visits(uid, entered_ms);
CREATE INDEX IF NOT EXISTS play_visits_by_connection ON play_visits(connection, left_ms);
CREATE TABLE IF NOT EXISTS score_holds(
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  uid TEXT NOT NULL,
  game TEXT NOT NULL,
  score INTEGER NOT NULL,
  contest_day TEXT NOT NULL,
  held_ms INTEGER NOT NULL,
  played_ms INTEGER NOT NULL,
  allowed INTEGER NOT NULL,
  connection TEXT NOT NULL,
  state TEXT NOT NULL,
  decided_ms INTEGER NOT NULL,
  decided_by TEXT NOT NULL
);
CREATE INDEX IF NOT EXISTS score_holds_by_state ON score_holds(state, uid, game);
CREATE TABLE IF NOT EXISTS coin_ledger(
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  uid TEXT NOT NULL,
  at_ms INTEGER NOT NULL,
  old_value INTEGER NOT NULL,
  new_value INTEGER NOT NULL,
  connection TEXT NOT NULL,
  cause TEXT NOT NULL
);
CREATE INDEX IF NOT EXISTS coin_ledger_by_uid ON coin_ledger(uid, id);
CREATE TABLE IF NOT EXISTS coin_accounts(
  uid TEXT PRIMARY KEY,
  accepted INTEGER NOT NULL,
  accepted_ms INTEGER NOT NULL,
  allowance_milli INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS coin_holds(
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  uid TEXT NOT NULL,
  accepted INTEGER NOT NULL,
  written INTEGER NOT NULL,
  allowed INTEGER NOT NULL,
  held_ms INTEGER NOT NULL,
  connection TEXT NOT NULL,
  state TEXT NOT NULL,
  decided_ms INTEGER NOT NULL,
  decided_by TEXT NOT NULL
);
CREATE INDEX IF NOT EXISTS coin_holds_by_state ON coin_holds(state, uid);
)sql";
}  // namespace

bool createSchema(SqliteDb& db) {
  Statement& probe = db.cached("SELECT count(*) FROM sqlite_master WHERE type='table' AND name='nodes'");
  bool existed = probe.step() && probe.int64(0) > 0;
  probe.reset();
  db.exec(kTables);
  return !existed;
}

std::optional<std::int64_t> MetaTable::getInt(std::string_view key) {
  Statement& s = db_.cached("SELECT value FROM meta WHERE key=?1");
  s.bind(1, key);
  std::optional<std::int64_t> out;
  if (s.step() && !s.isNull(0)) out = s.int64(0);
  s.reset();
  return out;
}

void MetaTable::setInt(std::string_view key, std::int64_t value) {
  Statement& s = db_.cached("INSERT INTO meta(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value=?2");
  s.bind(1, key).bind(2, value);
  s.run();
}

}  // namespace zv::backend::core
