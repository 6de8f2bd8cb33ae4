#include "backend/pg_db.h"

#include <libpq-fe.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <optional>
#include <vector>

namespace zv::backend::core {

namespace {
// The writer lock's key, one number for the whole store. A writer of the whole store holds it
// alone; writers of single records share it, each also holding its records' locks (the pair
// form, a key space of its own: the class number, then a record's hash).
constexpr std::string_view kLockWriters = "SELECT pg_advisory_xact_lock(7943014)";
constexpr std::string_view kShareWriters = "pg_advisory_xact_lock_shared(7943014)";
constexpr std::string_view kRecordLockClass = "7943015";

// A record's lock number: FNV-1a, the same in every build and instance (std::hash promises
// neither). Two records that share a number only queue for each other.
std::int32_t recordLockNumber(std::string_view record) {
  std::uint32_t h = 2166136261u;
  for (unsigned char c : record) h = (h ^ c) * 16777619u;
  return static_cast<std::int32_t>(h);
}
// The channel of commit notices between instances. A notice carries the tree paths changed, one
// a line (a path holds no control characters), none for a commit that changed other tables
// only, or "*" when they would not fit PostgreSQL's limit on a notice (8000 bytes): the
// receivers then re-check everything.
constexpr std::string_view kChannel = "zv_store_changes";
constexpr std::size_t kLongestNote = 7000;
constexpr std::string_view kEverything = "*";

// libpq's type numbers (pg_type.oid) of the columns the backend reads.
constexpr Oid kBoolOid = 16, kInt8Oid = 20, kInt2Oid = 21, kInt4Oid = 23, kFloat4Oid = 700, kFloat8Oid = 701,
              kNumericOid = 1700;

std::string errorOf(pg_conn* conn) {
  std::string m = conn ? PQerrorMessage(conn) : "out of memory";
  while (!m.empty() && (m.back() == '\n' || m.back() == ' ')) m.pop_back();
  return m;
}

// A result that owns its PGresult.
struct Result {
  PGresult* r = nullptr;
  explicit Result(PGresult* result) : r(result) {}
  ~Result() { PQclear(r); }
  Result(const Result&) = delete;
  Result& operator=(const Result&) = delete;
  bool ok() const {
    const ExecStatusType s = PQresultStatus(r);
    return s == PGRES_COMMAND_OK || s == PGRES_TUPLES_OK;
  }
  std::string error() const {
    std::string m = r ? PQresultErrorMessage(r) : "no result";
    while (!m.empty() && (m.back() == '\n' || m.back() == ' ')) m.pop_back();
    return m;
  }
};

bool startsWithWrite(std::string_view sql) {
  std::size_t i = sql.find_first_not_of(" \t\r\n");
  if (i == std::string_view::npos) return false;
  sql.remove_prefix(i);
  for (std::string_view verb : {"INSERT", "UPDATE", "DELETE"})
    if (sql.size() >= verb.size() && std::equal(verb.begin(), verb.end(), sql.begin(), [](char a, char b) {
          return a == (b >= 'a' && b <= 'z' ? static_cast<char>(b - 32) : b);
        }))
      return true;
  return false;
}

// A number column as text: "42" is an integer, "42.5", "42.0" (a double stored with its scale) or
// "1e300" are reals.
bool looksReal(std::string_view text) { return text.find_first_of(".eEnN") != std::string_view::npos; }

class PgStatement final : public Statement {
 public:
  PgStatement(PgDb& db, std::string name, int params, bool writes)
      : db_(db), name_(std::move(name)), values_(static_cast<std::size_t>(params)), writes_(writes) {}
  ~PgStatement() override { PQclear(result_); }
  PgStatement(const PgStatement&) = delete;
  PgStatement& operator=(const PgStatement&) = delete;

  using Statement::bind;
  Statement& bind(int index, std::int64_t value) override { return put(index, std::to_string(value)); }
  Statement& bind(int index, double value) override {
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, ec == std::errc() ? end : buffer);
    // A double with no fraction keeps a ".0", so NUMERIC holds it with a scale and it reads back
    // as a real, as SQLite keeps it.
    if (!looksReal(text)) text += ".0";
    return put(index, std::move(text));
  }
  Statement& bind(int index, std::string_view text) override { return put(index, std::string(text)); }
  Statement& bindNull(int index) override {
    slot(index).reset();
    return *this;
  }

