/*
 * Creates tweens, steps them each frame and ends them. The tween functions pack a begin and an
 * apply callback into a shared state, run both once, and hand the state to the owner's runner,
 * which holds the owning pointer while handles hold weak ones. Each frame the runner steps its
 * list, and a tween ends either there or through finish() when it is killed. Ending only marks a
 * state as done; the entry leaves the list at the end of an advance, so callbacks may add or kill
 * tweens while the list is being walked.
 */
#include "platform/anim/internal/tween.h"

#include <algorithm>

#include "platform/engine/internal/game_object.h"
#include "platform/engine/internal/log.h"
#include "platform/engine/internal/world.h"
#include "platform/render/internal/scene/renderer.h"

namespace zv {

// A custom curve wins over the Ease while it is set.
float detail::TweenState::progressAt(float raw) const {
  return customCurve ? customCurve->evaluate(raw) : zv::ease(curve, raw);
}

// --- TweenHandle ---

TweenHandle& TweenHandle::ease(Ease curve) {
  if (auto s = state_.lock()) {
    s->curve = curve;
    // Without this an earlier curve() would still win in progressAt, and the new ease would have
    // no effect.
    s->customCurve.reset();
  }
  return *this;
}

TweenHandle& TweenHandle::curve(AnimationCurve curve) {
  if (auto s = state_.lock()) s->customCurve = std::move(curve);
  return *this;
}

TweenHandle& TweenHandle::delay(float seconds) {
  // Once the tween has moved, a new delay only pauses it: begun stays true and the start value is
  // not read again.
  if (auto s = state_.lock(); s && !s->done) {
    s->delay = std::max(0.0f, seconds);
    // The start value was applied on creation; a delayed tween reads it when it really starts.
    if (s->delay > 0 && s->elapsed == 0) s->begun = false;
  }
  return *this;
}

TweenHandle& TweenHandle::unscaled(bool realTime) {
  if (auto s = state_.lock()) s->unscaled = realTime;
  return *this;
}

TweenHandle& TweenHandle::loops(int count, LoopMode mode) {
  if (auto s = state_.lock()) {
    // Zero counts as a single pass; a negative count never meets the end test in step(), so it
    // loops until killed.
    s->loops = count == 0 ? 1 : count;
    s->loopMode = mode;
  }
  return *this;
}

TweenHandle& TweenHandle::onComplete(std::function<void()> callback) {
  if (auto s = state_.lock()) s->onComplete = std::move(callback);
  return *this;
}

bool TweenHandle::isActive() const {
  auto s = state_.lock();
  return s && !s->done;
}

namespace {

void finish(detail::TweenState& s, bool complete) {
  if (s.done) return;
  // Set before the callbacks run, so a kill() from inside them returns at once instead of
  // finishing the tween twice.
  s.done = true;
  if (!complete) return;
  // A tween killed during its delay has not read its start value yet, and apply needs it.
  if (!s.begun && s.begin) s.begin();
  s.begun = true;
  // An even number of ping-pong passes ends where it began: loops = 2 lands on progress 0, loops =
  // 3 on progress 1.
  const bool backwards = s.loopMode == LoopMode::PingPong && s.loops > 0 && s.loops % 2 == 0;
  if (s.apply) s.apply(s.progressAt(backwards ? 0.0f : 1.0f));
  if (s.onComplete) {
    // Run from a local, so a callback that sets a new onComplete through its handle does not
    // overwrite the function being executed.
    auto callback = std::move(s.onComplete);
    callback();
  }
}

// Advances one tween; true when it has just ended.
bool step(detail::TweenState& s, float dt) {
  if (s.done) return false;
  if (s.delay > 0) {
    s.delay -= dt;
    if (s.delay > 0) return false;
    // The part of the frame left after the delay counts as movement: a delay of 0.05 in a frame of
    // 0.08 leaves 0.03.
    dt = -s.delay;
    s.delay = 0;
  }
  if (!s.begun) {
    if (s.begin) s.begin();
    s.begun = true;
  }
  s.elapsed += dt;
  // A long frame can cover several passes. With a duration of 0.1 and 0.25 elapsed, two passes end
  // here and the third is applied at half way.
  for (;;) {
    const bool backwards = s.loopMode == LoopMode::PingPong && s.loopsDone % 2 == 1;
    if (s.elapsed < s.duration) {
      const float raw = s.elapsed / s.duration;
      if (s.apply) s.apply(s.progressAt(backwards ? 1 - raw : raw));
      return false;
    }
    // End of one pass: land exactly on its end value.
    if (s.apply) s.apply(s.progressAt(backwards ? 0.0f : 1.0f));
    ++s.loopsDone;
    if (s.loops > 0 && s.loopsDone >= s.loops) return true;
    if (s.duration <= 0) return true;  // a zero-length loop would spin forever
    s.elapsed -= s.duration;
  }
}

}  // namespace

void TweenHandle::kill(bool complete) {
  if (auto s = state_.lock()) finish(*s, complete);
}

// --- TweenRunner ---

TweenHandle TweenRunner::add(std::shared_ptr<detail::TweenState> tween) {
  // Taken before the move below, which leaves tween empty.
  TweenHandle handle(tween);
  tweens_.push_back(std::move(tween));
  return handle;
}

// Returns how many tweens it ended. Entries are marked rather than erased, so the indices of an
// advance() that is calling this stay valid.
int TweenRunner::killTweensOf(const void* target, bool complete) {
  int n = 0;
  for (std::size_t i = 0; i < tweens_.size(); ++i) {
    auto t = tweens_[i];  // a completion callback may add tweens and move the vector
    if (!t->done && t->target == target) {
      finish(*t, complete);
      ++n;
    }
  }
  return n;
}

// Completes the pulses instead of just stopping them, so their onComplete callbacks run too.
int TweenRunner::killPulsesOf(const void* target) {
  int n = 0;
  for (std::size_t i = 0; i < tweens_.size(); ++i) {
    auto t = tweens_[i];
    if (!t->done && t->isPulse && t->target == target) {
      finish(*t, true);  // back to the resting scale before the next pulse reads it
      ++n;
    }
  }
  return n;
}

int TweenRunner::killAll(bool complete) {
  int n = 0;
  for (std::size_t i = 0; i < tweens_.size(); ++i) {
    auto t = tweens_[i];  // a completion callback may add tweens and move the vector
    if (!t->done) {
      finish(*t, complete);
      ++n;
    }
  }
  return n;
}

std::size_t TweenRunner::activeCount() const {
  // Killed tweens stay in the list until the next advance, so its size alone would count too many.
  return std::size_t(std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return !t->done; }));
}

