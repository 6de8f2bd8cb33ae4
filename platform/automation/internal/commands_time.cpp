// state, advance, frames, clock: time as the driver moves it.
#include <cmath>

#include "platform/automation/internal/driver.h"
#include "platform/engine/internal/world.h"
#include "platform/system/internal/clock.h"

namespace zv::automation {

void addTimeCommands(Driver& d) {
  d.addCommand("state", [&d](const Json&, Json& r) { r = d.stateReply(); });

  d.addCommand("frames", [&d](const Json& q, Json& r) {
    double n = requireNumber(q, "n");
    if (n < 0 || n > 1e6 || n != std::floor(n)) throw CommandError("\"n\" must be a whole number from 0 to 1000000");
    d.runFrames(static_cast<int>(n));
    r = d.stateReply();
  });

  d.addCommand("advance", [&d](const Json& q, Json& r) {
    double seconds = requireNumber(q, "seconds");
    if (!(seconds >= 0) || seconds > 86400) throw CommandError("\"seconds\" must be from 0 to 86400");
    World& w = *d.context().world;
    // Frames at the simulated rate until that much unscaled time has passed; the epsilon keeps
    // 1.0 s at 60 Hz from needing a 61st frame for rounding.
    const double target = w.time().unscaledTime + seconds - 1e-9;
    while (w.time().unscaledTime < target) d.runFrames(1);
    r = d.stateReply();
  });

  d.addCommand("clock", [&d](const Json& q, Json& r) {
    std::string iso = requireString(q, "utc");
    auto when = sys::parseUtc(iso);
    if (!when) throw CommandError("\"utc\" must be a time like 2026-12-23T17:30:00Z");
    d.context().clock->set(*when);
    r = d.stateReply();
  });
}

}  // namespace zv::automation