  bool step() override {
    if (!result_) execute();
    ++row_;
    return row_ < PQntuples(result_);
  }
  void reset() override {
    PQclear(result_);
    result_ = nullptr;
    row_ = -1;
    for (auto& v : values_) v.reset();
  }

  int columnType(int column) const override {
    if (PQgetisnull(result_, row_, column)) return kNullColumn;
    switch (PQftype(result_, column)) {
      case kBoolOid:
      case kInt2Oid:
      case kInt4Oid:
      case kInt8Oid: return kIntegerColumn;
      case kFloat4Oid:
      case kFloat8Oid: return kRealColumn;
      case kNumericOid: {
        std::string_view t = textView(column);
        std::int64_t whole = 0;
        auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), whole);
        return looksReal(t) || ec != std::errc() || end != t.data() + t.size() ? kRealColumn : kIntegerColumn;
      }
      default: return kTextColumn;
    }
  }
  std::int64_t int64(int column) const override {
    std::string_view t = textView(column);
    if (PQftype(result_, column) == kBoolOid) return t == "t" ? 1 : 0;
    std::int64_t whole = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), whole);
    if (ec == std::errc() && end == t.data() + t.size()) return whole;
    return static_cast<std::int64_t>(real(column));
  }
  double real(int column) const override { return std::strtod(std::string(textView(column)).c_str(), nullptr); }
  std::string_view textView(int column) const override {
    if (!result_ || row_ < 0 || PQgetisnull(result_, row_, column)) return {};
    return {PQgetvalue(result_, row_, column), static_cast<std::size_t>(PQgetlength(result_, row_, column))};
  }

 private:
  std::optional<std::string>& slot(int index) {
    if (index < 1 || index > static_cast<int>(values_.size()))
      throw PgError("bind: no parameter " + std::to_string(index) + " in statement " + name_);
    return values_[static_cast<std::size_t>(index - 1)];
  }
  Statement& put(int index, std::string text) {
    slot(index) = std::move(text);
    return *this;
  }
  void execute() {
    if (writes_) db_.lockForWrites();
    std::vector<const char*> params;
    params.reserve(values_.size());
    for (const auto& v : values_) params.push_back(v ? v->c_str() : nullptr);
    result_ = PQexecPrepared(db_.raw(), name_.c_str(), static_cast<int>(params.size()), params.data(), nullptr,
                             nullptr, 0);
    const ExecStatusType s = PQresultStatus(result_);
    if (s != PGRES_COMMAND_OK && s != PGRES_TUPLES_OK) {
      std::string m = result_ ? PQresultErrorMessage(result_) : errorOf(db_.raw());
      while (!m.empty() && (m.back() == '\n' || m.back() == ' ')) m.pop_back();
      reset();
      throw PgError("step " + name_ + ": " + m);
    }
    if (writes_) db_.noteWrite();
    row_ = -1;
  }

  PgDb& db_;
  std::string name_;
  std::vector<std::optional<std::string>> values_;
  bool writes_;
  PGresult* result_ = nullptr;
  int row_ = -1;
};
}  // namespace

bool isPostgresAddress(std::string_view store) {
  return store.rfind("postgresql://", 0) == 0 || store.rfind("postgres://", 0) == 0;
}

std::string toPostgresPlaceholders(std::string_view sql, int& params) {
  std::string out;
  out.reserve(sql.size() + 8);
  params = 0;
  int bare = 0;
  char quote = 0;
  for (std::size_t i = 0; i < sql.size(); ++i) {
    const char c = sql[i];
    if (quote) {
      out += c;
      if (c == quote) quote = 0;
      continue;
    }
    if (c == '\'' || c == '"') {
      quote = c;
      out += c;
      continue;
    }
    if (c != '?') {
      out += c;
      continue;
    }
    std::size_t j = i + 1;
    while (j < sql.size() && sql[j] >= '0' && sql[j] <= '9') ++j;
    int n = j > i + 1 ? std::atoi(std::string(sql.substr(i + 1, j - i - 1)).c_str()) : ++bare;
    params = std::max(params, n);
    out += '$';
    out += std::to_string(n);
    i = j - 1;
  }
  return out;
}

