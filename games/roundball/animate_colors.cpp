/*
 * Moves a target along a colour list by elapsed time and blends the shown colour towards it,
 * writing to whichever of graphic and sprite is set.
 */
#include "games/roundball/animate_colors.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/render/render.h"
#include "platform/ui/ui.h"

namespace zv::games::roundball {

void AnimateColors::onCloned(const CloneMap& map) {
  graphic = map.remap(graphic);
  sprite = map.remap(sprite);
}

Color AnimateColors::current() const {
  if (graphic) return graphic->color;
  if (sprite) return sprite->color();
  return Color::white();
}

void AnimateColors::setColor(const Color& c) {
  if (graphic) graphic->color = c;
  if (sprite) sprite->setColor(c);
}

void AnimateColors::update() {
  if (colorList.empty()) return;
  const int count = static_cast<int>(colorList.size());
  sinceChange_ += Time::deltaTime();
  // A long frame can pass several colours: at 1.5 s each, 3.2 s moves two on and keeps 0.2 s.
  // Without the changeTime > 0 test, zero would loop for ever.
  while (changeTime > 0 && sinceChange_ >= changeTime) {
    sinceChange_ -= changeTime;
    if (colorIndex + 1 < count) ++colorIndex;
    else if (isLooping) colorIndex = 0;
  }
  if (colorIndex >= count) colorIndex = count - 1;
  const Color& target = colorList[static_cast<std::size_t>(colorIndex)];
  if (isPaused) setColor(target);
  else setColor(Color::lerp(current(), target, std::min(changeSpeed * Time::deltaTime(), 1.0f)));
}

}  // namespace zv::games::roundball
