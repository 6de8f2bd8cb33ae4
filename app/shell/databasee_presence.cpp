// Presence: `where` at a launch, the elapsed-time and total-time texts, another player's presence
// text, and the live list of referred players.
#include "app/shell/databasee.h"

#include "app/settings/bilingual.h"
#include "app/shell/databasee_helpers.h"
#include "app/shell/elapsed_time.h"
#include "app/shell/hub_backend.h"

namespace zv::app {

using namespace db_detail;

// --- presence ---

void databasee::online_yap_game(int presenceIndex) {
  // Without a signed-in player there is no record to write to, so the launch goes unrecorded. The
  // write below is not waited for.
  if (!backendReady() || user_id.empty()) return;
  record().child("where").set(presenceIndex);
}

std::string databasee::gecen_zaman(const std::string& stampMillis, int style) {
  const auto now = sys::SystemServices::instance().clock.nowMillis();
  // Style 1 gives the short form, any other value the long one. When no text can be made from the
  // stamp, the last one made is returned, or an empty string before the first.
  if (auto text = elapsedText(stampMillis, now, style == 1 ? ElapsedStyle::Short : ElapsedStyle::Long,
                              deviceIsTurkish()))
    elapsedPrevious_ = *text;
  return elapsedPrevious_;
}

std::string databasee::timestamp_to_time(const std::string& millis) { return totalTimeText(millis, deviceIsTurkish()); }

std::string databasee::presenceText(const backend::Snapshot& rec) {
  const bool tr = deviceIsTurkish();
  // Only the child's existence counts, not its value, because a disconnect removes `isOnline`
  // altogether. It is tested before `songorulme`, so a player who is online never gets a last-seen
  // text.
  if (rec.hasChild("isOnline")) {
    const std::int64_t where = rec.hasChild("where") ? rec.child("where").valueInt(0) : catalog::kHubPresenceIndex;
    // The range is checked on the 64-bit value before the cast, so a huge number cannot wrap into
    // a valid game index. A `where` of 0 gives plain "online", 3 names a game.
    const auto game = where > 0 && where <= catalog::kGameCount ? catalog::gameByPresenceIndex(static_cast<int>(where))
                                                               : std::nullopt;
    if (!game) return "online";
    const std::string name(game->key);
    return tr ? "Şuan " + name + " oynuyor" : "Now playing " + name;
  }
  if (rec.hasChild("songorulme")) {
    const std::string elapsed = gecen_zaman(rec.child("songorulme").valueText(), 0);
    return tr ? elapsed + " aktifti" : "Was online " + elapsed;
  }
  return "offline";
}

void databasee::my_reference(const backend::Snapshot& snapshot) {
  // The notice is switched here only when no hook is set; otherwise the hook gets the whole
  // snapshot, empty or not.
  if (links.referralsChanged) links.referralsChanged(snapshot);
  else setActive(myref_yok, !snapshot.exists() || snapshot.childrenCount() == 0);
}

}  // namespace zv::app
