/*
 * Plays clips through a state machine on the component's object. Each advance() moves the state's
 * time, samples its clip, raises the events passed and the clip's end, and then takes whatever
 * transitions hold. enter() is the one way into a state, used by play(), by transitions and by the
 * default state, so pose, time and callbacks stay in step. Triggers stay set until a transition
 * uses them, they are reset or the component is enabled again.
 */
#include "platform/anim/internal/animator.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/internal/game_object.h"
#include "platform/engine/internal/world.h"

namespace zv {

namespace {
constexpr int kMaxTransitionsPerStep = 8;  // states without clips may chain; a cycle must not hang
}

Animator::State& Animator::addState(std::string name, std::shared_ptr<const AnimationClip> clip) {
  for (State& s : states_)
    if (s.name == name) {
      // Adding a known name swaps the clip and keeps the state's speed and the transitions that
      // refer to it.
      s.clip = std::move(clip);
      return s;
    }
  // The first state becomes the default unless one is set. This must come before the next line,
  // which moves `name` away.
  if (default_.empty()) default_ = name;
  states_.push_back({std::move(name), std::move(clip), 1});
  return states_.back();
}

Animator::Transition& Animator::addTransition(std::string from, std::string to) {
  transitions_.push_back({});
  Transition& t = transitions_.back();
  t.from = std::move(from);
  t.to = std::move(to);
  return t;
}

bool Animator::hasState(std::string_view name) const { return state(name) != nullptr; }

const Animator::State* Animator::state(std::string_view name) const {
  for (const State& s : states_)
    if (s.name == name) return &s;
  return nullptr;
}

void Animator::setTrigger(std::string_view name) {
  if (!isTriggerSet(name)) triggers_.emplace_back(name);
}

void Animator::resetTrigger(std::string_view name) { std::erase(triggers_, name); }

bool Animator::isTriggerSet(std::string_view name) const {
  return std::find(triggers_.begin(), triggers_.end(), name) != triggers_.end();
}

float Animator::value(std::string_view name) const {
  auto it = values_.find(name);
  // A parameter that was not set reads as 0, so IsFalse holds for it.
  return it == values_.end() ? 0.0f : it->second;
}

float Animator::clipLength() const {
  const State* s = state(current_);
  return s && s->clip ? s->clip->length() : 0.0f;
}

float Animator::normalizedTime() const {
  const float len = clipLength();
  // A state without a clip, or with one of length 0, counts as finished, so an exit time up to 1
  // passes at once.
  if (len <= 0) return current_.empty() ? 0.0f : 1.0f;
  // Not wrapped for loops: 2.5 s into a one-second clip gives 2.5, so an exit time of 2 waits for
  // two passes.
  return time_ / len;
}

// Conditions must hold together; with none and no exit time the transition holds at once. Triggers
// are just read here, as a transition that fails must not use them up.
bool Animator::holds(const Transition& t) const {
  if (t.hasExitTime && normalizedTime() < t.exitTime) return false;
  for (const Condition& c : t.conditions) {
    const float v = value(c.parameter);
    bool ok = false;
    switch (c.test) {
      case Test::Trigger: ok = isTriggerSet(c.parameter); break;
      case Test::IsTrue: ok = v != 0; break;
      case Test::IsFalse: ok = v == 0; break;
      case Test::Greater: ok = v > c.threshold; break;
      case Test::Less: ok = v < c.threshold; break;
      // Compares whole numbers after truncation, so 2.9 equals 2.
      case Test::Equals: ok = int(v) == int(c.threshold); break;
      case Test::NotEqual: ok = int(v) != int(c.threshold); break;
    }
    if (!ok) return false;
  }
  return true;
}

void Animator::enter(const std::string& name, float time) {
  // State and time are set before any callback runs, so handlers see the new state as current.
  current_ = name;
  time_ = time;
  endReported_ = false;
  const State* s = state(name);
  if (s && s->clip) {
    const float len = s->clip->length();
    s->clip->sample(gameObject(), s->clip->loop && len > 0 ? std::fmod(time, len) : std::min(time, len));
    // fireEvents() leaves out its start time, so events at 0 have to be raised here on a fresh
    // start.
    if (time == 0)
      for (const auto& e : s->clip->events())
        if (e.time <= 0 && onEvent) onEvent(*this, e.name);
  }
  if (onStateEnter) onStateEnter(*this, name);
}

bool Animator::play(std::string_view name, float normalizedTime) {
  const State* s = state(name);
  if (!s) return false;
  const float len = s->clip ? s->clip->length() : 0.0f;
  // Turns the fraction into seconds: 0.5 of a two-second clip starts at 1 s. Entering the current
  // state again restarts it.
  enter(s->name, std::max(0.0f, normalizedTime) * len);
  return true;
}

// Covers times after `from` up to and including `to`, so an event on the border of two steps fires
// once: at 0.3 it belongs to the step ending there, not to the next.
void Animator::fireEvents(const AnimationClip& clip, float from, float to) {
  if (!onEvent || clip.events().empty() || to <= from) return;
  const float len = clip.length();
  if (!clip.loop || len <= 0) {
    for (const auto& e : clip.events())
      if (e.time > from && e.time <= to) onEvent(*this, e.name);
    return;
  }
  // A looping clip: walk the passes between `from` and `to`, each event once per pass.
  const double startPass = std::floor(double(from) / len);
  // With length 1 and an event at 0.25, a step from 0.9 to 2.3 checks 0.25, 1.25 and 2.25 and
  // fires for the last two.
  for (double pass = startPass; pass * len <= double(to); pass += 1) {
    for (const auto& e : clip.events()) {
      const double at = pass * len + double(e.time);
      if (at > double(from) && at <= double(to)) onEvent(*this, e.name);
    }
    // Bounds the work when one step spans a huge number of passes; events beyond the limit are not
    // raised.
    if (pass - startPass > 1000) break;
  }
}

void Animator::advance(float seconds) {
  if (current_.empty()) {
    if (!state(default_)) return;
    enter(default_, 0);
  }
  const State* s = state(current_);
  if (!s) return;
  const float before = time_;
  // time_ keeps growing over loops, because normalizedTime() and fireEvents() need the number of
  // passes. Negative `seconds` count as 0.
  time_ += std::max(0.0f, seconds) * speed * s->speed;
  if (s->clip) {
    const AnimationClip& clip = *s->clip;
    const float len = clip.length();
    const bool looping = clip.loop && len > 0;
    clip.sample(gameObject(), looping ? std::fmod(time_, len) : std::min(time_, len));
    fireEvents(clip, before, looping ? time_ : std::min(time_, len));
    if (!looping && time_ >= len && !endReported_) {
      // Set before the callback and cleared by enter(), so the end is reported once per entry.
      endReported_ = true;
      if (onClipEnd) onClipEnd(*this, current_);
    }
  }
  for (int chain = 0; chain < kMaxTransitionsPerStep; ++chain) {
    const Transition* taken = nullptr;
    // Transitions with an empty `from` apply in any state and go first, in the order added. One
    // leading to the current state needs toSelf, or it could restart that state on every step.
    for (const Transition& t : transitions_)
      if (t.from.empty() && (t.to != current_ || t.toSelf) && holds(t)) {
        taken = &t;
        break;
      }
    if (!taken)
      for (const Transition& t : transitions_)
        if (t.from == current_ && holds(t)) {
          taken = &t;
          break;
        }
    // An unknown target ends the step before its triggers are used up.
    if (!taken || !state(taken->to)) return;
    for (const Condition& c : taken->conditions)
      if (c.test == Test::Trigger) resetTrigger(c.parameter);
    const std::string to = taken->to;  // enter() may run callbacks that add transitions
    // The new state starts at 0; time left over from the old clip is not carried across.
    enter(to, 0);
  }
}

void Animator::onEnable() {
  // Enabling restarts from the default state and drops pending triggers, while parameter values
  // are kept.
  triggers_.clear();
  current_.clear();
  if (state(default_)) enter(default_, 0);
}

void Animator::update() {
  const TimeState& t = world().time();
  advance(unscaledTime ? t.unscaledDeltaTime : t.deltaTime);
}

}  // namespace zv
