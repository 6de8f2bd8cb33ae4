#include "app/shell/calls_in_flight.h"

#include <chrono>
#include <thread>

#include "platform/system/system.h"

namespace zv::app {

void AutomationPacer::lateFrame(World& world) {
  if (CallsInFlight::count() == 0 || !sys::SystemServices::instance().clock.isVirtual()) return;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kMaxWaitMs);
  // An answer has arrived once something waits in the main-thread queue; the next frame takes it.
  while (world.mainThread().empty() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::microseconds(200));
}

void installAutomationPacer(World& world) {
  if (!world.system<AutomationPacer>()) world.addSystem<AutomationPacer>();
}

}  // namespace zv::app
