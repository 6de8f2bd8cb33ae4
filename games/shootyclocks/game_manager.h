// The play of one board: building it (Endless from random clocks at the spawn points, Quest from
// the level file), the shoot button, hits with their events, misses, the end of a run, and the
// retry board saved at a miss. The same logic runs in the level editor, where nothing is scored,
// saved or sounded.
#pragma once

#include <string>
#include <vector>

#include "games/kit/kit_copy.h"
#include "games/shootyclocks/clock_data.h"
#include "games/shootyclocks/effects.h"
#include "platform/engine/engine.h"

namespace zv::games::shootyclocks {

class BulletController;
class ClockController;

class GameManager : public Component {
 public:
  // Tuning (the scene may set other values).
  float bulletSpeed = 10;
  float bigBulletScaleUp = 3;
  int bigBulletTime = 5;
  int maxClockNumber = 15;
  float minRotatingSpeed = 50;
  float maxRotatingSpeed = 300;
  float minClockScale = 0.4f;
  float maxClockScale = 0.7f;
  float showWallsTime = 10;
  float clockScaleUpTime = 0.3f;
  float clockScaleDownTime = 0.3f;
  float clockScaleBounceTime = 0.1f;
  float unNormalClockFrequency = 0.5f;
  float bigBulletClockFrequency = 0.5f;
  float fillGridClockFrequency = 0.5f;
  float speedUpClockFrequency = 0.5f;
  float speedDownClockFrequency = 0.5f;
  float wallClockFrequency = 0.5f;

  // Run state.
  bool gameOver = false;
  bool passLevel = false;
  bool stopCheck = false;
  bool allowShooting = false;
  bool isBigBulletClock = false;
  int bigBulletTimeTemp = 0;
  float getStarTime = 0;
  Color color = Color::hex("#4CC9F0");
  std::vector<Vec2> listClockPosition;
  ClockData lastShootingClock;
  std::vector<ClockData> listClocksData;
  bool completedWithStar = false;
  // The level number asked for is not in the level file (Quest only).
  bool levelMissing = false;

  inline static const std::vector<std::string> passLevelWithStarTexts{
      "Fantastic!!!", "Incredible!!!", "Impressive!!", "Excellent!!!", "Perfect!!!", "Beautiful!!!"};
  inline static const std::vector<std::string> passLevelTexts{"Well Done!!!", "Good Job!!!", "Nice!!!", "Alright!!!",
                                                              "Not Bad!!!"};
  inline static const std::vector<std::string> gameOverTexts{"Keep Trying!!!", "Ouch!!!", "Errr!!!", "Be Careful!!!",
                                                             "No!!!"};
  std::vector<Color> colors;

  // Scene content.
  GameEnvironment environment = GameEnvironment::PLAY;
  GameObject* clockTemplate = nullptr;
  GameObject* bulletTemplate = nullptr;
  GameObject* walls = nullptr;
  GameObject* board = nullptr;  // parent of the clocks
  BoardEffects effects;

  // (new state, old state); starts with one empty handler.
  static inline tovik::PrimedEvent<GameState, GameState> GameStateChanged;

  static GameManager* Instance() { return instance_; }
  GameState State() const { return state_; }
  void setState(GameState next);

  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;

  void HandleShootButton();
  // The walls of a WALL hit, up for showWallsTime seconds (each hit runs its own timer).
  void ShowWalls();
  bool IsShooting() const;

  // Clocks on the board, in creation order.
  const std::vector<ClockController*>& clocks() const { return clocks_; }
  ClockController* shootingClock() const;
  ClockController* createClock(const ClockData& d, bool grow);
  void createRandomClock(Vec2 at);
  // A clock of the type at the position, with random scale, direction and speed.
  ClockData randomClock(Vec2 at, ClockType type) const;
  ClockType randomClockType() const;
  void removeClock(ClockController& clock);
  void clearBoard();
  void rebuildBoard(const std::vector<ClockData>& clocks);
  std::vector<Vec2> spawnPoints() const;

  // Reported by the clocks and the bullet.
  void addClock(ClockController& clock);
  void forgetClock(ClockController& clock);
  void bulletTouchedClock(ClockController& clock, BulletController& bullet);
  void bulletMissed(BulletController& bullet);

  // Draws an index among all entries but the last (the last entry of each list is never used).
  static int pickButLast(std::size_t count);

 private:
  void buildEndless();
  void buildQuest();
  void recordShooter(ClockController& clock);
  void applyEvent(ClockController& hit);
  void levelCompleted(ClockController& last);
  void fillGrid();
  void showGameOverEffect();
  Sequence afterSeconds(float seconds, std::function<void()> action);
  Sequence recordShooterLater(ClockController* clock, float seconds);

  static inline GameManager* instance_ = nullptr;
  std::vector<ClockController*> clocks_;
  GameState state_ = GameState::Prepare;
  int clocksMade_ = 0;
};

}  // namespace zv::games::shootyclocks
