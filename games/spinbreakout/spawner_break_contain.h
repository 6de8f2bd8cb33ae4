// Sends the containers in while the game is on: whenever the top (or bottom) spawn point holds no
// container, the next template is made there and slides to its end point on the easing curve.
// The bottom one is turned half round, so its layout is the top one's mirror while the numbers
// on its tiles stay upright.
#pragma once

#include "platform/anim/anim.h"
#include "platform/engine/engine.h"

namespace zv::games::spinbreakout {

class BreakContainManager;

class SpawnerBreakContain : public Component {
 public:
  // Each end point is a child of its start point: the start holds it and its container.
  Transform* topSpawnerStart = nullptr;
  Transform* topSpawnerEnd = nullptr;
  Transform* botSpawnerStart = nullptr;
  Transform* botSpawnerEnd = nullptr;
  Ease easeType = Ease::OutCubic;
  float lerpDurationTime = 1;
  bool canSpawner = false;
  BreakContainManager* containers = nullptr;

  void update() override;
  void onEnable() override;
  void onDisable() override;

 private:
  void spawnAt(Transform& start, const Transform& end, bool mirrored);

  Subscription state_;
};

// Slides `moved` (local position) from `from` to `to` over `seconds` on `curve`; it ends after the
// frame in which the time passes the duration.
Sequence slideLocal(Transform& moved, Vec3 from, Vec3 to, float seconds, Ease curve);

}  // namespace zv::games::spinbreakout