PgDb::PgDb(const std::string& address) : address_(address) { connect(); }

PgDb::~PgDb() {
  dropStatements();
  if (conn_) PQfinish(conn_);
}

void PgDb::connect() {
  conn_ = PQconnectdb(address_.c_str());
  if (PQstatus(conn_) != CONNECTION_OK) {
    // The address may carry a password: it is not repeated in the message.
    std::string m = errorOf(conn_);
    PQfinish(conn_);
    conn_ = nullptr;
    throw PgError("connect to the PostgreSQL store: " + m);
  }
  // Notices of CREATE ... IF NOT EXISTS and the like are not faults; they stay out of the log.
  PQsetNoticeProcessor(conn_, [](void*, const char*) {}, nullptr);
  ownPid_ = PQbackendPID(conn_);
  // Every acknowledged write must be on the server's disk, whatever the server's default.
  exec("SET synchronous_commit = on");
  exec("LISTEN " + std::string(kChannel));
}

void PgDb::reconnectIfLost() {
  if (conn_ && PQstatus(conn_) == CONNECTION_OK) return;
  dropStatements();  // the server forgot them with the old session
  if (conn_) PQreset(conn_);
  if (!conn_ || PQstatus(conn_) != CONNECTION_OK) {
    if (conn_) PQfinish(conn_);
    conn_ = nullptr;
    connect();
  } else {
    PQsetNoticeProcessor(conn_, [](void*, const char*) {}, nullptr);
    ownPid_ = PQbackendPID(conn_);
    exec("SET synchronous_commit = on");
    exec("LISTEN " + std::string(kChannel));
  }
  // Commits made while the connection was down sent notices nobody heard here.
  ++version_;
  heardEverything_ = true;
}

void PgDb::exec(std::string_view sql) {
  if (!conn_) reconnectIfLost();
  if (startsWithWrite(sql)) lockForWrites();
  Result r(PQexec(conn_, std::string(sql).c_str()));
  if (!r.ok()) throw PgError("exec \"" + std::string(sql.substr(0, 200)) + "\": " + r.error());
  if (startsWithWrite(sql)) wrote_ = true;
}

std::unique_ptr<Statement> PgDb::prepare(std::string_view sql) {
  if (!conn_) reconnectIfLost();
  int params = 0;
  std::string text = toPostgresPlaceholders(sql, params);
  std::string name = "zv" + std::to_string(++statementNames_);
  Result r(PQprepare(conn_, name.c_str(), text.c_str(), 0, nullptr));
  if (!r.ok()) throw PgError("prepare \"" + std::string(sql) + "\": " + r.error());
  return std::make_unique<PgStatement>(*this, std::move(name), params, startsWithWrite(sql));
}

bool PgDb::inTransaction() const {
  if (!conn_) return false;
  const PGTransactionStatusType s = PQtransactionStatus(conn_);
  return s == PQTRANS_INTRANS || s == PQTRANS_INERROR || s == PQTRANS_ACTIVE;
}

void PgDb::drainNotices() {
  while (PGnotify* n = PQnotifies(conn_)) {
    if (n->be_pid != ownPid_) {
      ++version_;
      std::string_view note = n->extra ? n->extra : "";
      if (note == kEverything) heardEverything_ = true;  // an empty note: nothing in the tree
      for (std::size_t i = 0; !heardEverything_ && i < note.size();) {
        std::size_t end = note.find('\n', i);
        if (end == std::string_view::npos) end = note.size();
        heard_.emplace_back(note.substr(i, end - i));
        i = end + 1;
      }
    }
    PQfreemem(n);
  }
}

std::optional<std::vector<std::string>> PgDb::takeChangedPaths() {
  std::vector<std::string> paths;
  paths.swap(heard_);
  if (heardEverything_) {
    heardEverything_ = false;
    return std::nullopt;
  }
  return paths;
}

