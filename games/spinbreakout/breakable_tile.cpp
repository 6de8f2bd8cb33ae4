/*
 * Runs the life of a numbered tile, from drawing its number to its burst, and that of the
 * container around it. A tile takes its number in start(), loses hits through Lower(), and when it
 * breaks it asks for its own removal and reports to its container. The container counts its tiles
 * at its own start and removes itself when the count runs out. The colours come from one shared
 * manager that outlives scene loads.
 */
#include "games/spinbreakout/breakable_tile.h"

#include <algorithm>
#include <string>

#include "games/kit/follow_camera.h"
#include "games/spinbreakout/player_controlle15.h"
#include "platform/engine/engine.h"
#include "platform/render/render.h"

namespace zv::games::spinbreakout {

// --- colours ---

void BreakTileColorManager::awake() {
  // The base has to run first, as it settles which instance is the duplicate; a duplicate is not
  // kept over scene loads.
  Singleton::awake();
  if (isDuplicate()) return;
  world().dontDestroyOnLoad(&gameObject());
}

Color BreakTileColorManager::colorFor(int number) const {
  if (tileColorList.empty()) return Color::white();
  // With five colours, number 1 takes entry 0 and number 9 takes entry 4. The empty check above
  // keeps the upper bound from becoming -1.
  return tileColorList[std::size_t(std::clamp(number - 1, 0, colorCount() - 1))];
}

// --- tiles ---

int startingNumber(bool isRandomNumber, int setNumberByHand, int maxRangeNumber, int colorCount) {
  if (isRandomNumber && maxRangeNumber <= 1) return 1;
  // The upper end of the draw is exclusive, hence the + 1. With a range of 8 and six colours, a
  // drawn 7 is capped to 5 on the next line.
  const int number = isRandomNumber ? Random::range(1, maxRangeNumber + 1) : std::max(setNumberByHand, 1);
  return std::max(1, std::min(number, colorCount - 1));
}

// Leaves out broken_, so a copy starts unbroken whatever the state of its source. A new field has
// to be added here to be copied.
BreakableTile::BreakableTile(const BreakableTile& other)
    : Component(other),
      isRandomNumber(other.isRandomNumber),
      setNumberByHand(other.setNumberByHand),
      maxRangeNumber(other.maxRangeNumber),
      numberToBreak(other.numberToBreak),
      sprite(other.sprite),
      numberText(other.numberText),
      burstTemplate(other.burstTemplate) {}

void BreakableTile::onCloned(const CloneMap& map) {
  // After copying, both pointers still name the source's parts; without the remap the copy would
  // redraw the original tile. burstTemplate stays as it is because the copies share it.
  sprite = map.remap(sprite);
  numberText = map.remap(numberText);
}

void BreakableTile::start() {
  const BreakTileColorManager* colours = BreakTileColorManager::instance();
  // Without a colour manager the count of 2 caps the number at 1.
  numberToBreak = startingNumber(isRandomNumber, setNumberByHand, maxRangeNumber, colours ? colours->colorCount() : 2);
  show();
}

void BreakableTile::show() {
  if (numberText) numberText->setText(std::to_string(numberToBreak));
  if (const BreakTileColorManager* colours = BreakTileColorManager::instance(); colours && sprite)
    sprite->setColor(colours->colorFor(numberToBreak));
}

void BreakableTile::Lower(int damage) {
  // A broken tile can still be hit before its removal takes effect; a second break would count it
  // twice in the container.
  if (broken_) return;
  numberToBreak -= damage;
  if (numberToBreak > 0) {
    show();
    return;
  }
  breakApart();
}

void BreakableTile::breakApart() {
  broken_ = true;
  if (burstTemplate) {
    if (GameObject* burst = world().instantiate(*burstTemplate)) {
      const Vec3 at = transform().position();
      burst->transform().setPosition({at.x, at.y, -0.1f});
      // Place and colour are set before the burst is activated.
      if (auto* particles = burst->getComponent<ParticleSystem>(); particles && sprite) particles->startColor = sprite->color();
      burst->setActive(true);
      world().destroy(burst, 1);
    }
  }
  // A shake already running is left alone, so several tiles breaking together give one shake.
  if (auto* camera = world().findObjectOfType<tovik::CameraControlle15>(); camera && !camera->isShaking()) {
    camera->shakeAmount = PlayerControlle15::kHitShake;
    camera->ShakeCamera();
  }
  BreakTileContain* container = gameObject().getComponentInParent<BreakTileContain>();
  world().destroy(&gameObject());
  if (container) container->TileBroken();
}

// --- containers ---

void BreakTileContain::start() {
  numberOfTileChild = 0;
  // Counts direct children only; a tile nested deeper would not hold the container open.
  for (Transform* child : transform().children())
    if (child->gameObject().getComponent<BreakableTile>()) ++numberOfTileChild;
}

void BreakTileContain::TileBroken() {
  if (--numberOfTileChild <= 0) world().destroy(&gameObject());
}

// --- deflectors ---

void SelfDestroy::onEnable() { startSequence(removeAfter(timeDes)); }

Sequence SelfDestroy::removeAfter(float seconds) {
  co_await WaitSeconds{seconds};
  world().destroy(&gameObject());
}

}  // namespace zv::games::spinbreakout
