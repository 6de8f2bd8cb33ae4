/*
 * Each console page is a function that reads the backend and returns the JSON the page shows,
 * found by name in a table like the actions. The builders share one signature, though only the Now
 * page uses the samples of the last hour and only the players and review pages read the
 * parameters. Small helpers turn records into rows and give null for what a record lacks, so an
 * incomplete record still makes a row. The functions at the end serve the sampling instead: they
 * find the day's scorers, name the running contest day and store its totals.
 */
#include "server/console/console_pages.h"

#include <algorithm>
#include <set>

#include "backend/accounts.h"
#include "backend/path.h"
#include "backend/record_fields.h"
#include "backend/review_queue.h"
#include "backend/utc_calendar.h"

namespace zv::server::console {

namespace {
namespace fields = core::fields;

constexpr std::size_t kTopRows = 10;
constexpr std::size_t kPastDays = 30;
constexpr std::size_t kSearchRows = 50;
constexpr std::int64_t kAuditRows = 200;
constexpr std::size_t kReviewRows = 200;

// The games come in the order of catalog::kGames, which is also the order of the perGame counts,
// so the page can match the two by position.
Json gameList() {
  Json games = Json::array();
  for (const auto& g : catalog::kGames)
    games.push_back({{"key", g.key}, {"en", g.nameEnglish}, {"tr", g.nameTurkish}, {"presence", g.presenceIndex}});
  return games;
}

// Null stands for both a missing field and a record that is not an object, so callers can compare
// or copy the result without checking first.
Json field(const Json& record, std::string_view name) {
  if (!record.is_object()) return nullptr;
  auto it = record.find(std::string(name));
  return it == record.end() ? Json() : *it;
}

// What a row of a board shows of a player: never the whole record.
Json playerRow(const std::string& uid, const Json& record, std::string_view scoreKey) {
  // A missing online mark reads as null, which does not equal 1, so the player shows as offline.
  return {{"uid", uid},
          {"nickname", field(record, "nickname")},
          {"score", field(record, scoreKey)},
          {"online", field(record, fields::kIsOnline) == 1},
          {"where", field(record, "where")}};
}

// The (uid, game) of every score held for review: operators see them on the boards (players other
// than the owner do not), marked as held.
using HeldScores = std::set<std::pair<std::string, std::string>>;

HeldScores heldScores(core::Service& s) {
  HeldScores held;
  for (const core::ScoreHold& h : s.reviewQueue().scores) held.emplace(h.uid, h.game);
  return held;
}

// Gives up to kTopRows players ordered by one field of their records, which may be a game's key or
// the total of wins. Without a held set no row is marked.
Json topOf(core::Service& s, std::string_view key, const HeldScores& held = {}) {
  core::TreeQuery q{std::string(key), std::nullopt, kTopRows};
  auto children = s.operatorQuery("/users", q);
  Json rows = Json::array();
  // The query gives the highest last; the board lists the highest first.
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    // A record without a number in this field has no place on the board, so the board may come out
    // shorter than kTopRows.
    if (!field(it->second, key).is_number()) continue;
    rows.push_back(playerRow(it->first, it->second, key));
    if (held.count({it->first, std::string(key)})) rows.back()["held"] = true;
  }
  return rows;
}

Json nowPage(core::Service& s, const PageParams&, const std::vector<OnlineSample>& lastHour) {
  OnlineSample current = countOnline(s, s.now());
  Json history = Json::array();
  // The samples of the last hour, and now: the chart ends where the figures above it stand.
  for (const auto& sample : lastHour) history.push_back({{"t", sample.atMs}, {"online", sample.online}, {"games", sample.perGame}});
  // Its time is rounded to ten seconds, so an idle Now page does not change every second.
  const std::int64_t step = 10000;
  // For example, a time of 1234567 has a remainder of 4567 and is sent as 1230000.
  history.push_back({{"t", current.atMs - current.atMs % step}, {"online", current.online}, {"games", current.perGame}});
  return {{"games", gameList()},
          {"online", current.online},
          {"onlineCounter", s.operatorRead("/" + std::string(fields::kOnlineUsers))},
          {"perGame", current.perGame},
          {"history", std::move(history)},
          {"contestEndsMs", core::latestContestClose(s.now()) + core::kDayMs}};
}

Json todayPage(core::Service& s, const PageParams&, const std::vector<OnlineSample>&) {
  Json boards = Json::array();
  // The review queue is read once here and the set shared by all boards, rather than read again
  // for each game.
  const HeldScores held = heldScores(s);
  for (const auto& g : catalog::kGames) boards.push_back({{"key", g.key}, {"rows", topOf(s, g.key, held)}});
  // The contest lasts a day, so it ends one day after the latest close.
  return {{"games", gameList()},
          {"boards", std::move(boards)},
          {"wins", topOf(s, fields::kTotalWin)},
          {"contestEndsMs", core::latestContestClose(s.now()) + core::kDayMs}};
}

Json pastPage(core::Service& s, const PageParams&, const std::vector<OnlineSample>&) {
  Json contests = s.operatorRead("/" + std::string(fields::kContests));
  Json days = Json::array();
  if (contests.is_object()) {
    std::vector<std::string> dates;
    for (auto& [date, games] : contests.items()) dates.push_back(date);
    // Sorting through reverse iterators puts the largest date string first, so the cut below drops
    // from the small end: of 32 dates, the two smallest go.
    std::sort(dates.rbegin(), dates.rend());
    if (dates.size() > kPastDays) dates.resize(kPastDays);
    for (const std::string& date : dates) {
      Json winners = Json::array();
      for (auto& [game, byUid] : contests[date].items()) {
        if (!byUid.is_object()) continue;
        for (auto& [uid, score] : byUid.items()) {
          // The uid becomes part of a path, so it has to be a valid key first; otherwise the
          // winner is still listed, with a null nickname.
          Json nickname = core::Path::validKey(uid) ? s.operatorRead("/users/" + uid + "/nickname") : Json();
          winners.push_back({{"game", game}, {"uid", uid}, {"nickname", nickname}, {"score", score}});
        }
      }
      days.push_back({{"date", date}, {"winners", std::move(winners)}});
    }
  }
  // The totals written by storeDailyTally, one entry for each contest day.
  Json tally = s.operatorRead("/" + std::string(kDailyTallyNode));
  Json daily = Json::array();
  if (tally.is_object())
    for (auto& [date, figures] : tally.items())
      daily.push_back({{"date", date}, {"players", field(figures, "players")}, {"scores", field(figures, "scores")}});
  return {{"games", gameList()}, {"days", std::move(days)}, {"daily", std::move(daily)}};
}

Json recordView(core::Service& s, const std::string& uid, const std::string& email) {
  Json record = s.operatorRead("/users/" + uid);
  return {{"uid", uid}, {"email", email}, {"record", record}};
}

// Answers two independent requests: uid opens one player's full record, and q searches. Either may
// be absent, and an unknown uid leaves player null.
Json playersPage(core::Service& s, const PageParams& params, const std::vector<OnlineSample>&) {
  Json out = {{"games", gameList()}, {"results", Json::array()}, {"player", nullptr}};
  auto emailOf = [&](const std::string& uid) {
    auto account = s.accountOf(uid);
    return account ? account->email : std::string();
  };
  if (auto it = params.find("uid"); it != params.end() && core::Path::validKey(it->second)) {
    if (!s.operatorRead("/users/" + it->second).is_null()) out["player"] = recordView(s, it->second, emailOf(it->second));
  }
  auto q = params.find("q");
  if (q == params.end() || q->second.empty()) return out;
  const std::string text = q->second;
  std::set<std::string> seen;
  Json& results = out["results"];
  auto add = [&](const std::string& uid, const Json& record, const std::string& email) {
    // The searches below overlap, and the first to find a player decides the row's place. For
    // "sun", the equal nickname comes first; the prefix search finds it again along with "sunny",
    // and only "sunny" is added. The size check stands before the insert, so nothing is added past
    // kSearchRows.
    if (results.size() >= kSearchRows || !seen.insert(uid).second) return;
    results.push_back({{"uid", uid}, {"email", email}, {"nickname", field(record, "nickname")},
                       {"coin", field(record, fields::kCoin)}, {"online", field(record, fields::kIsOnline) == 1}});
  };
  // The text may itself be a uid; it is tried as one only when it can stand in a path.
  if (core::Path::validKey(text)) {
    Json record = s.operatorRead("/users/" + text);
    if (!record.is_null()) add(text, record, emailOf(text));
  }
  // Nicknames equal to the text first, then those beginning with it.
  core::TreeQuery byNick{"nickname", Json(text), kSearchRows};
  for (auto& [uid, record] : s.operatorQuery("/users", byNick)) add(uid, record, emailOf(uid));
  for (auto& [uid, record] : s.operatorFindByPrefix("/users", "nickname", text, kSearchRows)) add(uid, record, emailOf(uid));
  // An address is looked up whole, in its normalized form, so it is found whatever its case, but a
  // part of it finds nothing.
  if (text.find('@') != std::string::npos) {
    if (auto a = s.accountByEmail(core::Accounts::normalizeEmail(text))) add(a->uid, s.operatorRead("/users/" + a->uid), a->email);
  }
  return out;
}

Json promosPage(core::Service& s, const PageParams&, const std::vector<OnlineSample>&) {
  Json codes = s.operatorRead("/" + std::string(fields::kPromoCodes));
  Json rows = Json::array();
  if (codes.is_object())
    for (auto& [code, p] : codes.items()) {
      Json redeemed = field(p, fields::kPromoRedeemed);
      rows.push_back({{"code", code},
                      {"coins", field(p, fields::kPromoCoins)},
                      {"active", field(p, fields::kPromoActive) == true},
                      {"createdAt", field(p, fields::kCreatedAt)},
                      {"redeemed", redeemed.is_object() ? redeemed.size() : 0}});
    }
  return {{"codes", std::move(rows)}};
}

Json auditRow(const core::AuditEntry& e) {
  return {{"id", e.id},         {"at", e.atMs},         {"actor", e.actor}, {"action", e.action},
          {"target", e.target}, {"before", e.before},   {"after", e.after}, {"reason", e.reason}};
}

Json messagesPage(core::Service& s, const PageParams&, const std::vector<OnlineSample>&) {
  Json sent = Json::array();
  // Sent messages have no list of their own here: they are picked out of the kAuditRows audit
  // entries fetched, so other actions among those entries leave fewer rows.
  for (const auto& e : s.auditEntries(kAuditRows))
    if (e.action == "message.send") sent.push_back(auditRow(e));
  return {{"sent", std::move(sent)}};
}

Json versionPage(core::Service& s, const PageParams&, const std::vector<OnlineSample>&) {
  return {{"version", s.operatorRead("/" + std::string(fields::kVersion))}};
}

// Each held item with the player's nickname; with ?uid=, that player's recorded play and coin
// ledger beside it (the operator picks an item, the page asks for its player).
Json reviewPage(core::Service& s, const PageParams& params, const std::vector<OnlineSample>&) {
  auto nicknameOf = [&](const std::string& uid) { return s.operatorRead("/users/" + uid + "/nickname"); };
  Json queue = core::toJson(s.reviewQueue());
  Json out = {{"games", gameList()}, {"player", nullptr}};
  for (const char* list : {"scores", "coins"}) {
    Json& items = queue[list];
    // The count is taken before the list is cut: with 230 items held, the page gets 230 as the
    // count and 200 rows.
    out[std::string(list) + "Held"] = items.size();
    // The oldest first, as many as a page can show; the count says how many wait.
    if (items.size() > kReviewRows) items.erase(items.begin() + static_cast<std::ptrdiff_t>(kReviewRows), items.end());
    // Nicknames are looked up after the cut, so the extra reads are spent only on items that will
    // be shown.
    for (Json& item : items) {
      const std::string uid = item["uid"];
      item["nickname"] = nicknameOf(uid);
      // The contest close passes a held score over and clears it with the others: a release then
      // has nothing left to bring back.
      if (item.contains("game")) item["inRecord"] = s.operatorRead("/users/" + uid + "/" + item["game"].get<std::string>()) == item["score"];
    }
    // The list is moved out of the queue, so this must be the last use of items.
    out[list] = std::move(items);
  }
  if (auto it = params.find("uid"); it != params.end() && core::Path::validKey(it->second)) {
    Json player = core::toJson(s.playerReview(it->second));
    player["nickname"] = nicknameOf(it->second);
    out["player"] = std::move(player);
  }
  return out;
}

Json auditPage(core::Service& s, const PageParams&, const std::vector<OnlineSample>&) {
  Json rows = Json::array();
  for (const auto& e : s.auditEntries(kAuditRows)) rows.push_back(auditRow(e));
  return {{"entries", std::move(rows)}};
}
}  // namespace

