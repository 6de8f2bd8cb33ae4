// The score contract's hub side. Games keep their best contest score under their game key in the
// preferences store; the hub carries those up to the record on a return from a game, and copies
// the record's down on a fresh start, so the device and the record agree.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "platform/backend/backend.h"

namespace zv {
class PrefsStore;
}

namespace zv::app {

// The upload's one update map: "/stacktheblocks/", "/hexa/", ... each holding the device's score
// (0 when absent).
std::map<std::string, backend::FieldValue> scoreUploadMap(const PrefsStore& prefs);

// The record's score of each game, or 0 where it has none, into the preferences store.
void restoreScoresFromRecord(const backend::Snapshot& record, PrefsStore& prefs);

// The contest day the device's scores belong to (preference "contest_day"), if known.
inline constexpr const char* kContestDayKey = "contest_day";
bool scoresBelongToOtherDay(const PrefsStore& prefs, std::int64_t today);
void markScoresDay(PrefsStore& prefs, std::int64_t day);

}  // namespace zv::app
