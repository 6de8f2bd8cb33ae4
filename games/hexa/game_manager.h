// The game manager: one per app run, surviving scene loads (a later instance, made when a Zuro
// scene is entered again, destroys itself). It holds the run's state (the endless score and
// solved blocks, the level played and its stars) and the saved record, and applies the rules that
// change the record: points for solved blocks and stars, levels opened, skins bought and picked,
// the sound switch and the reset. Every change of the record is saved at once.
#pragma once

#include <string>

#include "games/hexa/game_data.h"
#include "platform/engine/engine.h"

namespace zv::games::hexa {

class GameManager : public Singleton<GameManager> {
 public:
  static GameManager* Instance() { return instance(); }

  std::string sceneName;
  bool gameOver = false;
  int currentScore = 0;
  int blocksSolved = 0;
  int starsGot = 0;
  int totalStarsAchieved = 0;
  bool levelComplete = false;
  int currentLevel = 0;
  int totalLevel = kTotalLevel;
  GameData data;

  void awake() override;
  void onDestroy() override;

  // Reads the record; with no file, an unreadable one or a record never set up, the defaults are
  // written and read back at once.
  void LoadGameData();
  void Save();
  // The defaults again (the chosen skin stays), saved; logs "GameManager Reset".
  void Reset();

  // A new endless run or level attempt.
  void BeginRun();
  // An endless block fully cleared: every second one earns a point.
  void BlockSolved();
  // The hexagon crossed an active star line of the level being played.
  void StarCrossed();
  // The hexagon reached the base: the next level opens (there is none after the last).
  void CompleteLevel();
  // The level list's button: which level, with the stars it has.
  void SelectLevel(int index);

  // A skin button: an unlocked skin is picked; a locked one is bought when the points cover its
  // cost. False when refused.
  bool PressSkin(int index, int cost);
  // The like and follow buttons pay 10 points once each; false when already paid.
  bool LikeRewarded();
  bool FollowRewarded();
  void ToggleMusic();

 private:
  void sceneLoaded(const std::string& name);
  Subscription loads_;
};

}  // namespace zv::games::hexa
