/*
 * Moves a block back and forth between two points, turning it shortly before each one.
 */
#include "games/stack/block_script.h"

#include "platform/engine/engine.h"

namespace zv::games::stack {
namespace {

constexpr float kTurnDistance = 0.1f;

}  // namespace

void BlockScript::update() { move(Time::deltaTime()); }

void BlockScript::move(float seconds) {
  Transform& t = transform();
  Vec3 at = t.position();
  if ((at - target).length() < kTurnDistance) target = target == pointB ? pointA : pointB;
  const Vec3 toTarget = target - at;
  const float distance = toTarget.length();
  const float step = speed * seconds;
  // Landing on the target instead of overshooting also avoids dividing by a zero distance. At
  // speed 5 and 0.02 s the step is 0.1.
  at = step >= distance ? target : at + toTarget * (step / distance);
  t.setPosition(at);
}

}  // namespace zv::games::stack
