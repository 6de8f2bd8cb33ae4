#include "backend/schema.h"

#include <string>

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
constexpr std::string_view kSqliteTree = R"sql(
CREATE TABLE IF NOT EXISTS nodes(
  parent TEXT NOT NULL,
  key    TEXT NOT NULL,
  grand  TEXT,
  rank   INTEGER NOT NULL,
  val,
  PRIMARY KEY(parent, key)
) WITHOUT ROWID;
CREATE INDEX IF NOT EXISTS nodes_by_child_value ON nodes(grand, key, rank, val);

)sql";

// The same rows on PostgreSQL, where a column has one type: a leaf's number goes in num and its
// text in txt, the other holding a fixed filler (0, '') rather than NULL, so an equal-to lookup
// fixes every index column before parent and reads its matches in order with no sort. Keys and
// texts compare byte by byte (COLLATE "C") as in SQLite, which the prefix ranges over parent
// rely on.
constexpr std::string_view kPostgresTree = R"sql(
CREATE TABLE IF NOT EXISTS nodes(
  parent TEXT COLLATE "C" NOT NULL,
  key    TEXT COLLATE "C" NOT NULL,
  grand  TEXT COLLATE "C",
  rank   SMALLINT NOT NULL,
  num    NUMERIC NOT NULL DEFAULT 0,
  txt    TEXT COLLATE "C" NOT NULL DEFAULT '',
  PRIMARY KEY(parent, key)
);
CREATE INDEX IF NOT EXISTS nodes_by_child_value ON nodes(grand, key, rank, num, txt, parent);
)sql";

// Every other table, in SQL both engines take; the few words that differ are filled in per
// engine (see tablesFor). Times are milliseconds, hence BIGINT (INTEGER is 32 bits on
// PostgreSQL; SQLite gives both the same integer affinity).
constexpr std::string_view kSharedTables = R"sql(
CREATE TABLE IF NOT EXISTS meta(key TEXT PRIMARY KEY, value {meta_value}){without_rowid};

CREATE TABLE IF NOT EXISTS accounts(
  uid TEXT PRIMARY KEY,
  email TEXT NOT NULL UNIQUE,
  password_hash TEXT NOT NULL,
  created_ms BIGINT NOT NULL
);
CREATE TABLE IF NOT EXISTS auth_tokens(
  token_hash TEXT PRIMARY KEY,
  uid TEXT NOT NULL,
  created_ms BIGINT NOT NULL
);
CREATE INDEX IF NOT EXISTS auth_tokens_by_uid ON auth_tokens(uid);
CREATE TABLE IF NOT EXISTS reset_codes(
  code_hash TEXT PRIMARY KEY,
  uid TEXT NOT NULL,
  expires_ms BIGINT NOT NULL,
  used INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE IF NOT EXISTS sessions(
  id TEXT PRIMARY KEY,
  host TEXT NOT NULL,
  uid TEXT NOT NULL,
  since_ms BIGINT NOT NULL,
  seen_ms BIGINT NOT NULL
);
CREATE TABLE IF NOT EXISTS disconnect_actions(
  {rowid_column}session TEXT NOT NULL,
  path TEXT NOT NULL,
  value TEXT NOT NULL,
  PRIMARY KEY(session, path)
);

CREATE TABLE IF NOT EXISTS installations(installation TEXT PRIMARY KEY, token TEXT NOT NULL UNIQUE);
CREATE TABLE IF NOT EXISTS topic_subscriptions(token TEXT NOT NULL, topic TEXT NOT NULL, PRIMARY KEY(token, topic));
CREATE INDEX IF NOT EXISTS topic_subscriptions_by_topic ON topic_subscriptions(topic);
CREATE TABLE IF NOT EXISTS inbox(
  id {serial_key},
  token TEXT NOT NULL,
  message TEXT NOT NULL,
  created_ms BIGINT NOT NULL
);
CREATE INDEX IF NOT EXISTS inbox_by_token ON inbox(token, id);

CREATE TABLE IF NOT EXISTS audit_log(
  id {serial_key},
  at_ms BIGINT NOT NULL,
  actor TEXT NOT NULL,
  action TEXT NOT NULL,
  target TEXT NOT NULL,
  before_value TEXT NOT NULL,
  after_value TEXT NOT NULL,
  reason TEXT NOT NULL DEFAULT ''
);
CREATE INDEX IF NOT EXISTS audit_log_by_time ON audit_log(at_ms, id);

CREATE TABLE IF NOT EXISTS play_visits(
  id {serial_key},
  uid TEXT NOT NULL,
  game TEXT NOT NULL,
  connection TEXT NOT NULL,
  entered_ms BIGINT NOT NULL,
  left_ms BIGINT
);
CREATE INDEX IF NOT EXISTS play_visits_by_uid ON play_visits(uid, entered_ms);
CREATE INDEX IF NOT EXISTS play_visits_by_connection ON play_visits(connection, left_ms);
CREATE TABLE IF NOT EXISTS score_holds(
  id {serial_key},
  uid TEXT NOT NULL,
  game TEXT NOT NULL,
  score BIGINT NOT NULL,
  contest_day TEXT NOT NULL,
  held_ms BIGINT NOT NULL,
  played_ms BIGINT NOT NULL,
  allowed BIGINT NOT NULL,
  connection TEXT NOT NULL,
  state TEXT NOT NULL,
  decided_ms BIGINT NOT NULL,
  decided_by TEXT NOT NULL
);
CREATE INDEX IF NOT EXISTS score_holds_by_state ON score_holds(state, uid, game);
CREATE TABLE IF NOT EXISTS coin_ledger(
  id {serial_key},
  uid TEXT NOT NULL,
  at_ms BIGINT NOT NULL,
  old_value BIGINT NOT NULL,
  new_value BIGINT NOT NULL,
  connection TEXT NOT NULL,
  cause TEXT NOT NULL
);
CREATE INDEX IF NOT EXISTS coin_ledger_by_uid ON coin_ledger(uid, id);
CREATE TABLE IF NOT EXISTS coin_accounts(
  uid TEXT PRIMARY KEY,
  accepted BIGINT NOT NULL,
  accepted_ms BIGINT NOT NULL,
  allowance_milli BIGINT NOT NULL
);
CREATE TABLE IF NOT EXISTS coin_holds(
  id {serial_key},
  uid TEXT NOT NULL,
  accepted BIGINT NOT NULL,
  written BIGINT NOT NULL,
  allowed BIGINT NOT NULL,
  held_ms BIGINT NOT NULL,
  connection TEXT NOT NULL,
  state TEXT NOT NULL,
  decided_ms BIGINT NOT NULL,
  decided_by TEXT NOT NULL
);
CREATE INDEX IF NOT EXISTS coin_holds_by_state ON coin_holds(state, uid);

-- The console's operators, apart from the players' accounts.
CREATE TABLE IF NOT EXISTS operators(
  email TEXT PRIMARY KEY,
  password_hash TEXT NOT NULL,
  created_ms BIGINT NOT NULL
);
CREATE TABLE IF NOT EXISTS operator_sessions(
  token_hash TEXT PRIMARY KEY,
  email TEXT NOT NULL,
  expires_ms BIGINT NOT NULL
);
CREATE INDEX IF NOT EXISTS operator_sessions_by_email ON operator_sessions(email);
)sql";

