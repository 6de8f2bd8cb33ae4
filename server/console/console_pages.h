// The console's pages as data: each page is a name and a function that reads what the page shows
// from the backend. The browser asks for a page's stream and gets a new snapshot whenever it
// changes. Adding a page is one row here and one script under web/pages/.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "backend/service.h"
#include "server/console/console.h"

namespace zv::server::console {

// The page's own parameters from the stream's query string (a search text, a player's id).
using PageParams = std::map<std::string, std::string>;

struct Page {
  std::string name;
  std::function<Json(core::Service&, const PageParams&, const std::vector<OnlineSample>& lastHour)> snapshot;
};

const std::vector<Page>& pages();
const Page* findPage(std::string_view name);

// The players with a score above 0 in one game of the running contest, among its
// kTallyScoresPerGame best (a bound on what one look costs the backend).
std::vector<std::string> scorersOf(core::Service& service, std::string_view gameKey);
inline constexpr std::size_t kTallyScoresPerGame = 5000;
// The running contest day, named by the date of the 18:00 UTC close that ends it.
std::string runningContestDay(core::Service& service);
// Keeps a day's figures for the Past contests charts.
void storeDailyTally(core::Service& service, const std::string& day, std::int64_t players, std::int64_t scores);

// Where the daily figures are kept in the tree: a node players cannot read (no read rule names it).
inline constexpr std::string_view kDailyTallyNode = "consoleDaily";

}  // namespace zv::server::console
