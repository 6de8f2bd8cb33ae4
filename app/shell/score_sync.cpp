#include "app/shell/score_sync.h"

#include "app/shell/game_table.h"
#include "platform/engine/engine.h"

namespace zv::app {

std::map<std::string, backend::FieldValue> scoreUploadMap(const PrefsStore& prefs) {
  std::map<std::string, backend::FieldValue> map;
  for (auto key : kUploadOrder) {
    std::string child = "/";
    child.append(key).append("/");
    map[child] = prefs.getInt(key, 0);
  }
  return map;
}

void restoreScoresFromRecord(const backend::Snapshot& record, PrefsStore& prefs) {
  for (const auto& g : kGames) {
    const backend::Snapshot s = record.child(g.key);
    prefs.setInt(g.key, s.exists() ? static_cast<std::int32_t>(s.valueInt(0)) : 0);
  }
}

bool scoresBelongToOtherDay(const PrefsStore& prefs, std::int64_t today) {
  // Stored as text: a contest day does not fit a 32-bit integer for ever, and an absent key must
  // read as unknown rather than as day 0.
  const std::string stored = prefs.getString(kContestDayKey);
  if (stored.empty()) return false;
  return stored != std::to_string(today);
}

void markScoresDay(PrefsStore& prefs, std::int64_t day) { prefs.setString(kContestDayKey, std::to_string(day)); }

}  // namespace zv::app
