/*
 * Freezes the game's time and withholds its input while an advert covers it.
 */
#include "app/ads/game_cover.h"

#include "platform/engine/engine.h"

namespace zv::app {

void GameCover::cover() {
  // A second cover would save the scale 0 set here, and uncover would then leave the game frozen.
  if (covered_) return;
  covered_ = true;
  savedTimeScale_ = Time::timeScale();
  Time::setTimeScale(0);
}

void GameCover::uncover() {
  if (!covered_) return;
  covered_ = false;
  Time::setTimeScale(savedTimeScale_);
}

void GameInputGate::earlyUpdate(World& world) {
  if (cover && cover->covered()) world.input().withholdThisFrame();
}

GameInputGate& gameInputGate(World& world) {
  if (auto* gate = world.system<GameInputGate>()) return *gate;
  return world.addSystem<GameInputGate>();
}

}  // namespace zv::app
