// 720's game manager: makes the ball and the obstacles, turns presses into launches, scores
// landings, coins and perfect launches, and ends the run when the ball leaves the view.
//
// The obstacles lie to the right of the ball, each 3 to 5 units further than the last at a random
// height, 7 of them: each one that the camera leaves behind is replaced at the far end.
#pragma once

#include <vector>

#include "platform/engine/engine.h"

namespace zv {
class Camera;
}

namespace zv::games::run720 {

class CameraFollowTarget;
class RunFeedback;
class Obstacle;
class Player;
class ScoreManager9;
class UIManager9;

inline constexpr int kObstaclesAhead = 7;
inline constexpr Vec2 kBallStart{-2, 0};
inline constexpr Vec3 kCameraStart{0, 0, -10};

class GameManager9 : public Component {
 public:
  float minXPositionBetweenObstacles = 3;
  float maxXPositionBetweenObstacles = 5;
  float minYObstaclePosition = -4;
  float maxYObstaclePosition = 4;
  float minObstacleRotation = 1;  // degrees per second
  float maxObstacleRotation = 4;
  float playerSpeed = 2.5f;

  // Scene data. Each obstacle template's first child carries the Obstacle part.
  std::vector<GameObject*> obstacles;
  std::vector<Color> obstacleColors;
  GameObject* ballTemplate = nullptr;
  Camera* camera = nullptr;
  UIManager9* uiManager = nullptr;
  ScoreManager9* scoreManager = nullptr;
  // Where the made obstacles go in the hierarchy (null: the scene root).
  Transform* obstacleParent = nullptr;
  // Bursts and pop-ups for landings, coins and perfect launches (optional).
  RunFeedback* feedback = nullptr;

  Player* player = nullptr;
  GameObject* lastObstacle = nullptr;
  GameObject* newObstacle = nullptr;
  bool inAir = false;

  // --- scene controls ---
  void RestartGame();

  // --- the run ---
  void CreatePlayer();
  // After 0.1 s removes every obstacle, waits `delay` seconds and lays out a fresh set ahead of
  // the ball. A new call replaces one still waiting.
  void StartNewGame(float delay);
  void CreateObstacle();
  void RemoveAllObstacles();
  void GameOver();

  // --- told by the ball ---
  void PlayerLanded(Player& ball, Obstacle& obstacle);
  void CoinPicked(GameObject& coin);

  void start() override;
  void update() override;
  void onDestroy() override;

 private:
  Sequence newGame(float delay);
  bool pressIsGameTap() const;
  void removePlayer();
  CameraFollowTarget* follower() const;

  SequenceHandle newGame_;
  int nextObstacleId_ = 0;
  float lastObstacleX_ = kBallStart.x;  // where lastObstacle was, should it be gone
  float previousFixedStep_ = 0;
};

}  // namespace zv::games::run720
