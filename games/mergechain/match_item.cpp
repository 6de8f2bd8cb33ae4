/*
 * Moves, colours and draws one tile from state kept between frames. Motion and level-up calls
 * record what is wanted and update() advances both by the frame time, while link and pointer
 * changes redraw the chain line at once. A flight ties two tiles together: the flyer holds its
 * target, the target lists its flyers, and either end undoes the tie when it goes. SetData
 * supplies the base colour that flashes, lines and bursts use.
 */
#include "games/mergechain/match_item.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/render/render.h"

namespace zv::games::mergechain {

namespace {
// The share of the tile the number may cover, by its length: short numbers read big.
float fontSizeFor(const std::string& text) {
  // Counts characters, not bytes: UTF-8 continuation bytes (10xxxxxx) are skipped, so two accented
  // letters still get 0.5.
  std::size_t glyphs = 0;
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++glyphs;
  if (glyphs <= 2) return 0.5f;
  if (glyphs == 3) return 0.4f;
  return 0.31f;
}
}  // namespace

// A copy starts at rest, whatever its source was doing. flyTarget_ is simply nulled, because the
// copy was never entered in that target's incoming_ list.
void MatchItem::onCloned(const CloneMap& map) {
  displayText = map.remap(displayText);
  segmentBetweenItems = map.remap(segmentBetweenItems);
  itemImage = map.remap(itemImage);
  outLineImage = map.remap(outLineImage);
  par = map.remap(par);
  incoming_.clear();
  flyTarget_ = nullptr;
  motion_ = Motion::None;
  levelUp_ = {};
}

void MatchItem::SetData(int id, const ItemData& data, const std::string& text, Color textColor, Color outlineColor) {
  ID = id;
  score = data.score;
  // Kept apart from the sprite's colour, which the level-up flash overwrites and later restores
  // from here.
  color_ = data.color;
  if (itemImage) itemImage->setColor(data.color);
  if (outLineImage) outLineImage->setColor(outlineColor);
  if (displayText) {
    displayText->setText(text);
    displayText->setFontSize(fontSizeFor(text));
    displayText->setColor(textColor);
  }
  if (par) par->startColor = data.color;
  if (segmentBetweenItems) segmentBetweenItems->setColor(data.color);
}

void MatchItem::SetScale(float s) { transform().setLocalScale({s, s, 1}); }

float MatchItem::Scale() const { return transform().localScale().x; }

// Each motion call replaces the one before, so a flight in progress is first taken off its
// target's list.
void MatchItem::MoveTowards(Vec3 localTarget, float speed) {
  stopFlyingInto();
  motion_ = Motion::Steady;
  target_ = localTarget;
  speed_ = speed;
}

void MatchItem::GlideTo(Vec3 localTarget, float seconds, const AnimationCurve& curve) {
  stopFlyingInto();
  motion_ = Motion::Eased;
  from_ = transform().localPosition();
  target_ = localTarget;
  elapsed_ = 0;
  // Keeps the division by duration_ valid when seconds is zero; the glide then ends on the next
  // frame with any real frame time.
  duration_ = std::max(seconds, 1e-4f);
  curve_ = curve;
}

void MatchItem::FlyInto(MatchItem& target, float speed) {
  stopFlyingInto();
  motion_ = Motion::Fly;
  flyTarget_ = &target;
  target.incoming_.push_back(this);
  // World position, unlike the local targets of the other two motions.
  target_ = target.transform().position();
  speed_ = speed;
}

// Unregisters from the target before forgetting it; does nothing when no flight is tied to a live
// tile.
void MatchItem::stopFlyingInto() {
  if (flyTarget_) std::erase(flyTarget_->incoming_, this);
  flyTarget_ = nullptr;
}

// Clears the pointers at both ends, so neither a target nor a flyer is left holding a destroyed
// tile.
void MatchItem::onDestroy() {
  stopFlyingInto();
  // Whatever flies into this tile finishes its flight where the tile was.
  for (MatchItem* flyer : incoming_) flyer->flyTarget_ = nullptr;
  incoming_.clear();
}

void MatchItem::update() {
  const float dt = Time::deltaTime();
  if (motion_ != Motion::None) advanceMotion(dt);
  if (levelUp_.active) advanceLevelUp(dt);
}

void MatchItem::advanceMotion(float dt) {
  Transform& t = transform();
  switch (motion_) {
    case Motion::Steady: {
      const Vec3 now = t.localPosition();
      const Vec3 left = target_ - now;
      const float step = speed_ * dt;
      // Landing exactly when the rest is within one step prevents overshoot, and also avoids
      // normalizing a zero vector.
      if (left.length() <= step) {
        t.setLocalPosition(target_);
        motion_ = Motion::None;
      } else {
        t.setLocalPosition(now + left.normalized() * step);
      }
      break;
    }
    case Motion::Eased: {
      elapsed_ += dt;
      const float p = std::min(elapsed_ / duration_, 1.0f);
      t.setLocalPosition(lerp(from_, target_, curve_.evaluate(p)));
      if (p >= 1) {
        // The curve's value at 1 need not be exactly 1, so the end point is set outright.
        t.setLocalPosition(target_);
        motion_ = Motion::None;
      }
      break;
    }
    case Motion::Fly: {
      // Refreshed while the target lives; once it is gone, the last position read stays the
      // destination.
      if (flyTarget_) target_ = flyTarget_->transform().position();
      const Vec3 now = t.position();
      const Vec3 left = target_ - now;
      const float step = speed_ * dt;
      if (left.length() <= step) {
        t.setPosition(target_);
        motion_ = Motion::None;
        stopFlyingInto();
        world().destroy(&gameObject());
      } else {
        t.setPosition(now + left.normalized() * step);
      }
      break;
    }
    case Motion::None: break;
  }
}

void MatchItem::PlayLevelUp(float scaleIndex, float seconds) {
  // The duration divides both the speed and the flash interval below.
  if (seconds <= 0) return;
  levelUp_.active = true;
  levelUp_.from = Scale();
  // From 0.8 with index 1.4 over 0.7 s: peak 1.12, speed about 0.91 per second, so the peak comes
  // after 0.35 s.
  levelUp_.peak = levelUp_.from * scaleIndex;
  // Up and back in `seconds`: twice the swell per `seconds`.
  levelUp_.speed = (levelUp_.peak - levelUp_.from) / seconds * 2;
  levelUp_.growing = true;
  levelUp_.elapsed = 0;
  levelUp_.duration = seconds;
  levelUp_.flashEvery = seconds / 10;
}

void MatchItem::advanceLevelUp(float dt) {
  LevelUp& l = levelUp_;
  l.elapsed += dt;
  float s = Scale();
  if (l.growing) {
    s += l.speed * dt;
    if (s >= l.peak) {
      s = l.peak;
      l.growing = false;
    }
  } else {
    s -= l.speed * dt;
  }
  // Clamping at the peak drops the overshoot, so the scale can finish a little after the clock.
  // The effect therefore ends only when both are done.
  const bool scaleDone = !l.growing && s <= l.from;
  SetScale(scaleDone ? l.from : s);
  const bool flashDone = l.elapsed >= l.duration;
  if (itemImage) {
    // Ten intervals, the odd ones light: with 0.07 s each, 0.10 s falls in interval 1 (light) and
    // 0.15 s in interval 2 (plain).
    const bool light = !flashDone && int(l.elapsed / l.flashEvery) % 2 == 1;
    itemImage->setColor(light ? Color::lerp(color_, Color::white(), 0.5f) : color_);
  }
  if (scaleDone && flashDone) l.active = false;
}

// Fixing a link also drops the open segment; PointTo has to be called again to show one.
void MatchItem::LinkTo(Vec3 worldPoint) {
  links_.push_back(worldPoint);
  pointing_ = false;
  rebuildSegment();
}

void MatchItem::RemoveLastLink() {
  if (!links_.empty()) links_.pop_back();
  rebuildSegment();
}

void MatchItem::PointTo(Vec3 worldPoint) {
  pointing_ = true;
  pointer_ = worldPoint;
  rebuildSegment();
}

void MatchItem::ClearPointer() {
  pointing_ = false;
  rebuildSegment();
}

void MatchItem::ClearSegment() {
  links_.clear();
  pointing_ = false;
  rebuildSegment();
}

bool MatchItem::HasSegment() const { return !links_.empty() || pointing_; }

// Rebuilds the whole line from links_ and the pointer, using the tile's position at the time of
// the call.
void MatchItem::rebuildSegment() {
  if (!segmentBetweenItems) return;
  if (!HasSegment()) {
    segmentBetweenItems->setPositionCount(0);
    return;
  }
  const Vec3 self = transform().position();
  std::vector<Vec3> points{self};
  for (const Vec3& to : links_) {
    points.push_back(to);
    points.push_back(self);
  }
  // With links A and B the list is self, A, self, B, self. The pointer is appended to that, or the
  // final return to self is removed.
  if (pointing_) points.push_back(pointer_);
  else points.pop_back();  // the line ends at the last successor
  if (points.size() == 1) points.push_back(self);
  segmentBetweenItems->setColor(color_);
  segmentBetweenItems->setPositions(std::move(points));
}

// Puts back the starting scale and colour; when no level-up runs, the current scale is left alone.
void MatchItem::StopLevelUp() {
  if (!levelUp_.active) return;
  levelUp_.active = false;
  SetScale(levelUp_.from);
  if (itemImage) itemImage->setColor(color_);
}

void MatchItem::Burst() {
  if (!par) return;
  GameObject& effect = par->gameObject();
  // Moved to the tile's parent so the particles outlive the tile. Clearing par afterwards makes a
  // second Burst do nothing.
  effect.transform().setParent(transform().parent());
  par->startColor = color_;
  par->emit(14);
  world().destroy(&effect, par->startLifetime + 0.1f);
  par = nullptr;
}

}  // namespace zv::games::mergechain
