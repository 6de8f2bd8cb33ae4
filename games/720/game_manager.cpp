/*
 * Runs one game from layout to game over. start() makes the ball and queues the layout sequence;
 * update() turns a press into a launch and ends the run once the ball is out of view. The ball
 * calls back through PlayerLanded() and CoinPicked(), and recycled obstacles call
 * CreateObstacle(). inAir blocks a second launch in flight: a launch sets it, a landing or a new
 * ball clears it. Obstacles form a chain, placed from lastObstacle's x or, once that object is
 * gone, from lastObstacleX_.
 */
#include "games/720/game_manager.h"

#include <string>

#include "games/720/audio_manager.h"
#include "games/720/camera_follow.h"
#include "games/720/launch_rule.h"
#include "games/720/obstacle.h"
#include "games/720/player.h"
#include "games/720/pointer_filter.h"
#include "games/720/run_feedback.h"
#include "games/720/score_manager.h"
#include "games/720/ui_manager.h"
#include "platform/engine/engine.h"
#include "platform/render/render.h"

namespace zv::games::run720 {
namespace {

// Takes a pointer to member so the clip is read only once an instance is found; with no audio
// manager the call does nothing.
void effect(audio::ClipPtr AudioManager9::*clip) {
  if (auto* a = AudioManager9::instance()) a->PlaySound(a->*clip);
}

// The list must not be empty, since there is no valid index then; the callers check first.
template <class T>
const T& pick(const std::vector<T>& items) {
  return items[static_cast<std::size_t>(Random::range(0, static_cast<int>(items.size())))];
}

}  // namespace

void GameManager9::start() {
  world().setSceneGravity2D({0, 0});
  Time::setTargetFrameRate(60);
  // One physics step per frame while the game runs: the ball then moves the same distance every
  // frame instead of stopping for a frame now and then. The app's step comes back on leaving.
  previousFixedStep_ = Time::state().fixedDeltaTime;
  Time::state().fixedDeltaTime = 1.0f / 60.0f;
  CreatePlayer();
  StartNewGame(0);
}

void GameManager9::onDestroy() {
  // The saved step is 0 until start() has run, so a component destroyed before that leaves the
  // step alone.
  if (previousFixedStep_ > 0) Time::state().fixedDeltaTime = previousFixedStep_;
}

CameraFollowTarget* GameManager9::follower() const {
  return camera ? camera->gameObject().getComponent<CameraFollowTarget>() : nullptr;
}

// Clears what points at the ball along with it: the camera's target, and lastObstacle, which is
// the ball itself until the first obstacle is made.
void GameManager9::removePlayer() {
  if (!player) return;
  world().destroy(&player->gameObject());
  if (lastObstacle == &player->gameObject()) lastObstacle = nullptr;
  player = nullptr;
  if (auto* f = follower()) f->target = nullptr;
}

void GameManager9::CreatePlayer() {
  removePlayer();
  inAir = false;
  if (camera) camera->transform().setPosition(kCameraStart);
  if (!ballTemplate) return;
  GameObject* ball = world().instantiate(*ballTemplate, Vec3{kBallStart, 0}, {});
  player = ball->getComponent<Player>();
  if (!player) return;
  if (!obstacleColors.empty()) player->SetColor(pick(obstacleColors));
  player->Init(this, playerSpeed);
  if (auto* f = follower()) f->target = &ball->transform();
}

void GameManager9::StartNewGame(float delay) {
  // Two new games must never lay out two sets.
  if (newGame_) stopSequence(newGame_);
  newGame_ = startSequence(newGame(delay));
}

Sequence GameManager9::newGame(float delay) {
  co_await WaitSeconds{0.1f};
  RemoveAllObstacles();
  co_await WaitSeconds{delay};
  // The ball is the chain's first link. From x = -2 with gaps of 3 to 5, the first obstacle lies
  // between x = 1 and x = 3. The position is read after the waits, so a ball launched meanwhile
  // shifts the layout with it.
  lastObstacle = player ? &player->gameObject() : nullptr;
  lastObstacleX_ = player ? player->transform().position().x : kBallStart.x;
  for (int i = 0; i < kObstaclesAhead; ++i) CreateObstacle();
}

// The tag is looked for on the turning part, but its whole template object has to go; a tagged
// object without that part is removed by itself.
void GameManager9::RemoveAllObstacles() {
  for (GameObject* o : world().findAllWithTag("Obstacle")) {
    auto* part = o->getComponent<Obstacle>();
    world().destroy(part ? &part->templateObject() : o);
  }
  // They go at the end of the frame: a new layout must not start from one of them.
  if (!player || lastObstacle != &player->gameObject()) lastObstacle = nullptr;
  newObstacle = nullptr;
}

void GameManager9::CreateObstacle() {
  if (obstacles.empty()) return;
  const GameObject& original = *pick(obstacles);
  // Reads the x afresh, as the last link may be a ball that has moved. If it is gone, the stored x
  // keeps the spacing going.
  if (lastObstacle && !lastObstacle->isDestroyed()) lastObstacleX_ = lastObstacle->transform().position().x;
  const float x = lastObstacleX_ + Random::range(minXPositionBetweenObstacles, maxXPositionBetweenObstacles);
  const float y = Random::range(minYObstaclePosition, maxYObstaclePosition);
  GameObject* made = world().instantiate(original, Vec3{x, y, 0}, {}, obstacleParent);
  const int id = nextObstacleId_++;
  made->setName(original.name() + " " + std::to_string(id));
  if (made->transform().childCount() > 0) {
    if (auto* part = made->transform().child(0)->gameObject().getComponent<Obstacle>()) {
      const Color color = obstacleColors.empty() ? Color::white() : pick(obstacleColors);
      const float speed = Random::range(minObstacleRotation, maxObstacleRotation);
      // The draw is 0 or 1, so both directions are equally likely: a speed of 60 becomes -60 or
      // 60.
      const float sign = Random::range(0, 2) == 0 ? -1.0f : 1.0f;
      part->gameManager = this;
      part->id = id;
      // Without a camera the obstacle still turns but is not recycled, so no replacement follows
      // it.
      part->Init(camera ? &camera->transform() : nullptr, color, sign * speed);
    }
  }
  newObstacle = made;
  lastObstacle = made;
  lastObstacleX_ = x;
}

// A press that worked a button or was already taken by the UI must not launch the ball as well.
bool GameManager9::pressIsGameTap() const {
  if (!uiManager || uiManager->state() != GameState9::PLAYING) return false;
  if (!world().input().pointerDown() || uiManager->pressTakenThisFrame()) return false;
  return !pointerIsOnButton(world());
}

void GameManager9::update() {
  if (!player) return;
  if (!inAir && pressIsGameTap()) {
    const Vec3 at = player->transform().position();
    const Player::LaunchKind kind = player->Launch();
    inAir = true;
    if (kind == Player::LaunchKind::Perfect) {
      effect(&AudioManager9::perfectShoot);
      if (scoreManager) scoreManager->UpdateScore(kPerfectLaunchPoints);
      if (feedback) feedback->Perfect(at);
    }
  }
  // This check stays last: GameOver() removes the ball, so player is null after it.
  if (uiManager && uiManager->state() == GameState9::PLAYING && player->hasLeftView()) GameOver();
}

void GameManager9::PlayerLanded(Player& ball, Obstacle& obstacle) {
  inAir = false;
  effect(&AudioManager9::obstacleHit);
  ball.SetColor(obstacle.obstacleColor);
  if (scoreManager) scoreManager->UpdateScore(kLandingPoints);
  if (feedback) feedback->Landed(ball.transform().position(), obstacle.obstacleColor);
}

// The coin is destroyed last, because the feedback still needs its position.
void GameManager9::CoinPicked(GameObject& coin) {
  if (scoreManager) scoreManager->UpdateScore(kCoinPoints);
  effect(&AudioManager9::coinPick);
  if (feedback) feedback->Coin(coin.transform().position());
  world().destroy(&coin);
}

void GameManager9::GameOver() {
  if (!uiManager || uiManager->state() != GameState9::PLAYING) return;
  effect(&AudioManager9::gameOver);
  uiManager->ShowGameOver();
  if (scoreManager) scoreManager->GameOverScores();
  if (scoreManager && scoreManager->newBest) effect(&AudioManager9::newBest);
  removePlayer();
}

// A restart from pause puts the time scale back to 1 before the new ball and layout sequence
// start. The old obstacles stay for the sequence's first 0.1 s.
void GameManager9::RestartGame() {
  if (uiManager && uiManager->state() == GameState9::PAUSED) Time::setTimeScale(1);
  if (camera) camera->transform().setPosition(kCameraStart);
  CreatePlayer();
  StartNewGame(0);
  inAir = false;
  if (uiManager) uiManager->ShowPlayScreen();
  if (scoreManager) scoreManager->SetScore(0);
  // A run plays to the play music, whichever screen it was restarted from.
  if (auto* a = AudioManager9::instance()) a->PlayMusic(a->gameMusic);
}

}  // namespace zv::games::run720
