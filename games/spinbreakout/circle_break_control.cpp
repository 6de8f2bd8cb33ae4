/*
 * Turns the ring each frame and reads a press as either the launch or a reversal. Two
 * subscriptions, held while the component is enabled, arm the launch when play begins and shut off
 * presses when the ball dies. The flags canShootPlayer, isShoot and canClick carry the state
 * between these handlers and update().
 */
#include "games/spinbreakout/circle_break_control.h"

#include "games/spinbreakout/game_manage15.h"
#include "games/spinbreakout/player_controlle15.h"
#include "platform/engine/engine.h"
#include "platform/physics/physics.h"

namespace zv::games::spinbreakout {

void CircleBreakControl::awake() {
  if (player && brickBreakout) player->transform().setParent(brickBreakout, true);
  playerIsAlive = player != nullptr;
  isShoot = false;
}

void CircleBreakControl::onEnable() {
  state_ = GameManage15::GameStateChanged.scoped([this](GameStat15 now, GameStat15) {
    // The isShoot test keeps a return to Playing, as after a pause, from arming a second launch.
    if (now == GameStat15::Playing && !isShoot) canShootPlayer = true;
  });
  died_ = PlayerControlle15::PlayerDied.scoped([this] {
    playerIsAlive = false;
    canClick = false;
    canShootPlayer = false;
    // Drops the pointer so that later frames don't touch the dead ball.
    player = nullptr;
  });
}

void CircleBreakControl::onDisable() {
  state_.reset();
  died_.reset();
}

void CircleBreakControl::start() {
  // Covers a game that was already Playing before the subscription could report the change.
  if (GameManage15* game = GameManage15::Instance(); game && game->GameState() == GameStat15::Playing && !isShoot)
    canShootPlayer = true;
}

void CircleBreakControl::turn(float seconds) {
  // At 120 degrees per second and a frame of 1/60 s, this is a step of 2 degrees.
  alphaAngel += (turnDirection == TurnAround::Clockwise ? 1.0f : -1.0f) * angularSpeed * seconds;
  if (brickBreakout) brickBreakout->setLocalEulerAngles({0, 0, alphaAngel});
}

// A press of the finger or the left button; one on a control (pause) is the control's.
bool CircleBreakControl::pressedThisFrame() const {
  const Input& input = world().input();
  return input.pointerDown() && !input.isPointerOverUI();
}

void CircleBreakControl::update() {
  // Comes before the checks so that the ring goes on turning after the ball's death.
  turn(Time::deltaTime());
  if (!playerIsAlive || !player) return;
  if (!pressedThisFrame()) return;
  if (canShootPlayer) {
    ShootPlayer();
  } else if (isShoot && canClick) {
    FlipDirection();
    // The frame has already turned 2 degrees the old way; this second turn takes them back, so the
    // frame ends at the angle it began with.
    turn(Time::deltaTime());
  }
}

void CircleBreakControl::ShootPlayer() {
  if (!player) return;
  canShootPlayer = false;
  canClick = true;
  isShoot = true;
  player->canMove = true;
  Transform& ball = player->transform();
  ball.setParent(nullptr, true);
  // Measured from the ring's centre to the ball and not normalised here, so its length is the
  // ball's distance from the centre.
  const Vec3 out = ball.position() - transform().position();
  player->moveDirection = {out.x, out.y, 0};
  // Comes last, when the ball is off the ring and has its direction.
  if (auto* body = player->gameObject().getComponent<Rigidbody2D>()) body->setSimulated(true);
}

}  // namespace zv::games::spinbreakout
