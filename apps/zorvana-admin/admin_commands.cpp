/*
 * Turns one parsed command line into calls on an open backend Service and a plain text report on a
 * stream. runCommand looks the first word up in the table built by commands() and hands the whole
 * argument list, command word included, to the handler found there. A handler checks its arguments
 * before it asks the service for a change, so wrong usage leaves the data as it was. Usage errors
 * travel as CommandError, which the caller can tell from failures of the work itself. The
 * integrity check stays outside the table because it takes a data folder and needs no open
 * Service.
 */
#include "apps/zorvana-admin/admin_commands.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iomanip>
#include <iostream>
#include <map>
#include <sstream>

#include <termios.h>
#include <unistd.h>

#include "backend/record_fields.h"
#include "backend/request_limits.h"
#include "backend/store_damage.h"
#include "backend/utc_calendar.h"
#include "common/bounded_json.h"

namespace zv::admin {

using backend::core::Json;
using backend::core::Service;
namespace fields = backend::core::fields;

const char* const kUsage = R"(usage: zorvana-admin [--backend-dir DIR] COMMAND [ARGS]

Works on the backend data folder the app uses (default: $XDG_DATA_HOME/zorvana/backend, else
~/.local/share/zorvana/backend). Operator writes bypass the players' access rules.

Commands:
  set-version N                  lowest app build number that may run
  promo add CODE COINS           create a promo code worth COINS coins (or re-activate it)
  promo list                     list the promo codes
  promo disable CODE             stop accepting a code
  users                          list the accounts with their records' nickname and coins
  show UID                       print a player's record as JSON
  get PATH                       print the tree at PATH as JSON
  set PATH JSON                  write JSON at PATH; null removes
  close-contest                  close the running contest day now (winners, results, scores cleared);
                                 the daily 18:00 UTC close then skips that day
  check                          run SQLite's integrity check on the database (exit 0 when "ok")
  send --topic T|--token T --title TITLE --body BODY [--data KEY=VALUE]...
                                 send a push message
  outbox                         list the mails waiting in the outbox folder
  reset-password CODE PASSWORD   complete a password reset with the code from the mail
  operator add EMAIL             add an operator of the web console (or set a new password); the
                                 password is read from standard input, never from the command line
  operator remove EMAIL          remove an operator and end their console sessions
  operator list                  list the console's operators
  export [FILE]                  write the whole tree as JSON (standard output without FILE)
  import FILE                    replace the whole tree with the JSON in FILE
  review list [--json]           the scores and coin changes a shared server held for review
  review show UID                a player's recorded play and coin ledger, as JSON
  review release|reject score|coins ID [REASON]
                                 count a held item, or remove the score / revert the balance to
                                 the last accepted one (audited)
  help                           this text
)";

