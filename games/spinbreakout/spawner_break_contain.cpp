/*
 * Keeps one container at each end of the field by polling the spawn points every frame. The game
 * state only raises canSpawner; update then counts children, and spawnAt copies a template, places
 * it and starts slideLocal on the copy's own component.
 */
#include "games/spinbreakout/spawner_break_contain.h"

#include <algorithm>

#include "games/spinbreakout/break_contain_manager.h"
#include "games/spinbreakout/breakable_tile.h"
#include "games/spinbreakout/game_manage15.h"
#include "platform/engine/engine.h"

namespace zv::games::spinbreakout {

Sequence slideLocal(Transform& moved, Vec3 from, Vec3 to, float seconds, Ease curve) {
  float elapsed = 0;
  while (true) {
    // A duration of zero or less goes straight to the end. Otherwise the clamp makes the last step
    // land exactly on it: with 1 s and frames of 0.4 s, elapsed reaches 1.2 and t stays 1.
    const float t = seconds > 0 ? std::clamp(elapsed / seconds, 0.0f, 1.0f) : 1.0f;
    moved.setLocalPosition(lerp(from, to, ease(curve, t)));
    if (elapsed > seconds) break;
    co_await NextFrame{};
    elapsed += Time::deltaTime();
  }
}

void SpawnerBreakContain::onEnable() {
  state_ = GameManage15::GameStateChanged.scoped([this](GameStat15 now, GameStat15) {
    if (now == GameStat15::Playing) canSpawner = true;
  });
  // Catches a game already in play, whose state change came before this subscription.
  if (GameManage15* game = GameManage15::Instance(); game && game->GameState() == GameStat15::Playing) canSpawner = true;
}

void SpawnerBreakContain::onDisable() { state_.reset(); }

void SpawnerBreakContain::update() {
  if (!canSpawner) return;
  // The end point is itself a child, so a count of 1 means no container and 2 means one is
  // present.
  if (topSpawnerStart && topSpawnerEnd && topSpawnerStart->childCount() <= 1) spawnAt(*topSpawnerStart, *topSpawnerEnd, false);
  if (botSpawnerStart && botSpawnerEnd && botSpawnerStart->childCount() <= 1) spawnAt(*botSpawnerStart, *botSpawnerEnd, true);
}

void SpawnerBreakContain::spawnAt(Transform& start, const Transform& end, bool mirrored) {
  GameObject* t = containers ? containers->NextTemplate() : nullptr;
  if (!t) return;
  GameObject* c = world().instantiate(*t, &start);
  if (!c) return;
  c->transform().setLocalPosition({0, 0, 0});
  if (mirrored) {
    c->transform().setLocalEulerAngles({0, 0, 180});
    // Each child turns another 180 degrees, 360 in all, so its number reads upright while its
    // place stays turned: a tile at (1.1, 0.66) shows at (-1.1, -0.66).
    for (Transform* child : c->transform().children()) child->setLocalEulerAngles({0, 0, 180});
  }
  c->setActive(true);
  auto* holder = c->getComponent<BreakTileContain>();
  if (!holder) holder = c->addComponent<BreakTileContain>();
  holder->startSequence(slideLocal(c->transform(), {0, 0, 0}, end.localPosition(), lerpDurationTime, easeType));
}

}  // namespace zv::games::spinbreakout