void PgDb::announce(std::string_view path) {
  if (note_ == kEverything) return;
  // The root's path is empty; it changes everything.
  if (path.empty() || note_.size() + path.size() + 1 > kLongestNote) {
    note_ = kEverything;
    return;
  }
  if (!note_.empty()) note_ += '\n';
  note_ += path;
}

std::int64_t PgDb::dataVersion() {
  if (!conn_ || PQstatus(conn_) != CONNECTION_OK) {
    try {
      reconnectIfLost();
    } catch (const PgError&) {  // still down: the next look tries again
      return version_;
    }
  }
  PQconsumeInput(conn_);
  drainNotices();
  if (PQstatus(conn_) != CONNECTION_OK) return version_ + 1;  // lost just now: reconnects next time
  return version_;
}

std::string PgDb::explain(std::string_view sql) {
  int params = 0;
  std::string text = toPostgresPlaceholders(sql, params);
  exec("DEALLOCATE ALL");
  dropStatements();
  Result prepared(PQprepare(conn_, "zv_explain", text.c_str(), 0, nullptr));
  if (!prepared.ok()) throw PgError("explain: " + prepared.error());
  std::string args;
  for (int i = 0; i < params; ++i) args += i ? ", NULL" : "(NULL";
  if (params) args += ")";
  exec("SET plan_cache_mode = force_generic_plan");
  Result plan(PQexec(conn_, ("EXPLAIN EXECUTE zv_explain" + args).c_str()));
  exec("RESET plan_cache_mode");
  exec("DEALLOCATE zv_explain");
  if (!plan.ok()) throw PgError("explain: " + plan.error());
  std::string detail;
  for (int i = 0; i < PQntuples(plan.r); ++i) detail += std::string(PQgetvalue(plan.r, i, 0)) + "\n";
  return detail;
}

void PgDb::begin(bool forWrites) {
  reconnectIfLost();
  wrote_ = false;
  locked_ = false;
  note_.clear();
  cached("BEGIN").run();
  if (forWrites) lockForWrites();
}

void PgDb::beginRecordWrites(const std::vector<std::string>& records) {
  begin(false);  // the locks follow: the shared store-wide one, then the records'
  // Every writer takes the store-wide lock first and record locks after it in one order (by
  // number), so writers never wait for each other in a circle. The select list runs left to right.
  std::vector<std::int32_t> numbers;
  numbers.reserve(records.size());
  for (const std::string& r : records) numbers.push_back(recordLockNumber(r));
  std::sort(numbers.begin(), numbers.end());
  numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
  std::string sql = "SELECT " + std::string(kShareWriters);
  for (std::int32_t n : numbers)
    sql += ", pg_advisory_xact_lock(" + std::string(kRecordLockClass) + ", " + std::to_string(n) + ")";
  Result r(PQexec(conn_, sql.c_str()));
  if (!r.ok()) throw PgError("lock records: " + r.error());
  locked_ = true;  // the writes that follow are these records' own: no store-wide lock
}

void PgDb::lockForWrites() {
  if (locked_ || !inTransaction()) return;
  locked_ = true;
  cached(kLockWriters).run();
}

void PgDb::commit() {
  if (wrote_) {
    // Delivered by PostgreSQL only if the transaction commits, and in commit order.
    Statement& notify = cached("SELECT pg_notify('" + std::string(kChannel) + "', ?1)");
    notify.bind(1, note_);
    notify.run();
  }
  note_.clear();
  Result r(PQexec(conn_, "COMMIT"));
  // COMMIT of a transaction that failed part-way answers "ROLLBACK": nothing was stored.
  if (!r.ok() || std::string_view(PQcmdStatus(r.r)) != "COMMIT")
    throw PgError("commit: " + (r.ok() ? std::string("the transaction had failed and was rolled back") : r.error()));
  wrote_ = false;
  drainNotices();
}

void PgDb::rollback() {
  wrote_ = false;
  note_.clear();
  exec("ROLLBACK");
}

}  // namespace zv::backend::core