// Built once and then left alone, so a pointer from findPage stays good for the life of the
// program.
const std::vector<Page>& pages() {
  static const std::vector<Page> table = {
      {"now", nowPage},           {"today", todayPage},       {"past", pastPage},   {"players", playersPage},
      {"promos", promosPage},     {"messages", messagesPage}, {"version", versionPage}, {"review", reviewPage},
      {"audit", auditPage},
  };
  return table;
}

const Page* findPage(std::string_view name) {
  for (const Page& p : pages())
    if (p.name == name) return &p;
  return nullptr;
}

// The players with a score above zero in one game, from at most kTallyScoresPerGame records.
// Console::takeSample calls it for one game at a time and joins the results.
std::vector<std::string> scorersOf(core::Service& s, std::string_view gameKey) {
  std::vector<std::string> uids;
  core::TreeQuery q{std::string(gameKey), std::nullopt, kTallyScoresPerGame};
  for (auto& [uid, record] : s.operatorQuery("/users", q)) {
    const Json score = field(record, gameKey);
    if (score.is_number() && score.get<double>() > 0) uids.push_back(uid);
  }
  return uids;
}

// A contest day is named after the date it closes on, not the one it opens on. If closes fell at
// 21:00 UTC, then at 22:00 on the 4th the latest close is the 4th at 21:00, and a day later gives
// the 5th.
std::string runningContestDay(core::Service& s) { return core::utcDate(core::latestContestClose(s.now()) + core::kDayMs); }

void storeDailyTally(core::Service& s, const std::string& day, std::int64_t players, std::int64_t scores) {
  const std::string at = "/" + std::string(kDailyTallyNode) + "/" + day;
  Json figures = {{"players", players}, {"scores", scores}};
  // Sampling repeats the same figures many times a day, so the write is skipped when nothing has
  // changed.
  if (s.operatorRead(at) != figures) s.operatorWrite(at, figures);
}

}  // namespace zv::server::console