void TweenRunner::advance(float scaledDelta, float unscaledDelta) {
  // A callback may call back into here; a nested pass would erase entries and shift the indices
  // the outer loop still uses.
  if (advancing_) return;
  advancing_ = true;
  // Tweens added by callbacks during this pass start moving next frame.
  const std::size_t count = tweens_.size();
  for (std::size_t i = 0; i < count; ++i) {
    // Own reference: a callback that adds a tween can reallocate the vector during the step.
    auto t = tweens_[i];
    if (step(*t, t->unscaled ? unscaledDelta : scaledDelta)) {
      // Marked first, so within its own callback the tween already reads as inactive and killing
      // it does nothing.
      t->done = true;
      if (t->onComplete) {
        auto callback = std::move(t->onComplete);
        callback();
      }
    }
  }
  // Sweeps out tweens that ended in this pass along with those killed since the last one.
  std::erase_if(tweens_, [](const auto& t) { return t->done; });
  advancing_ = false;
}

void TweenRunner::update() {
  const TimeState& time = world().time();
  advance(time.deltaTime, time.unscaledDeltaTime);
}

// --- tween functions ---

namespace tween {

namespace {

TweenRunner& runnerOf(GameObject& owner) {
  if (auto* r = owner.getComponent<TweenRunner>()) return *r;
  return *owner.addComponent<TweenRunner>();
}

std::shared_ptr<detail::TweenState> make(const void* target, float seconds, std::function<void()> begin,
                                         std::function<void(float)> apply) {
  auto s = std::make_shared<detail::TweenState>();
  s->target = target;
  s->duration = std::max(0.0f, seconds);
  s->begin = std::move(begin);
  s->apply = std::move(apply);
  return s;
}

// Begin must come before apply, which reads the start value that begin stores. Settings chained on
// the handle come later, so this first apply uses the curve already in the state.
TweenHandle launch(GameObject& owner, std::shared_ptr<detail::TweenState> s) {
  if (s->begin) s->begin();
  s->begun = true;
  if (s->apply) s->apply(s->progressAt(0));
  return runnerOf(owner).add(std::move(s));
}

TweenHandle start(GameObject& owner, const void* target, float seconds, std::function<void()> begin,
                  std::function<void(float)> apply) {
  return launch(owner, make(target, seconds, std::move(begin), std::move(apply)));
}

// A tween from the value read at its start to `to`, through `get` and `set`.
template <class V, class Get, class Set>
TweenHandle between(GameObject& owner, const void* target, V to, float seconds, Get get, Set set) {
  // Shared by both lambdas: begin writes it and apply reads it. After a delay begin runs again and
  // replaces the value. Overshoot extrapolates, so going from 0 to 10 at p = 1.1 sets 11.
  auto from = std::make_shared<V>();
  return start(
      owner, target, seconds, [from, get] { *from = get(); },
      [from, to, set](float p) { set(*from + (to - *from) * p); });
}

}  // namespace

// The value() tweens have no target, so kill(Transform&) does not find them; their handle or
// killAll() stops them. The start is fixed by the caller, so a delay does not change it.
TweenHandle value(GameObject& owner, float from, float to, float seconds, std::function<void(float)> apply) {
  return start(owner, nullptr, seconds, nullptr, [=](float p) { apply(from + (to - from) * p); });
}

TweenHandle value(GameObject& owner, Vec3 from, Vec3 to, float seconds, std::function<void(Vec3)> apply) {
  return start(owner, nullptr, seconds, nullptr, [=](float p) { apply(from + (to - from) * p); });
}

TweenHandle value(GameObject& owner, const Color& from, const Color& to, float seconds,
                  std::function<void(const Color&)> apply) {
  return start(owner, nullptr, seconds, nullptr, [=](float p) { apply(Color::lerp(from, to, p)); });
}

TweenHandle moveTo(Transform& t, Vec3 worldTarget, float seconds) {
  Transform* tp = &t;
  return between(t.gameObject(), tp, worldTarget, seconds, [tp] { return tp->position(); },
                 [tp](Vec3 v) { tp->setPosition(v); });
}

TweenHandle moveLocalTo(Transform& t, Vec3 localTarget, float seconds) {
  Transform* tp = &t;
  return between(t.gameObject(), tp, localTarget, seconds, [tp] { return tp->localPosition(); },
                 [tp](Vec3 v) { tp->setLocalPosition(v); });
}

TweenHandle scaleTo(Transform& t, Vec3 localScale, float seconds) {
  Transform* tp = &t;
  return between(t.gameObject(), tp, localScale, seconds, [tp] { return tp->localScale(); },
                 [tp](Vec3 v) { tp->setLocalScale(v); });
}

TweenHandle scaleTo(Transform& t, float uniformScale, float seconds) {
  return scaleTo(t, Vec3{uniformScale, uniformScale, uniformScale}, seconds);
}

// Each angle is interpolated as a plain number with no wrap at 360: from 350 to 10 it turns back
// through 180 rather than 20 degrees forward.
TweenHandle rotateTo(Transform& t, Vec3 localEulerDegrees, float seconds) {
  Transform* tp = &t;
  return between(t.gameObject(), tp, localEulerDegrees, seconds, [tp] { return tp->localEulerAngles(); },
                 [tp](Vec3 v) { tp->setLocalEulerAngles(v); });
}

TweenHandle colorTo(Tintable& target, const Color& color, float seconds) {
  // The runner lives on a game object, which is reached through the component side of the target.
  // On failure the empty handle still accepts chained calls, and they do nothing.
  auto* component = dynamic_cast<Component*>(&target);
  if (component == nullptr) {
    log::error("tween::colorTo: the tint target is not a component");
    return {};
  }
  Tintable* tp = &target;
  auto from = std::make_shared<Color>();
  return start(
      component->gameObject(), tp, seconds, [from, tp] { *from = tp->tint(); },
      [from, color, tp](float p) { tp->setTint(Color::lerp(*from, color, p)); });
}

TweenHandle fadeTo(Tintable& target, float alpha, float seconds) {
  auto* component = dynamic_cast<Component*>(&target);
  if (component == nullptr) {
    log::error("tween::fadeTo: the tint target is not a component");
    return {};
  }
  Tintable* tp = &target;
  auto from = std::make_shared<float>();
  return start(
      component->gameObject(), tp, seconds, [from, tp] { *from = tp->tint().a; },
      [from, alpha, tp](float p) { tp->setTint(tp->tint().withAlpha(*from + (alpha - *from) * p)); });
}

TweenHandle pulse(Transform& t, float amount, float seconds) {
  Transform* tp = &t;
  // Must come before the new base is read. A pulse interrupted at scale 1.06 would otherwise make
  // 1.06 the resting scale, and repeated pulses would keep growing the object.
  runnerOf(t.gameObject()).killPulsesOf(tp);
  auto base = std::make_shared<Vec3>();
  // Up over the first half and back over the second: p runs 0 -> 1 -> 0 through a ping-pong.
  auto s = make(
      tp, seconds * 0.5f, [base, tp] { *base = tp->localScale(); },
      [base, amount, tp](float p) { tp->setLocalScale(*base * (1 + amount * p)); });
  s->isPulse = true;
  s->curve = Ease::OutQuad;
  s->loops = 2;
  s->loopMode = LoopMode::PingPong;
  return launch(t.gameObject(), std::move(s));
}

TweenHandle call(GameObject& owner, float seconds, std::function<void()> action) {
  // A zero-length tween with nothing to apply ends on its first step after the delay. Even with
  // seconds = 0 the action waits for a later advance and does not run inside this call.
  return start(owner, nullptr, 0, nullptr, nullptr).delay(seconds).onComplete(std::move(action));
}

int kill(Transform& t, bool complete) {
  // Looks the runner up without adding one, so an object that has no tweens stays unchanged and
  // the result is 0.
  auto* r = t.gameObject().getComponent<TweenRunner>();
  return r ? r->killTweensOf(&t, complete) : 0;
}

int killAll(GameObject& owner, bool complete) {
  auto* r = owner.getComponent<TweenRunner>();
  return r ? r->killAll(complete) : 0;
}

}  // namespace tween
}  // namespace zv
