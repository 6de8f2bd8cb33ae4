// Easing curves: how a value moves from its start (t = 0) to its end (t = 1). Every curve maps
// 0 to 0 and 1 to 1; Back and Elastic overshoot on the way, the others stay inside 0..1.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace zv {

enum class Ease : std::uint8_t {
  Linear,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InSine, OutSine, InOutSine,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

inline constexpr int kEaseCount = int(Ease::InOutBounce) + 1;

// The eased progress for t in 0..1 (t is clamped first).
float ease(Ease curve, float t);

// "Linear", "OutQuad", "InOutBounce", ...: for curves named in text resources.
std::string_view easeName(Ease curve);
std::optional<Ease> easeFromName(std::string_view name);

}  // namespace zv