// Upgrades of a store made by an earlier version, by the schema version they lead to. Each is
// safe to run on a store that has it already (a crash between the step and the version's write).
struct Upgrade {
  std::int64_t to;
  std::string_view sql;
};
constexpr Upgrade kUpgrades[] = {
    // Leases of the hosts of a shared store: how instances on other machines tell a dead one.
    {2, "CREATE TABLE IF NOT EXISTS host_leases(host TEXT PRIMARY KEY, seen_ms BIGINT NOT NULL)"},
};
constexpr std::int64_t kSchemaVersion = 2;
constexpr std::string_view kSchemaVersionKey = "schema_version";

std::string replaceAll(std::string text, std::string_view token, std::string_view by) {
  for (std::size_t at = text.find(token); at != std::string::npos; at = text.find(token, at + by.size()))
    text.replace(at, token.size(), by);
  return text;
}

std::string tablesFor(Engine engine) {
  const bool sqlite = engine == Engine::Sqlite;
  std::string shared(kSharedTables);
  shared = replaceAll(shared, "{meta_value}", sqlite ? "" : "BIGINT");
  shared = replaceAll(shared, "{without_rowid}", sqlite ? " WITHOUT ROWID" : "");
  shared = replaceAll(shared, "{serial_key}", sqlite ? "INTEGER PRIMARY KEY AUTOINCREMENT" : "BIGSERIAL PRIMARY KEY");
  // SQLite numbers every row itself; on PostgreSQL the same name is a column, so the registered
  // order of on-disconnect writes reads "ORDER BY rowid" on both.
  shared = replaceAll(shared, "{rowid_column}", sqlite ? "" : "rowid BIGSERIAL,\n  ");
  return std::string(sqlite ? kSqliteTree : kPostgresTree) + shared;
}

bool treeExists(Database& db) {
  Statement& probe = db.cached(db.engine() == Engine::Sqlite
                                   ? "SELECT count(*) FROM sqlite_master WHERE type='table' AND name='nodes'"
                                   : "SELECT count(*) FROM pg_tables WHERE tablename='nodes' AND schemaname=current_schema()");
  bool existed = probe.step() && probe.int64(0) > 0;
  probe.reset();
  return existed;
}
}  // namespace

bool createSchema(Database& db) {
  const bool existed = treeExists(db);
  db.exec(tablesFor(db.engine()));
  MetaTable meta(db);
  // The tables above are version 1, as is a store from before versions were kept; a new store
  // takes the same upgrades as an old one, so there is one way to reach each version.
  std::int64_t version = meta.getInt(kSchemaVersionKey).value_or(1);
  if (version > kSchemaVersion)
    throw StoreError("the store has schema version " + std::to_string(version) + ", newer than this build's " +
                     std::to_string(kSchemaVersion) + ": run a newer build");
  for (const Upgrade& u : kUpgrades) {
    if (u.to <= version) continue;
    db.exec(u.sql);
    version = u.to;
  }
  if (meta.getInt(kSchemaVersionKey) != version) meta.setInt(kSchemaVersionKey, version);
  return !existed;
}

std::int64_t schemaVersion() { return kSchemaVersion; }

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
