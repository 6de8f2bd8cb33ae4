// An animator: named states that play clips, parameters (triggers, bools, floats, integers) and
// transitions between states when their conditions hold, all defined in code.
//
//   auto* a = unit->addComponent<Animator>();
//   a->addState("Idle");                                   // the first state is the default
//   a->addState("New", growIn);
//   a->addTransition("", "New").onTrigger("New");          // "" = from any state
//   a->addTransition("New", "Idle").afterClip();
//   a->setTrigger("New");                                  // next update: plays "New"
//
// Transitions are checked after every update (any-state ones first, then those of the current
// state, in the order added); the first that holds is taken, the triggers it tests are used up,
// and the new state's clip starts from its beginning at once. A trigger nobody uses stays set.
// Enabling the animator (its object shown again) restarts it in the default state.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/internal/animation_clip.h"
#include "platform/engine/internal/component.h"

namespace zv {

class Animator : public Component {
 public:
  enum class Test : std::uint8_t { Trigger, IsTrue, IsFalse, Greater, Less, Equals, NotEqual };
  struct Condition {
    std::string parameter;
    Test test = Test::Trigger;
    float threshold = 0;
  };
  struct Transition {
    std::string from;  // "" = any state
    std::string to;
    std::vector<Condition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;  // share of the clip played before it may leave
    bool toSelf = false;  // an any-state transition may restart the state it leads to

    Transition& onTrigger(std::string name) { return when({std::move(name), Test::Trigger, 0}); }
    Transition& whenBool(std::string name, bool value) {
      return when({std::move(name), value ? Test::IsTrue : Test::IsFalse, 0});
    }
    Transition& whenGreater(std::string name, float v) { return when({std::move(name), Test::Greater, v}); }
    Transition& whenLess(std::string name, float v) { return when({std::move(name), Test::Less, v}); }
    Transition& whenEquals(std::string name, int v) { return when({std::move(name), Test::Equals, float(v)}); }
    Transition& whenNotEqual(std::string name, int v) { return when({std::move(name), Test::NotEqual, float(v)}); }
    // Leaves once the clip has played to `share` of its length (1 = its end).
    Transition& afterClip(float share = 1) {
      hasExitTime = true;
      exitTime = share;
      return *this;
    }
    Transition& allowToSelf() {
      toSelf = true;
      return *this;
    }
    Transition& when(Condition c) {
      conditions.push_back(std::move(c));
      return *this;
    }
  };
  struct State {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;  // none: the state holds the pose it finds
    float speed = 1;
  };

  // --- definition ---
  // Adds (or replaces) a state; the first one added is the default.
  State& addState(std::string name, std::shared_ptr<const AnimationClip> clip = nullptr);
  void setDefaultState(std::string name) { default_ = std::move(name); }
  // The reference stays valid until the next addTransition.
  Transition& addTransition(std::string from, std::string to);
  bool hasState(std::string_view name) const;

  // --- parameters (unknown names read as false / 0) ---
  void setTrigger(std::string_view name);
  void resetTrigger(std::string_view name);
  bool isTriggerSet(std::string_view name) const;
  void setBool(std::string_view name, bool value) { values_[std::string(name)] = value ? 1.0f : 0.0f; }
  bool getBool(std::string_view name) const { return value(name) != 0; }
  void setFloat(std::string_view name, float value) { values_[std::string(name)] = value; }
  float getFloat(std::string_view name) const { return value(name); }
  void setInteger(std::string_view name, int value) { values_[std::string(name)] = float(value); }
  int getInteger(std::string_view name) const { return int(value(name)); }

  // --- playback ---
  // Jumps to a state (at a share of its clip). False for an unknown state.
  bool play(std::string_view state, float normalizedTime = 0);
  const std::string& currentStateName() const { return current_; }
  bool isInState(std::string_view name) const { return current_ == name; }
  float stateTime() const { return time_; }  // seconds in the current state
  float normalizedTime() const;             // 1 at the end of a one-shot clip (above 1 when looping)
  float speed = 1;
  bool unscaledTime = false;  // keeps animating while the game is paused

  // Clip events and the end of one-shot clips. The animator is passed in, so copies made from
  // a template call back with themselves.
  std::function<void(Animator&, const std::string& event)> onEvent;
  std::function<void(Animator&, const std::string& state)> onClipEnd;
  std::function<void(Animator&, const std::string& state)> onStateEnter;

  // Advances by `seconds` and takes any transition (update() does it with the frame time).
  void advance(float seconds);

  void onEnable() override;
  void update() override;

 private:
  const State* state(std::string_view name) const;
  float value(std::string_view name) const;
  bool holds(const Transition& t) const;
  void enter(const std::string& name, float time);
  void fireEvents(const AnimationClip& clip, float from, float to);
  float clipLength() const;

  std::vector<State> states_;
  std::vector<Transition> transitions_;
  std::string default_;
  std::map<std::string, float, std::less<>> values_;
  std::vector<std::string> triggers_;
  std::string current_;
  float time_ = 0;
  bool endReported_ = false;
};

}  // namespace zv
