/*
 * Stores keyframed tracks and timed events, and poses an object tree at a given time. The builder
 * methods turn typed keys into four-float values and pass them to addTrack(), which sorts them;
 * sample() then resolves each track's target, evaluates the keys and writes the result to the
 * transform, tint or active flag. Tracks apply in the order they were added, so a later one wins
 * over an earlier one on the same property. Sampling changes the objects and not the clip, which
 * is why many players can share it.
 */
#include "platform/anim/internal/animation_clip.h"

#include <algorithm>

#include "platform/engine/internal/game_object.h"
#include "platform/render/internal/scene/renderer.h"

namespace zv {

namespace {

// One value layout for all properties lets a single evaluate() serve them; a vector leaves the
// fourth float at 0 and sample() ignores it.
std::array<float, 4> pack(Vec3 v) { return {v.x, v.y, v.z, 0}; }
std::array<float, 4> pack(const Color& c) { return {c.r, c.g, c.b, c.a}; }

// The first match in component order wins, and null makes sample() skip the colour or alpha track.
Tintable* tintableOf(GameObject& o) {
  for (const auto& c : o.components())
    if (auto* t = dynamic_cast<Tintable*>(c.get())) return t;
  return nullptr;
}

}  // namespace

float AnimationClip::length() const {
  // Negative means unset, so an explicit length of 0 is respected. Otherwise the latest key or
  // event decides: a last key at 0.25 and an event at 0.4 give 0.4. Custom tracks have no keys and
  // add nothing, so a clip made of them alone needs setLength().
  if (length_ >= 0) return length_;
  float end = 0;
  for (const Track& t : tracks_)
    if (!t.keys.empty()) end = std::max(end, t.keys.back().time);
  for (const Event& e : events_) end = std::max(end, e.time);
  return end;
}

AnimationClip& AnimationClip::addTrack(std::string path, ClipProperty property, std::vector<Key> keys) {
  // evaluate() and length() rely on this order. The sort is stable so that keys sharing a time
  // keep the order they were given in.
  std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
  tracks_.push_back({std::move(path), property, std::move(keys), nullptr});
  return *this;
}

AnimationClip& AnimationClip::localPosition(std::string path, const Keys<Vec3>& keys, Ease ease) {
  std::vector<Key> k;
  for (const auto& [t, v] : keys) k.push_back({t, pack(v), ease});
  return addTrack(std::move(path), ClipProperty::LocalPosition, std::move(k));
}

AnimationClip& AnimationClip::localScale(std::string path, const Keys<Vec3>& keys, Ease ease) {
  std::vector<Key> k;
  for (const auto& [t, v] : keys) k.push_back({t, pack(v), ease});
  return addTrack(std::move(path), ClipProperty::LocalScale, std::move(k));
}

AnimationClip& AnimationClip::localEulerAngles(std::string path, const Keys<Vec3>& keys, Ease ease) {
  std::vector<Key> k;
  for (const auto& [t, v] : keys) k.push_back({t, pack(v), ease});
  return addTrack(std::move(path), ClipProperty::LocalEulerAngles, std::move(k));
}

AnimationClip& AnimationClip::color(std::string path, const Keys<Color>& keys, Ease ease) {
  std::vector<Key> k;
  for (const auto& [t, v] : keys) k.push_back({t, pack(v), ease});
  return addTrack(std::move(path), ClipProperty::Color, std::move(k));
}

AnimationClip& AnimationClip::alpha(std::string path, const Keys<float>& keys, Ease ease) {
  std::vector<Key> k;
  for (const auto& [t, v] : keys) k.push_back({t, {v, 0, 0, 0}, ease});
  return addTrack(std::move(path), ClipProperty::Alpha, std::move(k));
}

AnimationClip& AnimationClip::active(std::string path, const Keys<bool>& keys) {
  std::vector<Key> k;
  for (const auto& [t, v] : keys) k.push_back({t, {v ? 1.0f : 0.0f, 0, 0, 0}, Ease::Linear});
  return addTrack(std::move(path), ClipProperty::Active, std::move(k));
}

AnimationClip& AnimationClip::custom(std::string path, std::function<void(GameObject&, float)> apply) {
  // The property here is a placeholder: sample() calls the function before it looks at property or
  // keys.
  tracks_.push_back({std::move(path), ClipProperty::Active, {}, std::move(apply)});
  return *this;
}

AnimationClip& AnimationClip::tweenScale(std::string path, Vec3 from, Vec3 to, float seconds, Ease ease, float start) {
  // evaluate() uses the ease of the key being approached, so the one on the first key has no
  // effect. With start 0.5 and seconds 0.25 the keys lie at 0.5 and 0.75, and `from` is held
  // before that.
  return localScale(std::move(path), {{start, from}, {start + seconds, to}}, ease);
}

AnimationClip& AnimationClip::tweenPosition(std::string path, Vec3 from, Vec3 to, float seconds, Ease ease,
                                            float start) {
  return localPosition(std::move(path), {{start, from}, {start + seconds, to}}, ease);
}

AnimationClip& AnimationClip::tweenColor(std::string path, const Color& from, const Color& to, float seconds, Ease ease,
                                         float start) {
  return color(std::move(path), {{start, from}, {start + seconds, to}}, ease);
}

AnimationClip& AnimationClip::event(float time, std::string name) {
  events_.push_back({time, std::move(name)});
  // Keeps events in time order, so several passed in one step are raised in sequence.
  std::stable_sort(events_.begin(), events_.end(), [](const Event& a, const Event& b) { return a.time < b.time; });
  return *this;
}

// Needs at least one key, which sample() checks. Times outside the keys hold the end values.
// Linear keys 0 at 0 s, 10 at 1 s and 20 at 3 s, asked at 2 s, give p = 0.5 between the last two
// and so 15.
std::array<float, 4> AnimationClip::evaluate(const Track& track, float time) {
  const auto& keys = track.keys;
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // The two tests above leave a time strictly inside the range, so both `it` and the key before it
  // exist. Where two inner keys share a time, the later one becomes `a`, which makes a jump.
  auto it = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
  const Key& b = *it;
  const Key& a = *(it - 1);
  if (track.property == ClipProperty::Active) return a.value;  // steps
  const float span = b.time - a.time;
  // p is not clamped, so an easing that overshoots 1 carries the value past b.
  const float p = span > 0 ? ease(b.ease, (time - a.time) / span) : 1.0f;
  std::array<float, 4> out;
  for (std::size_t i = 0; i < 4; ++i) out[i] = a.value[i] + (b.value[i] - a.value[i]) * p;
  return out;
}

void AnimationClip::sample(GameObject& root, float time) const {
  for (const Track& track : tracks_) {
    GameObject* target = &root;
    if (!track.path.empty()) {
      Transform* t = root.transform().find(track.path);
      if (!t) continue;  // a missing child is skipped, as a renamed part would be
      target = &t->gameObject();
    }
    if (track.custom) {
      track.custom(*target, time);
      continue;
    }
    if (track.keys.empty()) continue;
    const auto v = evaluate(track, time);
    Transform& tr = target->transform();
    switch (track.property) {
      case ClipProperty::LocalPosition: tr.setLocalPosition({v[0], v[1], v[2]}); break;
      case ClipProperty::LocalScale: tr.setLocalScale({v[0], v[1], v[2]}); break;
      case ClipProperty::LocalEulerAngles: tr.setLocalEulerAngles({v[0], v[1], v[2]}); break;
      case ClipProperty::Color:
        if (Tintable* tint = tintableOf(*target)) tint->setTint({v[0], v[1], v[2], v[3]});
        break;
      case ClipProperty::Alpha:
        // Keeps the current red, green and blue. An alpha track must be added after a colour track
        // on the same target, or the colour overwrites its alpha.
        if (Tintable* tint = tintableOf(*target)) tint->setTint(tint->tint().withAlpha(v[0]));
        break;
      case ClipProperty::Active:
        // The root is left out because deactivating it would stop its own animator. Comparing
        // first avoids a setActive() call on samples that change nothing.
        if (target != &root && target->activeSelf() != (v[0] > 0.5f)) target->setActive(v[0] > 0.5f);
        break;
    }
  }
}

}  // namespace zv
