/*
 * Walks a shuffled palette by blending neighbouring entries, and drives the sky from the same
 * walk. BlockColor moves the shared time and indices on and sets the sky's target colours; update
 * then eases the shown colours towards those targets and hands them to the material and the screen
 * background. Reset has to come before a new tower's first colour is read, so that the walk starts
 * at entry 0.
 */
#include "games/stack/color_controller.h"

#include "platform/engine/engine.h"
#include "platform/render/render.h"

namespace zv::games::stack {

void ColorController::awake() { colors = colorPalette; }

void ColorController::Shuffle() {
  // Every entry moves: j is drawn below i, never i itself.
  for (int i = int(colors.size()) - 1; i >= 1; --i) {
    const int j = Random::range(0, i);
    std::swap(colors[std::size_t(i)], colors[std::size_t(j)]);
  }
}

void ColorController::Reset() {
  Shuffle();
  blockIndexFrom = 0;
  blockIndexTo = 1;
  bgIndexFrom = 0;
  bgIndexTo = 1;
  // One step below zero, so the first BlockColor call lands on 0 and returns entry 0 unblended.
  time = -delta;
  if (colors.empty()) return;
  bgTopColor = topBGTo = colors[0].TopColor;
  bgBottomColor = bottomBGTo = colors[0].BottomColor;
}

Color ColorController::BlockColor() {
  const int count = int(colors.size());
  if (count == 0) return Color::white();
  time += delta;
  if (time > 1) {
    time = 0;
    // The entry just reached becomes the start of the next blend; with 3 entries, the pair 1, 2 is
    // followed by 2, 0.
    blockIndexFrom = (blockIndexFrom + 1) % count;
    blockIndexTo = (blockIndexFrom + 1) % count;
    bgIndexFrom = (bgIndexFrom + 1) % count;
    bgIndexTo = (bgIndexFrom + 1) % count;
  }
  const auto at = [&](int i) -> const ColorBP& { return colors[std::size_t(i % count)]; };
  topBGTo = Color::lerp(at(bgIndexFrom).TopColor, at(bgIndexTo).TopColor, time);
  bottomBGTo = Color::lerp(at(bgIndexFrom).BottomColor, at(bgIndexTo).BottomColor, time);
  return Color::lerp(at(blockIndexFrom).blockColor, at(blockIndexTo).blockColor, time);
}

void ColorController::update() {
  const float t = Time::deltaTime() * bgTransitionSpeed;
  bgTopColor = Color::lerp(bgTopColor, topBGTo, t);
  bgBottomColor = Color::lerp(bgBottomColor, bottomBGTo, t);
  if (backgroundMat) {
    backgroundMat->setColor("_TopColor", bgTopColor);
    backgroundMat->setColor("_BottomColor", bgBottomColor);
  }
  paintBackground();
}

// The screen's background is where the gradient shows, behind every camera that clears to it.
void ColorController::paintBackground() {
  if (auto* render = RenderSystem::of(world())) {
    render->background().top = bgTopColor;
    render->background().bottom = bgBottomColor;
    painted_ = true;
  }
}

void ColorController::onDestroy() {
  // The background is put back to its default only if this component has painted it.
  if (!painted_) return;
  if (auto* render = RenderSystem::of(world())) render->background() = ScreenBackground{};
}

}  // namespace zv::games::stack
