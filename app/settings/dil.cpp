/*
 * Replaces the hub's English texts with Turkish ones group by group, from awake on a Turkish
 * system or through the registered change_turkish operation. It works on the pairs present at that
 * moment, so the groups must be filled beforehand.
 */
#include "app/settings/dil.h"

#include "app/settings/bilingual.h"
#include "platform/engine/engine.h"
#include "platform/ui/ui.h"

namespace zv::app {

namespace {
// Stops at the shorter list, so a text without a partner keeps its English.
void applyGroup(const std::vector<ui::Text*>& texts, const std::vector<std::string>& turkish) {
  for (std::size_t i = 0; i < texts.size() && i < turkish.size(); ++i)
    if (texts[i]) texts[i]->setText(turkish[i]);
}
}  // namespace

void dil::registerOperations() { Operations::add("dil", "change_turkish", &dil::change_turkish); }

void dil::awake() {
  if (!deviceIsTurkish()) {
    if (myref_object) myref_object->setActive(false);
    return;
  }
  log::info("This system is in Turkish. ");
  change_turkish();
}

void dil::change_turkish() {
  applyGroup(store_text, store_turkish);
  applyGroup(ucretsizcoinler_text, ucretsizcoinler_turkish);
  applyGroup(premium_text, premium_turkish);
  applyGroup(settings_text, settings_turkish);
  applyGroup(info_text, info_turkish);
  applyGroup(leaderboard_text, leaderboard_turkish);
  applyGroup(ourteam_text, ourteam_turkish);
  applyGroup(dailyaward_text, dailyaward_turkish);
  applyGroup(oduller_text, oduller_turkish);
  // An empty Turkish string leaves the profile text as it is instead of blanking it.
  if (profile_text && !profile_turkish.empty()) profile_text->setText(profile_turkish);
  if (myref_object) myref_object->setActive(true);
}

}  // namespace zv::app