namespace {

using Args = std::vector<std::string>;

// How the audit trail names changes made with this tool.
const std::string kActor = "zorvana-admin";

// The counts include the command word and any subcommand, since a[0] is the command: promo add
// CODE COINS is 4 arguments, so its handler passes 4 and 4.
void expectCount(const Args& a, std::size_t min, std::size_t max, const char* usage) {
  if (a.size() < min || a.size() > max) throw CommandError(std::string("usage: zorvana-admin ") + usage);
}

std::int32_t parseInt32(const std::string& text, const char* what) {
  std::int32_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be consumed, so 12x is refused because parsing stops at the x. 2147483648
  // is refused through ec as out of range, and empty text or a leading plus sign as no number.
  if (ec != std::errc() || end != text.data() + text.size())
    throw CommandError(std::string(what) + " must be a 32-bit integer: " + text);
  return value;
}

// Operator input is bounded like any JSON from outside: a hostile or broken file must not
// overflow the stack of the tool. A whole tree may be far larger than one value.
constexpr common::JsonLimits kImportLimits{std::size_t{1} << 30, backend::core::kMaxValueDepth};

Json parseJson(std::string_view text, const common::JsonLimits& limits = backend::core::kJsonTextLimits) {
  common::BoundedParse parsed = common::parseBoundedJson(text, limits);
  if (!parsed) throw CommandError("not valid JSON: " + parsed.error);
  return std::move(*parsed.value);
}

void setVersion(Service& s, const Args& a, std::ostream& out) {
  expectCount(a, 2, 2, "set-version N");
  std::int32_t v = parseInt32(a[1], "the version");
  s.setMinimumVersion(v, kActor, "");
  out << "version = " << v << "\n";
}

void promo(Service& s, const Args& a, std::ostream& out) {
  const std::string sub = a.size() > 1 ? a[1] : "";
  if (sub == "add") {
    expectCount(a, 4, 4, "promo add CODE COINS");
    // The number is parsed before the call is made, so a bad amount throws without creating a
    // code.
    s.createPromoCode(a[2], parseInt32(a[3], "the coins"), kActor, "");
    out << "promo code " << a[2] << " is active, worth " << a[3] << " coins\n";
  } else if (sub == "disable") {
    expectCount(a, 3, 3, "promo disable CODE");
    s.disablePromoCode(a[2], kActor, "");
    out << "promo code " << a[2] << " is disabled\n";
  } else if (sub == "list") {
    expectCount(a, 2, 2, "promo list");
    Json codes = s.operatorRead(std::string("/") + std::string(fields::kPromoCodes));
    if (!codes.is_object()) {
      out << "no promo codes\n";
      return;
    }
    // std::left stays set on the stream and also aligns the rows below, while setw holds for one
    // output only and is repeated per column.
    out << std::left << std::setw(24) << "CODE" << std::setw(8) << "COINS" << std::setw(10) << "STATE"
        << "REDEEMED\n";
    for (auto& [code, p] : codes.items()) {
      // Holds one child per player who used the code, so its size is the REDEEMED figure; a code
      // without this node counts 0.
      Json redeemed = p.value(std::string(fields::kPromoRedeemed), Json::object());
      out << std::setw(24) << code << std::setw(8) << p.value(std::string(fields::kPromoCoins), Json(0)).dump()
          << std::setw(10) << (p.value(std::string(fields::kPromoActive), false) == true ? "active" : "disabled")
          << redeemed.size() << "\n";
    }
  } else {
    throw CommandError("usage: zorvana-admin promo add|list|disable ...");
  }
}

void users(Service& s, const Args& a, std::ostream& out) {
  expectCount(a, 1, 1, "users");
  Json records = s.operatorRead("/users");
  // value() and items() below need an object; with an empty one the accounts are still listed when
  // there are no records.
  if (!records.is_object()) records = Json::object();
  out << std::left << std::setw(30) << "USER ID" << std::setw(32) << "E-MAIL" << std::setw(18) << "NICKNAME"
      << "COINS\n";
  auto row = [&](const std::string& uid, const std::string& email) {
    Json r = records.value(uid, Json::object());
    out << std::setw(30) << uid << std::setw(32) << email << std::setw(18) << r.value("nickname", std::string("-"))
        << (r.contains("coin") ? r["coin"].dump() : "-") << "\n";
  };
  // Accounts come first, then records whose uid had no account. With accounts A and B and records
  // B and C the rows are A with dashes, B once, and C marked (no account).
  std::map<std::string, bool> listed;
  for (const auto& account : s.accounts()) {
    row(account.uid, account.email);
    listed[account.uid] = true;
  }
  for (auto& [uid, r] : records.items())
    if (!listed.count(uid)) row(uid, "(no account)");
}

void show(Service& s, const Args& a, std::ostream& out) {
  expectCount(a, 2, 2, "show UID");
  Json record = s.operatorRead("/users/" + a[1]);
  // A plain runtime_error, not a CommandError: the command was well formed, so main ends with
  // status 1 instead of 2.
  if (record.is_null()) throw std::runtime_error("no record for user " + a[1]);
  out << record.dump(2) << "\n";
}

void get(Service& s, const Args& a, std::ostream& out) {
  expectCount(a, 2, 2, "get PATH");
  out << s.operatorRead(a[1]).dump(2) << "\n";
}

void set(Service& s, const Args& a, std::ostream& out) {
  expectCount(a, 3, 3, "set PATH JSON");
  s.operatorWrite(a[1], parseJson(a[2]));
  out << "written\n";
}

void closeContest(Service& s, const Args& a, std::ostream& out) {
  expectCount(a, 1, 1, "close-contest");
  auto outcome = s.closeContestNow();
  out << "contest " << outcome.date << " closed\n";
  if (outcome.winners.empty()) out << "no scores above 0: no winners\n";
  for (const auto& w : outcome.winners) out << "  " << w.game << ": " << w.uid << " with " << w.score.dump() << "\n";
}

void send(Service& s, const Args& a, std::ostream& out) {
  std::string topic, token;
  backend::core::OutgoingMessage message;
  for (std::size_t i = 1; i < a.size(); ++i) {
    // Takes the next argument and moves i onto it, so the loop's own increment then steps past the
    // value. Whatever follows is taken as it stands: after --title, the word --body would become
    // the title.
    auto value = [&]() -> const std::string& {
      if (i + 1 >= a.size()) throw CommandError(a[i] + " needs a value");
      return a[++i];
    };
    if (a[i] == "--topic") topic = value();
    else if (a[i] == "--token") token = value();
    else if (a[i] == "--title") message.title = value();
    else if (a[i] == "--body") message.body = value();
    else if (a[i] == "--data") {
      const std::string& kv = value();
      // Split at the first equals sign only, so link=a=b gives the key link and the value a=b, and
      // k= gives an empty value.
      auto eq = kv.find('=');
      if (eq == std::string::npos) throw CommandError("--data takes KEY=VALUE");
      message.data[kv.substr(0, eq)] = kv.substr(eq + 1);
    } else {
      throw CommandError("unknown option for send: " + a[i]);
    }
  }
  // The two tests are equal when both targets are missing or both are given, and either case is
  // refused. An option given with empty text counts as missing.
  if (topic.empty() == token.empty()) throw CommandError("send needs exactly one of --topic and --token");
  std::int64_t n = topic.empty() ? s.sendToToken(token, message) : s.sendToTopic(topic, message);
  out << "queued for " << n << " installation(s)\n";
}

void outbox(Service& s, const Args& a, std::ostream& out) {
  expectCount(a, 1, 1, "outbox");
  auto mails = s.outbox();
  if (mails.empty()) out << "the outbox is empty\n";
  for (const auto& m : mails) out << m.file.string() << "\n  To: " << m.to << "\n  Subject: " << m.subject << "\n  Date: " << m.date << "\n";
}

void resetPassword(Service& s, const Args& a, std::ostream& out) {
  expectCount(a, 3, 3, "reset-password CODE PASSWORD");
  auto account = s.completePasswordReset(a[1], a[2]);
  out << "new password set for " << account.email << "\n";
}

void exportTree(Service& s, const Args& a, std::ostream& out) {
  expectCount(a, 1, 2, "export [FILE]");
  std::string text = s.operatorRead("/").dump(2) + "\n";
  // Without FILE nothing but the JSON goes to out, so the output can be redirected and imported
  // again; the closing report is for the file case.
  if (a.size() == 1) {
    out << text;
    return;
  }
  std::ofstream file(a[1]);
  file << text;
  if (!file) throw CommandError("cannot write " + a[1]);
  out << "exported to " << a[1] << "\n";
}

void importTree(Service& s, const Args& a, std::ostream& out) {
  expectCount(a, 2, 2, "import FILE");
  std::error_code ec;
  const auto bytes = std::filesystem::file_size(a[1], ec);
  // On failure file_size returns the largest possible value, so ec is tested first; otherwise a
  // missing file would be called too large instead of unreadable. A file of exactly 1073741824
  // bytes still passes this test, one byte more does not.
  if (!ec && bytes > kImportLimits.maxBytes)
    throw CommandError("not valid JSON: " + a[1] + " is larger than " + std::to_string(kImportLimits.maxBytes) +
                       " bytes");
  std::ifstream file(a[1]);
  if (!file) throw CommandError("cannot read " + a[1]);
  std::stringstream text;
  text << file.rdbuf();
  Json tree = parseJson(text.str(), kImportLimits);
  // The write below replaces the root, so an array, a plain value or null must be stopped here;
  // null would remove the whole tree.
  if (!tree.is_object()) throw CommandError("the tree must be a JSON object");
  s.operatorWrite("/", tree);
  out << "imported " << tree.size() << " top-level node(s)\n";
}

// One line from standard input; on a terminal without echo, so the password is not shown.
std::string readPassword(std::istream& in, std::ostream& out) {
  // Both tests matter: the terminal settings belong to standard input, so another stream, a pipe
  // or a file is read without a prompt and without touching them.
  const bool terminal = ::isatty(STDIN_FILENO) != 0 && &in == &std::cin;
  termios saved{};
  if (terminal) {
    out << "password: " << std::flush;
    ::tcgetattr(STDIN_FILENO, &saved);
    // Only the echo bit is cleared, in a copy; saved keeps the full settings to put back after the
    // read.
    termios quiet = saved;
    quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    ::tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
  }
  std::string password;
  std::getline(in, password);
  if (terminal) {
    ::tcsetattr(STDIN_FILENO, TCSANOW, &saved);
    out << "\n";
  }
  // getline removes the line feed only; input with CRLF line ends would otherwise leave a carriage
  // return as the password's last character.
  if (!password.empty() && password.back() == '\r') password.pop_back();
  return password;
}

void operatorCommand(Service& s, const Args& a, std::ostream& out) {
  const std::string sub = a.size() > 1 ? a[1] : "";
  if (sub == "add") {
    expectCount(a, 3, 3, "operator add EMAIL (the password on standard input)");
    // Read after the count check, so wrong usage never prompts. An input that ends at once gives
    // an empty password, which goes to addOperator as it is.
    const std::string password = readPassword(std::cin, out);
    auto account = s.addOperator(a[2], password, kActor);
    out << "operator " << account.email << " can sign in to the console\n";
  } else if (sub == "remove") {
    expectCount(a, 3, 3, "operator remove EMAIL");
    if (!s.removeOperator(a[2], kActor)) throw CommandError("no such operator: " + a[2]);
    out << "operator " << a[2] << " removed\n";
  } else if (sub == "list") {
    expectCount(a, 2, 2, "operator list");
    auto list = s.operators();
    if (list.empty()) out << "no operators\n";
    for (const auto& o : list) out << o.email << "\n";
  } else {
    throw CommandError("usage: zorvana-admin operator add|remove|list ...");
  }
}

// Zero or a negative time stands for no time and prints as a dash.
std::string when(std::int64_t ms) { return ms > 0 ? backend::core::utcDateTime(ms) : "-"; }

void review(Service& s, const Args& a, std::ostream& out) {
  const std::string sub = a.size() > 1 ? a[1] : "";
  if (sub == "list") {
    expectCount(a, 2, 3, "review list [--json]");
    const backend::core::ReviewQueue queue = s.reviewQueue();
    if (a.size() == 3) {
      if (a[2] != "--json") throw CommandError("usage: zorvana-admin review list [--json]");
      out << backend::core::toJson(queue).dump(2) << "\n";
      return;
    }
    if (queue.scores.empty() && queue.coins.empty()) out << "nothing is held\n";
    for (const auto& h : queue.scores)
      out << "score " << h.id << ": " << h.uid << " " << h.game << " = " << h.score << " on " << h.contestDay
          << ", held " << when(h.heldMs) << "; " << h.playedMs / 1000 << " s of play allowed " << h.allowed << "\n";
    for (const auto& h : queue.coins)
      out << "coins " << h.id << ": " << h.uid << " wrote " << h.written << ", accepted " << h.accepted << ", held "
          << when(h.heldMs) << "; the rules allowed " << h.allowed << " more\n";
  } else if (sub == "show") {
    expectCount(a, 3, 3, "review show UID");
    out << backend::core::toJson(s.playerReview(a[2])).dump(2) << "\n";
  } else if (sub == "release" || sub == "reject") {
    expectCount(a, 4, 5, "review release|reject score|coins ID [REASON]");
    // The dereference relies on parseReviewDecision knowing both words this branch admits; a
    // further word added to the condition must be known there as well.
    const auto decision = *backend::core::parseReviewDecision(sub);
    std::int64_t id = 0;
    auto [end, ec] = std::from_chars(a[3].data(), a[3].data() + a[3].size(), id);
    if (ec != std::errc() || end != a[3].data() + a[3].size()) throw CommandError("the id must be a number: " + a[3]);
    const std::string reason = a.size() == 5 ? a[4] : "";
    if (a[2] == "score") s.decideScoreHold(id, decision, "zorvana-admin", reason);
    else if (a[2] == "coins") s.decideCoinHold(id, decision, "zorvana-admin", reason);
    else throw CommandError("usage: zorvana-admin review release|reject score|coins ID [REASON]");
    out << a[2] << " " << id << (decision == backend::core::ReviewDecision::Release ? " released" : " rejected") << "\n";
  } else {
    throw CommandError("usage: zorvana-admin review list|show|release|reject ...");
  }
}

using Command = std::function<void(Service&, const Args&, std::ostream&)>;
// The table is a local static, built on the first call and shared by later ones. Handlers share
// one signature, so adding a command takes a function and an entry here. check has no entry
// because it has no Service to work on.
const std::map<std::string, Command>& commands() {
  static const std::map<std::string, Command> table = {
      {"set-version", setVersion}, {"promo", promo},       {"users", users},
      {"show", show},              {"get", get},           {"set", set},
      {"close-contest", closeContest}, {"send", send},     {"outbox", outbox},
      {"reset-password", resetPassword}, {"export", exportTree}, {"import", importTree},
      {"operator", operatorCommand},
      {"review", review},
  };
  return table;
}

}  // namespace

// check is compared separately because the table lacks it; without that, main would reject it as
// unknown before reaching its own branch for it.
bool isKnownCommand(const std::string& name) { return commands().count(name) > 0 || name == kCheckCommand; }

int checkStore(const std::filesystem::path& dataDir, std::ostream& out) {
  std::vector<std::string> rows = backend::core::checkStoreIntegrity(dataDir);
  for (const std::string& row : rows) out << row << "\n";
  // Only a single row reading ok counts as sound; no rows at all, or ok with further rows, gives
  // 1.
  return rows == std::vector<std::string>{"ok"} ? 0 : 1;
}

void runCommand(Service& service, const Args& args, std::ostream& out) {
  // at() throws std::out_of_range on an empty list, so callers pass at least the command word.
  // check would end as unknown here; main handles it earlier.
  auto it = commands().find(args.at(0));
  if (it == commands().end()) throw CommandError("unknown command: " + args[0]);
  it->second(service, args, out);
}

}  // namespace zv::admin
