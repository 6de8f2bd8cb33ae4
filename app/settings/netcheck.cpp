#include "app/settings/netcheck.h"

#include "platform/engine/engine.h"
#include "platform/system/system.h"

namespace zv::app {

void netcheck::update() {
  // Unscaled: a paused game (time scale 0) must still notice the lost connection.
  timer += Time::unscaledDeltaTime();
  if (timer <= waitTime) return;
  check();
  timer = 0;
}

void netcheck::check() {
  const bool inHub = world().activeSceneName() == "menu";
  if (sys::SystemServices::instance().network.reachable()) {
    if (inHub && stop_panel) stop_panel->setActive(false);
    return;
  }
  log::info("No internet access");
  if (!inHub) {
    // Leaving a game this way is still a return from that game: the scores reached in it go up
    // with the next sign-in instead of being replaced by the record's.
    PrefsStore::instance().setInt("from_games", 1);
    world().loadScene("menu");
    return;
  }
  if (stop_panel) stop_panel->setActive(!(ayarlar_panel && ayarlar_panel->activeInHierarchy()));
}

}  // namespace zv::app
