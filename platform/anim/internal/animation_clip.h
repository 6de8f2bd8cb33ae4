// An animation clip defined in code: keyframed tracks of an object's properties (position,
// scale, rotation, colour, opacity, active flag) and of its children's, found by path, plus named
// events at given times. Clips are values: one clip is shared by every object that plays it.
//
//   auto pop = std::make_shared<AnimationClip>("New");
//   pop->localScale("", {{0, {0, 0, 0}}, {0.25f, {1, 1, 1}}}, Ease::OutBack).event(0.25f, "grown");
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/anim/internal/easing.h"
#include "platform/engine/internal/math.h"

namespace zv {

class GameObject;

enum class ClipProperty : std::uint8_t { LocalPosition, LocalScale, LocalEulerAngles, Color, Alpha, Active };

class AnimationClip {
 public:
  explicit AnimationClip(std::string name = {}) : name_(std::move(name)) {}

  const std::string& name() const { return name_; }
  // The last key or event time unless set; a clip of length 0 ends as soon as it starts.
  float length() const;
  void setLength(float seconds) { length_ = seconds; }
  bool loop = false;

  // --- tracks; `path` is "" for the animated object or "child/grandchild" below it. Each key's
  // ease shapes the way into that key from the one before. ---
  template <class V>
  using Keys = std::vector<std::pair<float, V>>;
  AnimationClip& localPosition(std::string path, const Keys<Vec3>& keys, Ease ease = Ease::Linear);
  AnimationClip& localScale(std::string path, const Keys<Vec3>& keys, Ease ease = Ease::Linear);
  AnimationClip& localEulerAngles(std::string path, const Keys<Vec3>& keys, Ease ease = Ease::Linear);
  // The colour of a Tintable component (sprite, world text, line, UI element) on the target.
  AnimationClip& color(std::string path, const Keys<Color>& keys, Ease ease = Ease::Linear);
  // Only the alpha of that colour.
  AnimationClip& alpha(std::string path, const Keys<float>& keys, Ease ease = Ease::Linear);
  // Steps, no blending: the object is shown or hidden from each key on. (Only children: hiding
  // the animated object itself would stop its own animator.)
  AnimationClip& active(std::string path, const Keys<bool>& keys);
  // Anything else: called with the target and the clip time on every sample.
  AnimationClip& custom(std::string path, std::function<void(GameObject&, float)> apply);

  // One-segment tracks, the usual UI motions: from -> to over [start, start + seconds].
  AnimationClip& tweenScale(std::string path, Vec3 from, Vec3 to, float seconds, Ease ease, float start = 0);
  AnimationClip& tweenPosition(std::string path, Vec3 from, Vec3 to, float seconds, Ease ease, float start = 0);
  AnimationClip& tweenColor(std::string path, const Color& from, const Color& to, float seconds, Ease ease,
                            float start = 0);

  // An event raised when playback passes `time` (the Animator's onEvent gets its name).
  AnimationClip& event(float time, std::string name);

  // Poses `root` (and its children) as the clip has them at `time`.
  void sample(GameObject& root, float time) const;

  struct Event {
    float time;
    std::string name;
  };
  const std::vector<Event>& events() const { return events_; }

 private:
  struct Key {
    float time;
    std::array<float, 4> value;
    Ease ease;
  };
  struct Track {
    std::string path;
    ClipProperty property;
    std::vector<Key> keys;
    std::function<void(GameObject&, float)> custom;
  };
  AnimationClip& addTrack(std::string path, ClipProperty property, std::vector<Key> keys);
  static std::array<float, 4> evaluate(const Track& track, float time);

  std::string name_;
  float length_ = -1;
  std::vector<Track> tracks_;
  std::vector<Event> events_;
};

}  // namespace zv
