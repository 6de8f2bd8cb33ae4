// The look guide's motion, as one-liners over the tween functions: panels fade and rise in over
// 0.2 s (ease-out) and leave over 0.15 s; counters roll to their new value over 0.3 s and pulse.
// Opacity and offsets are applied through callbacks, so any view (UI panel, world object) can use
// them.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/anim/internal/tween.h"

namespace zv::motion {

inline constexpr float kPanelInSeconds = 0.2f;
inline constexpr float kPanelOutSeconds = 0.15f;
inline constexpr Ease kPanelInEase = Ease::OutQuad;
inline constexpr Ease kPanelOutEase = Ease::InQuad;
inline constexpr float kPanelRise = 48;  // logical units the panel travels up while it comes in
inline constexpr float kCounterSeconds = 0.3f;
inline constexpr float kCounterPulse = 0.12f;  // the pulse grows the counter by 12 %

// Calls apply(opacity 0 -> 1, rise offset -kPanelRise -> 0) over 0.2 s, in real time.
TweenHandle panelIn(GameObject& owner, std::function<void(float opacity, float offsetY)> apply);
// Calls apply(opacity 1 -> 0, offset 0 -> -kPanelRise / 2) over 0.15 s, in real time.
TweenHandle panelOut(GameObject& owner, std::function<void(float opacity, float offsetY)> apply);
// Rolls a shown number from `from` to `to` over 0.3 s (show() gets whole values) and pulses
// `pulseTarget` once when given.
TweenHandle rollCounter(GameObject& owner, std::int64_t from, std::int64_t to, std::function<void(std::int64_t)> show,
                        Transform* pulseTarget = nullptr);

}  // namespace zv::motion
