// Tweens: a value driven from where it is to a target over a time, eased, by the frame loop.
// A tween belongs to the object it animates (a TweenRunner component added on first use), so it
// pauses while the object is inactive and dies with it.
//
//   tween::moveLocalTo(panel.transform(), {0, 0, 0}, 0.2f).ease(Ease::OutQuad);
//   tween::value(obj, 0, 1, 0.2f, [&](float a) { view.setOpacity(a); }).unscaled().onComplete(done);
//
// A tween without a delay takes its start value and applies it at once, so nothing shows for a
// frame in its old state; one with a delay reads its start value when the delay is over.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/anim/internal/animation_curve.h"
#include "platform/anim/internal/easing.h"
#include "platform/engine/internal/component.h"
#include "platform/engine/internal/math.h"

namespace zv {

class GameObject;
class Transform;
class Tintable;

enum class LoopMode : std::uint8_t { Restart, PingPong };

namespace detail {
struct TweenState {
  std::function<void()> begin;             // reads the start value
  std::function<void(float)> apply;        // writes the value at eased progress p (0..1, may overshoot)
  std::function<void()> onComplete;
  const void* target = nullptr;            // what it animates, for killTweensOf(target)
  bool isPulse = false;                    // a pulse, which a new pulse of the same target replaces
  float duration = 0, delay = 0, elapsed = 0;
  Ease curve = Ease::Linear;
  std::optional<AnimationCurve> customCurve;
  int loops = 1;                           // -1: forever
  int loopsDone = 0;
  LoopMode loopMode = LoopMode::Restart;
  bool unscaled = false;
  bool begun = false;
  bool done = false;
  float progressAt(float raw) const;
};
}  // namespace detail

// A tween's settings, chained after it is made. Safe to keep: once the tween has finished or its
// object is gone the calls do nothing.
class TweenHandle {
 public:
  TweenHandle() = default;
  explicit TweenHandle(std::weak_ptr<detail::TweenState> s) : state_(std::move(s)) {}

  TweenHandle& ease(Ease curve);
  TweenHandle& curve(AnimationCurve curve);  // a keyframed progress curve instead of an Ease
  TweenHandle& delay(float seconds);
  TweenHandle& unscaled(bool realTime = true);  // keeps running while the time scale is 0
  TweenHandle& loops(int count, LoopMode mode = LoopMode::Restart);  // -1 loops forever
  TweenHandle& onComplete(std::function<void()> callback);

  bool isActive() const;
  // Stops the tween where it is; with `complete` it jumps to the end and runs onComplete first.
  void kill(bool complete = false);

 private:
  std::weak_ptr<detail::TweenState> state_;
};

// The per-object runner; added by the tween functions. Copies (templates) start empty.
class TweenRunner : public Component {
 public:
  TweenRunner() = default;
  TweenRunner(const TweenRunner& other) : Component(other) {}

  TweenHandle add(std::shared_ptr<detail::TweenState> tween);
  int killTweensOf(const void* target, bool complete);
  int killPulsesOf(const void* target);
  int killAll(bool complete);
  std::size_t activeCount() const;
  // Advances every tween by the frame's time (or by `scaledDelta` / `unscaledDelta` when driven
  // by hand); called by update().
  void advance(float scaledDelta, float unscaledDelta);

  void update() override;

 private:
  std::vector<std::shared_ptr<detail::TweenState>> tweens_;
  bool advancing_ = false;
};

namespace tween {

// Any float, written through `apply`. The tween belongs to `owner`.
TweenHandle value(GameObject& owner, float from, float to, float seconds, std::function<void(float)> apply);
TweenHandle value(GameObject& owner, Vec3 from, Vec3 to, float seconds, std::function<void(Vec3)> apply);
TweenHandle value(GameObject& owner, const Color& from, const Color& to, float seconds,
                  std::function<void(const Color&)> apply);

TweenHandle moveTo(Transform& t, Vec3 worldTarget, float seconds);
TweenHandle moveLocalTo(Transform& t, Vec3 localTarget, float seconds);
TweenHandle scaleTo(Transform& t, Vec3 localScale, float seconds);
TweenHandle scaleTo(Transform& t, float uniformScale, float seconds);
TweenHandle rotateTo(Transform& t, Vec3 localEulerDegrees, float seconds);  // straight through the Euler angles
// Tints a sprite, text or any Tintable component.
TweenHandle colorTo(Tintable& target, const Color& color, float seconds);
TweenHandle fadeTo(Tintable& target, float alpha, float seconds);
// Grows the scale by `amount` (0.1 = 10 %) and back over `seconds`: the look guide's pulse.
TweenHandle pulse(Transform& t, float amount, float seconds);
// Runs `action` after `seconds` (scaled unless .unscaled()).
TweenHandle call(GameObject& owner, float seconds, std::function<void()> action);

// Stops the tweens that animate `t` (move, scale, rotate, pulse) or every tween of `owner`.
int kill(Transform& t, bool complete = false);
int killAll(GameObject& owner, bool complete = false);

}  // namespace tween
}  // namespace zv
