/*
 * Keeps the live record in data, together with the counters of the current run, and applies the
 * game's rules to both. awake loads the record once and subscribes to scene loads, which refresh
 * the star total; the rule methods then change data in memory and write the whole record through
 * Save.
 */
#include "games/hexa/game_manager.h"

#include <numeric>

namespace zv::games::hexa {

void GameManager::awake() {
  Singleton::awake();
  // A duplicate must stop here, before it reads the record or subscribes to scene loads.
  if (isDuplicate()) return;
  world().dontDestroyOnLoad(&gameObject());
  LoadGameData();
  loads_ = world().sceneLoaded.scoped([this](const std::string& name) { sceneLoaded(name); });
}

void GameManager::onDestroy() {
  // The callback captures this, so the subscription is dropped before the object goes.
  loads_ = {};
  Singleton::onDestroy();
}

void GameManager::sceneLoaded(const std::string& name) {
  sceneName = name;
  totalStarsAchieved = std::accumulate(data.starAchieved.begin(), data.starAchieved.end(), 0);
  log::info("totalStarsAchieved " + std::to_string(totalStarsAchieved));
}

void GameManager::LoadGameData() {
  const GameDataFile file = GameDataFile::inDataFolder();
  std::optional<GameData> stored = file.load();
  if (stored && !stored->isGameStartedFirstTime) {
    data = *stored;
    return;
  }
  file.save(GameData::defaults());
  // Reading back shows what the disk really holds; if the write failed, the defaults still apply
  // in memory.
  data = file.load().value_or(GameData::defaults());
}

void GameManager::Save() { GameDataFile::inDataFolder().save(data); }

void GameManager::Reset() {
  const int skin = data.selectedSkin;
  data = GameData::defaults();
  data.selectedSkin = skin;
  Save();
  log::info("GameManager Reset");
}

void GameManager::BeginRun() {
  gameOver = false;
  levelComplete = false;
  currentScore = 0;
  blocksSolved = 0;
}

void GameManager::BlockSolved() {
  ++blocksSolved;
  // Points come at counts 2, 4, 6; BeginRun sets the count back to 0.
  if (blocksSolved % 2 != 0) return;
  ++data.points;
  Save();
}

void GameManager::StarCrossed() {
  if (currentLevel < 0 || currentLevel >= totalLevel) return;
  ++data.points;
  ++data.starAchieved[static_cast<std::size_t>(currentLevel)];
  starsGot = data.starAchieved[static_cast<std::size_t>(currentLevel)];
  Save();
}

void GameManager::CompleteLevel() {
  levelComplete = true;
  // With five levels, finishing index 3 opens index 4, and finishing index 4 opens nothing.
  if (currentLevel + 1 < totalLevel) data.levels[static_cast<std::size_t>(currentLevel + 1)] = true;
  Save();
}

void GameManager::SelectLevel(int index) {
  if (index < 0 || index >= totalLevel) return;
  currentLevel = index;
  starsGot = data.starAchieved[static_cast<std::size_t>(index)];
}

bool GameManager::PressSkin(int index, int cost) {
  if (index < 0 || index >= kSkinCount) return false;
  auto& unlocked = data.skinUnlocked[static_cast<std::size_t>(index)];
  if (!unlocked) {
    // Points equal to the cost are enough: 50 points buy a skin costing 50 and leave 0.
    if (data.points < cost) return false;
    data.points -= cost;
    unlocked = true;
  }
  data.selectedSkin = index;
  Save();
  return true;
}

bool GameManager::LikeRewarded() {
  if (data.fbBtnClicked) return false;
  data.fbBtnClicked = true;
  data.points += 10;
  Save();
  return true;
}

bool GameManager::FollowRewarded() {
  if (data.twitterBtnClicked) return false;
  data.twitterBtnClicked = true;
  data.points += 10;
  Save();
  return true;
}

void GameManager::ToggleMusic() {
  data.isMusicOn = !data.isMusicOn;
  Save();
}

}  // namespace zv::games::hexa
