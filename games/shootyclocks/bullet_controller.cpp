#include "games/shootyclocks/bullet_controller.h"

#include <cmath>

#include "games/shootyclocks/game_manager.h"
#include "platform/render/render.h"

namespace zv::games::shootyclocks {

bool BulletController::outOfView(Vec2 v) { return v.y > 1.1f || v.y < 0.1f || v.x < -0.1f || v.x > 1.1f; }

void BulletController::update() {
  if (stop) return;
  GameManager* game = GameManager::Instance();
  const float speed = game ? game->bulletSpeed : 10;
  transform().translate(Vec3{movingDirection.x, movingDirection.y, 0} * (speed * Time::deltaTime()));
  Camera* camera = Camera::main(world());
  if (!camera || !game) return;
  const Vec3 v = camera->worldToViewportPoint(transform().position());
  if (outOfView({v.x, v.y})) game->bulletMissed(*this);
}

void BulletController::onTriggerEnter2D(Collider2D& other) {
  // Each wall sends the bullet back into the board, so a second touch of the same wall in the
  // next step cannot turn it out again.
  Vec2 d = movingDirection;
  const float len = std::sqrt(d.x * d.x + d.y * d.y);
  if (len > 1e-6f) d = d * (1 / len);
  const GameObject& o = other.gameObject();
  if (o.compareTag("RightWall")) d.x = -std::abs(d.x);
  else if (o.compareTag("LeftWall")) d.x = std::abs(d.x);
  else if (o.compareTag("TopWall")) d.y = -std::abs(d.y);
  else if (o.compareTag("BottomWall")) d.y = std::abs(d.y);
  else return;
  movingDirection = d;
}

}  // namespace zv::games::shootyclocks
