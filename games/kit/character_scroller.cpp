/*
 * Runs the character carousel: start() clones the list's templates into run_, and update() turns
 * pointer travel into movement of the whole layout. When the pointer lifts, the character nearest
 * the centre becomes current and a snap sequence glides it into place, after which it starts to
 * turn. Snapping, turning and turning back are separate sequences that write the same positions
 * and angles, so their handles are kept and an old one is stopped before another takes over.
 * Positions are the state of the line layout, while the circle layout is derived afresh from
 * run_.currentAngle. The two subclasses at the end supply the list, stored choice, coins and
 * sounds.
 */
#include "games/kit/character_scroller.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "games/kit/character_list.h"
#include "games/kit/coin_managers.h"
#include "games/kit/kit_copy.h"
#include "games/kit/kit_operations.h"
#include "games/kit/sound_managers.h"
#include "platform/engine/engine.h"
#include "platform/render/render.h"
#include "platform/ui/ui.h"

namespace zv::tovik {

namespace {

constexpr float kTwoPi = 2 * kPi;

// Into 0..2π by adding or taking away one turn, as a swipe or a snap step moves less than that.
float wrapOnce(float angle) {
  // Exactly one full turn is left as it is, so 0 and 2π can both stand for the first slot;
  // nearestToCenter() and shortestTurn() accept either.
  if (angle > kTwoPi) return angle - kTwoPi;
  if (angle < 0) return angle + kTwoPi;
  return angle;
}

// Into -π..π: the short way round between two circle angles.
float shortestTurn(float angle) { return std::remainder(angle, kTwoPi); }

float normalizedDegrees(float degrees) {
  // fmod keeps the sign of its input, so -30 stays -30 and needs the extra turn to become 330; 390
  // becomes 30.
  const float d = std::fmod(degrees, 360.0f);
  return d < 0 ? d + 360.0f : d;
}

// A character's drawn parts are child objects, and the camera picks by layer, so the whole tree
// has to be moved.
void setLayerRecursively(GameObject& object, int layer) {
  object.setLayer(layer);
  for (Transform* child : object.transform().children()) setLayerRecursively(child->gameObject(), layer);
}

// Null is allowed, so a screen may leave out any of its buttons or the price picture.
void show(GameObject* object, bool visible) {
  if (object) object->setActive(visible);
}

}  // namespace

int displayLayer(std::string_view name) {
  static std::map<std::string, int, std::less<>> layers;
  if (auto it = layers.find(name); it != layers.end()) return it->second;
  // Names get 8, 9, 10 and so on. From the 24th name on they share layer 31, because a 32-bit
  // culling mask has no bit beyond it.
  const int layer = std::min(8 + static_cast<int>(layers.size()), 31);
  layers.emplace(std::string(name), layer);
  return layer;
}

// ---------------------------------------------------------------- building

void CharacterCarousel::start() {
  registerKitOperations();
  build();
}

// Makes one character per usable template. When nothing can be shown, run_.built stays false, and
// update() and onEnable() then do nothing.
void CharacterCarousel::build() {
  const std::vector<GameObject*>* templates = characterTemplates();
  const int n = templates ? static_cast<int>(templates->size()) : 0;
  if (n == 0) {
    log::warn("character screen \"" + gameObject().name() + "\": no characters to show");
    show(selectButon, false);
    show(unlockButton, false);
    show(lockButton, false);
    return;
  }
  const int first = clampIndex(storedIndex(), n);
  // Taken once: the world-space line keeps this centre even if the screen object is moved later.
  run_.centerWorld = transform().transformPoint(centerPoint);
  if (characterScrollerCamera) characterScrollerCamera->orthographic = scrollerStyle == ScrollerStyle::Line;
  // With 8 slots the spacing is 2π / 8 = 0.785, and a stored slot 3 gives a start angle of 2.356,
  // which puts that character in front.
  run_.characterAngleSpace = kTwoPi / static_cast<float>(n);
  run_.currentAngle = run_.characterAngleSpace * static_cast<float>(first);

  const int layer = displayLayer(copy_->layerName);
  for (int i = 0; i < n; ++i) {
    GameObject* original = (*templates)[std::size_t(i)];
    KitCharacter* character = nullptr;
    if (original) {
      // Each copy starts at the centre; the line layout shifts it from there, the circle layout
      // places it anew.
      GameObject* made = world().instantiate(*original, run_.centerWorld, originalRotation);
      made->transform().setParent(&transform(), true);
      made->transform().setLocalScale(originalScale);
      character = made->getComponent<KitCharacter>();
      if (!character) {
        log::error("character template \"" + original->name() + "\" has no character component");
        world().destroy(made);
      }
    }
    if (!character) continue;
    // The number is the slot in the template list, not the position in listCharacter. The two
    // differ once an unusable template has been skipped, and the stored choice and circle angles
    // go by the slot.
    character->characterSequenceNumber = i;
    run_.listCharacter.push_back(character);
    if (scrollerStyle == ScrollerStyle::Circle) {
      placeOnCircle(static_cast<int>(run_.listCharacter.size()) - 1);
    } else {
      // With slot 2 first and a spacing of 3, slot 4 lands 6 to the right and slot 0 lands 6 to
      // the left.
      setLinePosition(*character, linePosition(*character) + Vec3{characterSpace * static_cast<float>(i - first), 0, 0});
    }
    setLayerRecursively(character->gameObject(), layer);
    if (copy_->tintsLocked) character->tint(character->IsUnlocked() ? Color::white() : lockColor);
  }
  if (run_.listCharacter.empty()) return;

  // Searched by slot number, since skipped templates may have shifted the positions; if the chosen
  // slot itself was skipped, the first character stands in.
  KitCharacter* current = nullptr;
  for (KitCharacter* c : run_.listCharacter)
    if (c->characterSequenceNumber == first) current = c;
  if (!current) current = run_.listCharacter.front();
  run_.currentCharacter = current;
  // The line layout has not scaled anything by distance yet, so the middle character gets its
  // larger size and forward offset here. Later both come from placeOnLine().
  current->transform().setLocalScale(originalScale * maxScale);
  if (scrollerStyle == ScrollerStyle::Line) setLinePosition(*current, linePosition(*current) + Vec3{0, 0, moveForwardAmount});
  // Null differs from the current character, which makes update() set the buttons from the first
  // frame.
  run_.lastCurrentCharacter = nullptr;
  run_.built = true;
  startTurning();
}

// ---------------------------------------------------------------- layouts

void CharacterCarousel::placeOnCircle(int index) {
  KitCharacter& character = *run_.listCharacter[std::size_t(index)];
  // The angle 0 faces the viewer, towards negative z, and growing angles go to the right. With 8
  // slots and a radius of 3.8, the right neighbour at 0.785 stands at x = 2.69, z = -2.69 from the
  // centre.
  const float a = run_.characterAngleSpace * static_cast<float>(character.characterSequenceNumber) - run_.currentAngle;
  const Vec3 direction{std::sin(a), 0, -std::cos(a)};
  character.transform().setLocalPosition(centerPoint + direction * characterScrollerRadius);
  // The angle between the way towards the viewer and the character's way from the centre.
  const float g = std::acos(std::clamp(direction.dot({0, 0, -1}), -1.0f, 1.0f));
  // The size falls from maxScale to minScale within half a spacing, so at most one character at a
  // time is enlarged. A quarter spacing off the front, the default scales give 1.25.
  const float half = run_.characterAngleSpace / 2;
  const float scale = g < half ? lerp(minScale, maxScale, 1 - g / half) : minScale;
  character.transform().setLocalScale(originalScale * scale);
}

// lineCenter(), linePosition() and setLinePosition() must agree on one space, world or local.
// Mixing them would put distances off by the screen's own position.
Vec3 CharacterCarousel::lineCenter() const { return copy_->worldSpaceLine ? run_.centerWorld : centerPoint; }

Vec3 CharacterCarousel::linePosition(const KitCharacter& character) const {
  return copy_->worldSpaceLine ? character.transform().position() : character.transform().localPosition();
}

void CharacterCarousel::setLinePosition(KitCharacter& character, Vec3 position) {
  if (copy_->worldSpaceLine) character.transform().setPosition(position);
  else character.transform().setLocalPosition(position);
}

void CharacterCarousel::placeOnLine(KitCharacter& character) {
  const Vec3 c = lineCenter();
  Vec3 p = linePosition(character);
  const float d = std::abs(p.x - c.x);
  const float half = characterSpace / 2;
  float scale = minScale;
  // Depth is set from the centre each time rather than added to, so repeated calls do not push a
  // character further and further forward.
  p.z = c.z;
  // With a spacing of 3, a character 0.75 from the centre has f = 0.5: scale 1.25 and 1 unit
  // forward by default. A spacing of 0 never enters here, so there is no division by zero.
  if (d < half) {
    const float f = 1 - d / half;
    scale = lerp(minScale, maxScale, f);
    p.z = c.z + lerp(0, moveForwardAmount, f);
  }
  setLinePosition(character, p);
  character.transform().setLocalScale(originalScale * scale);
}

void CharacterCarousel::placeAll() {
  if (scrollerStyle == ScrollerStyle::Circle) {
    for (int i = 0; i < static_cast<int>(run_.listCharacter.size()); ++i) placeOnCircle(i);
  } else {
    for (KitCharacter* c : run_.listCharacter) placeOnLine(*c);
  }
}

// Shifts x only; callers follow it with placeAll() to bring size and depth in line.
void CharacterCarousel::moveAlongLine(float dx) {
  for (KitCharacter* c : run_.listCharacter) setLinePosition(*c, linePosition(*c) + Vec3{dx, 0, 0});
}

KitCharacter* CharacterCarousel::nearestToCenter() const {
  if (scrollerStyle == ScrollerStyle::Circle) {
    const int n = static_cast<int>(run_.listCharacter.size());
    // Halves go to the even neighbour, as banker's rounding does.
    int k = static_cast<int>(std::nearbyint(run_.currentAngle / run_.characterAngleSpace));
    // Close to a full turn the rounding gives n, which is the first slot again: with 8 slots, an
    // angle of 6.1 is 7.77 spacings, rounded to 8.
    if (k > n - 1) k = 0;
    if (k < 0) k = n - 1;
    for (KitCharacter* c : run_.listCharacter)
      if (c->characterSequenceNumber == k) return c;
    return run_.listCharacter.front();
  }
  const float cx = lineCenter().x;
  KitCharacter* best = nullptr;
  float bestDistance = 0;
  for (KitCharacter* c : run_.listCharacter) {
    const float d = std::abs(linePosition(*c).x - cx);
    // On equal distances the earlier character in the list wins.
    if (!best || d < bestDistance) {
      best = c;
      bestDistance = d;
    }
  }
  return best;
}

// ---------------------------------------------------------------- frame

void CharacterCarousel::update() {
  if (!run_.built) return;
  const Input& input = world().input();
  const double now = Time::time();
  if (input.pointerDown()) {
    run_.startPos = input.pointerPosition();
    run_.startTime = now;
    run_.hasMoved = false;
  }
  if (input.pointerHeld()) {
    run_.endPos = input.pointerPosition();
    run_.endTime = now;
    // Travel is measured from the last point that counted as a swipe, so slow movement adds up:
    // two moves of 3 units pass the threshold of 5 on the second.
    const float dx = run_.startPos.x - run_.endPos.x;
    const float dy = run_.startPos.y - run_.endPos.y;
    const bool swiped = std::abs(dx) >= swipeThresholdX && (!copy_->limitsVerticalTravel || std::abs(dy) <= swipeThresholdY);
    if (swiped) {
      run_.hasMoved = true;
      // The flag drops with this call, so one drag starts the turn back once and not on every
      // frame.
      if (run_.isCurrentCharacterRotating) stopTurning(true);
      swipe(dx, run_.endTime - run_.startTime);
      run_.startPos = run_.endPos;
      run_.startTime = run_.endTime;
    }
  }
  // A tap without a swipe changes nothing. After a swipe the old character must be remembered
  // before the new one is chosen, as finishSnap() and the button refresh compare the two.
  if (input.pointerUp() && run_.hasMoved) {
    run_.hasMoved = false;
    run_.lastCurrentCharacter = run_.currentCharacter;
    run_.currentCharacter = nearestToCenter();
    startSnap();
  }
  refreshCoinsAndPrice();
  // Runs on every frame while the two differ, so a changed balance reaches the buttons; after a
  // swipe that ends on the same character they stay as they are.
  if (run_.currentCharacter != run_.lastCurrentCharacter) refreshButtons();
}

void CharacterCarousel::swipe(float dx, double elapsed) {
  // A new swipe takes over from a snap still gliding.
  if (run_.snapping) {
    stopSequence(run_.snap);
    run_.snapping = false;
  }
  // No time since the last point (a paused game): nothing to divide the travel by.
  if (elapsed <= 0) return;
  // dx is start minus end, so a finger moving right gives a negative dx and moves the characters
  // right, along with it.
  const float direction = dx >= 0 ? -1.0f : 1.0f;
  // For travel within a single frame the two times cancel out: 100 units in 0.02 s give 100 / 0.02
  // / 10 * 0.25 * 0.02 = 2.5 units of movement.
  const float vx =
      direction * static_cast<float>(std::abs(dx) / elapsed / 10.0) * scrollSpeedFactor * Time::deltaTime();
  if (scrollerStyle == ScrollerStyle::Circle) {
    // A movement of 5 equals one slot. The minus sign is needed because a smaller current angle
    // moves the characters to the right.
    run_.currentAngle = wrapOnce(run_.currentAngle + vx * run_.characterAngleSpace / -5.0f);
    placeAll();
  } else {
    moveAlongLine(vx);
    placeAll();
  }
}

// ---------------------------------------------------------------- snap

void CharacterCarousel::startSnap() {
  if (run_.snapping) stopSequence(run_.snap);
  // Set before the sequence starts: a snap with nothing left to travel reaches finishSnap()
  // without waiting, and a later assignment would mark it as still running.
  run_.snapping = true;
  onSnapStarted();
  if (scrollerStyle == ScrollerStyle::Circle) {
    // Rounds the same way as nearestToCenter(), so the target belongs to the character just
    // chosen. The result may be a full turn, which the snap treats like 0.
    const float k = std::nearbyint(run_.currentAngle / run_.characterAngleSpace);
    run_.snap = startSequence(snapOnCircle(run_.characterAngleSpace * k));
  } else {
    run_.snap = startSequence(snapOnLine());
  }
}

Sequence CharacterCarousel::snapOnLine() {
  const float s = lineCenter().x - linePosition(*run_.currentCharacter).x;
  // The speed is fitted to the distance, so any snap takes snapTime: 1.2 units in 0.3 s is 4 units
  // per second. Without a positive snapTime it takes one second.
  const float speed = snapTime > 0 ? std::abs(s) / snapTime : std::abs(s);
  const float sign = s < 0 ? -1.0f : 1.0f;
  float left = std::abs(s);
  while (left > 0) {
    // Capped at what is left, so the last step lands on the centre and brings the remainder to
    // exactly 0, which ends the loop.
    const float step = std::min(speed * Time::deltaTime(), left);
    moveAlongLine(sign * step);
    left -= step;
    placeAll();
    if (left > 0) co_await NextFrame{};
  }
  finishSnap();
}

Sequence CharacterCarousel::snapOnCircle(float target) {
  for (;;) {
    // Worked out anew each frame as the short way round, because the angle may wrap during the
    // glide: from 0.1 to a target of 2π it is -0.1, not nearly a full turn.
    const float remaining = shortestTurn(target - run_.currentAngle);
    // Each step covers a share of the remainder, which would only creep towards zero, so the glide
    // ends within 0.01 radians.
    if (std::abs(remaining) <= 0.01f) break;
    // The blend never passes the target: at a low frame rate or with few characters the step
    // factor would exceed one, and the angle would swing ever wider instead of settling.
    const float factor = snapTime > 0 ? Time::deltaTime() / snapTime * 10 * run_.characterAngleSpace : 1.0f;
    run_.currentAngle = wrapOnce(run_.currentAngle + remaining * std::min(factor, 1.0f));
    placeAll();
    co_await NextFrame{};
  }
  finishSnap();
}

void CharacterCarousel::finishSnap() {
  run_.snapping = false;
  // A swipe stops the turning, so it must also resume when the same character comes back to the
  // centre.
  if (run_.currentCharacter != run_.lastCurrentCharacter || !run_.isCurrentCharacterRotating) startTurning();
}

// ---------------------------------------------------------------- turning

void CharacterCarousel::startTurning() {
  if (!run_.currentCharacter) return;
  // Both an earlier turn and a turn back write this character's angles every frame and would fight
  // with the new sequence.
  stopSequence(run_.turn);
  stopTurnBack(run_.currentCharacter);
  run_.turn = startSequence(turn(run_.currentCharacter));
  run_.isCurrentCharacterRotating = static_cast<bool>(run_.turn);
}

void CharacterCarousel::stopTurning(bool turnBack) {
  stopSequence(run_.turn);
  run_.turn = {};
  run_.isCurrentCharacterRotating = false;
  if (turnBack && run_.currentCharacter) {
    stopTurnBack(run_.currentCharacter);
    // Kept in a list, since quick swipes can leave several characters turning back at once. A
    // finished entry stays until its character is stopped again or the screen is hidden or shown.
    run_.turnBacks.emplace_back(run_.currentCharacter, startSequence(turnBackToStart(run_.currentCharacter)));
  }
}

void CharacterCarousel::stopTurnBack(KitCharacter* character) {
  for (auto it = run_.turnBacks.begin(); it != run_.turnBacks.end();) {
    if (it->first == character) {
      stopSequence(it->second);
      // erase() already returns the next entry, so the iterator advances by itself only in the
      // other branch.
      it = run_.turnBacks.erase(it);
    } else {
      ++it;
    }
  }
}

// Has no end of its own and runs until its handle is stopped or the screen is hidden. At 30
// degrees per second a frame of 0.02 s adds 0.6 degrees.
Sequence CharacterCarousel::turn(KitCharacter* character) {
  for (;;) {
    Transform& t = character->transform();
    Vec3 e = t.localEulerAngles();
    e.y = normalizedDegrees(e.y + rotateSpeed * Time::deltaTime());
    t.setLocalEulerAngles(e);
    co_await NextFrame{};
  }
}

Sequence CharacterCarousel::turnBackToStart(KitCharacter* character) {
  Transform& t = character->transform();
  Vec3 from = t.localEulerAngles();
  from.y = normalizedDegrees(from.y);
  const Vec3 to = originalRotation;
  // Timed by the y angle alone: 90 degrees at 180 per second take half a second. A speed of zero
  // or less gives no duration, so the loop is skipped and the angle is set at once.
  const float duration = resetRotateSpeed > 0 ? std::abs(from.y - to.y) / resetRotateSpeed : 0;
  for (float elapsed = 0; elapsed < duration;) {
    elapsed += Time::deltaTime();
    t.setLocalEulerAngles(lerp(from, to, std::min(elapsed / duration, 1.0f)));
    if (elapsed < duration) co_await NextFrame{};
  }
  t.setLocalEulerAngles(to);
}

void CharacterCarousel::onEnable() {
  // Enabling can come before start() has built the characters.
  if (!run_.built) return;
  // Sequences ended when the screen was hidden: turning starts again, and a glide cut short ends.
  run_.turnBacks.clear();
  if (run_.snapping) {
    // Cleared first so that startSnap() does not try to stop the ended sequence. The snap hook
    // runs again, so a copy with a tick sound plays it once more.
    run_.snapping = false;
    startSnap();
  } else {
    startTurning();
  }
}

void CharacterCarousel::onDisable() {
  // The snapping flag is left alone on purpose: onEnable() reads it to know that a glide was cut
  // short.
  run_.isCurrentCharacterRotating = false;
  run_.turn = {};
  run_.turnBacks.clear();
}

// ---------------------------------------------------------------- buttons and texts

void CharacterCarousel::refreshCoinsAndPrice() {
  if (totalCoins) totalCoins->setText(std::to_string(coinBalance()));
  KitCharacter* current = run_.currentCharacter;
  // Depends on isFree only, so a character already bought still shows its price.
  const bool priced = current && !current->isFree;
  if (priceText) {
    if (priced) priceText->setText(std::to_string(current->price));
    priceText->gameObject().setActive(priced);
  }
  show(priceImg, priced);
}

void CharacterCarousel::refreshButtons() {
  KitCharacter* current = run_.currentCharacter;
  if (!current) return;
  if (current->IsUnlocked()) {
    show(unlockButton, false);
    show(lockButton, false);
    show(selectButon, true);
    return;
  }
  // Having exactly the price is enough.
  const bool affordable = coinBalance() >= current->price;
  show(selectButon, false);
  show(unlockButton, affordable);
  show(lockButton, !affordable);
}

void CharacterCarousel::UnlockCharacter() {
  KitCharacter* current = run_.currentCharacter;
  // A failed purchase leaves the buttons, the tint and the sound untouched.
  if (!current || !current->Unlock()) return;
  show(unlockButton, false);
  if (copy_->tintsLocked) current->tint(Color::white());
  // Without this trait only the unlock button goes away here, and the select button comes from
  // refreshButtons() in update().
  if (copy_->unlockShowsSelect) {
    show(lockButton, false);
    show(selectButon, true);
  }
  onUnlocked();
}

void CharacterCarousel::SelectCharacter() {
  // Stores the slot number, which build() later looks for, and not the position in listCharacter.
  if (KitCharacter* current = run_.currentCharacter) storeIndex(current->characterSequenceNumber);
}

void CharacterCarousel::onCloned(const CloneMap& map) {
  // A copied component still points at the original screen's camera and widgets; remapping leads
  // it to its own. run_ needs none of this, as its copy starts empty.
  characterScrollerCamera = map.remap(characterScrollerCamera);
  totalCoins = map.remap(totalCoins);
  priceText = map.remap(priceText);
  priceImg = map.remap(priceImg);
  selectButon = map.remap(selectButon);
  unlockButton = map.remap(unlockButton);
  lockButton = map.remap(lockButton);
}

// ---------------------------------------------------------------- the copies

namespace {
template <class List>
int storedIndexOf() {
  // Without a live list the choice is read straight from the preferences, under the key
  // storeIndexOf() writes in the same case.
  return List::Instance() ? List::Instance()->CurrentCharacterIndex() : appPrefs().getInt(kCurrentCharacterKey, 0);
}
template <class List>
void storeIndexOf(int index) {
  if (List* list = List::Instance()) {
    list->SetCurrentCharacterIndex(index);
    return;
  }
  appPrefs().setInt(kCurrentCharacterKey, index);
  PrefsStore::instance().flush();
}
}  // namespace

const std::vector<GameObject*>* CharacterScroller::characterTemplates() const {
  // Points into the live list, which keeps ownership; null without a list makes build() warn and
  // stop.
  return CharacterManage15::Instance() ? &CharacterManage15::Instance()->characters : nullptr;
}
int CharacterScroller::storedIndex() const { return storedIndexOf<CharacterManage15>(); }
void CharacterScroller::storeIndex(int index) { storeIndexOf<CharacterManage15>(index); }
int CharacterScroller::coinBalance() const { return CoinManage15::Balance(); }

const std::vector<GameObject*>* Character5Scroller5::characterTemplates() const {
  return CharacterManager5::Instance() ? &CharacterManager5::Instance()->characters : nullptr;
}
int Character5Scroller5::storedIndex() const { return storedIndexOf<CharacterManager5>(); }
void Character5Scroller5::storeIndex(int index) { storeIndexOf<CharacterManager5>(index); }
int Character5Scroller5::coinBalance() const { return CoinManager5::Balance(); }

void Character5Scroller5::onSnapStarted() {
  // With no sound manager alive the snap is simply silent.
  if (SoundManager5* sounds = SoundManager5::Instance()) sounds->PlaySound(sounds->tick);
}

void Character5Scroller5::onUnlocked() {
  // Reached only after a purchase has gone through.
  if (SoundManager5* sounds = SoundManager5::Instance()) sounds->PlaySound(sounds->unlock);
}

}  // namespace zv::tovik
