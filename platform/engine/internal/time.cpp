/*
 * Every accessor goes through Time::state(), so reads and writes reach the current World's
 * TimeState, or one shared fallback when no World exists. The fallback's clocks stay at zero here,
 * because only World::step advances time.
 */
#include "platform/engine/internal/time.h"

#include "platform/engine/internal/world.h"

namespace zv {

TimeState& Time::state() {
  static TimeState standalone;  // for code that runs with no world (unit tests of pure logic)
  return World::hasCurrent() ? World::current().time() : standalone;
}

float Time::deltaTime() { return state().deltaTime; }
float Time::unscaledDeltaTime() { return state().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return state().fixedDeltaTime; }
double Time::time() { return state().time; }
double Time::unscaledTime() { return state().unscaledTime; }
float Time::timeScale() { return state().timeScale; }
// A negative scale is stored as 0, so setTimeScale(-2) pauses scaled time.
void Time::setTimeScale(float scale) { state().timeScale = scale < 0 ? 0 : scale; }
std::int64_t Time::frameCount() { return state().frameCount; }
int Time::targetFrameRate() { return state().targetFrameRate; }
void Time::setTargetFrameRate(int fps) { state().targetFrameRate = fps; }

}  // namespace zv
