// When a launch from an obstacle counts as perfect: straight out to the right, within about 5.7
// degrees of the horizontal.
#pragma once

#include "platform/engine/engine.h"

namespace zv::games::run720 {

inline constexpr int kPerfectLaunchPoints = 3;
inline constexpr int kLandingPoints = 1;
inline constexpr int kCoinPoints = 1;

// `dir` is the unit direction from the obstacle's centre to the ball.
constexpr bool isPerfectLaunch(Vec2 dir) { return dir.x > 0.9f && dir.y > -0.1f && dir.y < 0.1f; }

}  // namespace zv::games::run720
