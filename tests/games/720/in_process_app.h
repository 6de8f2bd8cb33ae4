// The app's world and its automation driver in the test's own process: the same commands and
// replies as `zorvana --automation`, with the scene "Game" loaded straight away (the hub that
// would launch it is not needed to play it).
#pragma once

#include <memory>

#include <nlohmann/json.hpp>

#include "platform/automation/internal/driver.h"
#include "platform/engine/internal/prefs_store.h"
#include "platform/render/internal/scene/render_system.h"
#include "tests/games/720/run720_fixture.h"

namespace zv::games::run720::testing {

class InProcessApp {
 public:
  // Screenshots come out at `shotWidth` x `shotHeight` (the executable's size by default).
  explicit InProcessApp(int shotWidth = 540, int shotHeight = 960)
      : shotWidth_(shotWidth), shotHeight_(shotHeight), world_(makeAppLikeWorld()), driver_(context()) {
    world_->loadScene(kGameSceneName);
  }

  nlohmann::json send(const nlohmann::json& command) { return nlohmann::json::parse(driver_.handleLine(command.dump())); }
  World& world() { return *world_; }

 private:
  automation::Context context() {
    automation::Context c;
    c.world = world_.get();
    c.prefs = &PrefsStore::instance();
    c.frameSeconds = kFrame;
    World* w = world_.get();
    c.runFrame = [w] { w->step(kFrame); };
    c.screenshot = [w, width = shotWidth_, height = shotHeight_](
                       const std::filesystem::path& file, std::string& error) -> std::optional<automation::Screenshot> {
      if (!RenderSystem::of(*w)->screenshot(*w, file.string(), width, height)) {
        error = "could not write " + file.string();
        return std::nullopt;
      }
      return automation::Screenshot{width, height};
    };
    return c;
  }

  int shotWidth_, shotHeight_;
  std::unique_ptr<World> world_;
  automation::Driver driver_;
};

}  // namespace zv::games::run720::testing
