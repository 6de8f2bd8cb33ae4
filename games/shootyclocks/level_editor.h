// The level editor: the play logic in the editor environment, with the operations that author
// levels (save, overwrite, load, clear, count, star time, snapshot) and the editor's controls.
// The editor writes its own copy of the level file in the data folder, so authoring never
// touches the levels the app ships.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "games/shootyclocks/clock_data.h"
#include "platform/engine/engine.h"

namespace zv::ui {
class InputField;
}

namespace zv::games::shootyclocks {

class ClockController;
class GameManager;
class GameplayUI;

class LevelEditor : public Component {
 public:
  int screenshotWidth = 213;
  int screenshotHeight = 378;
  int bitType = 16;
  // Empty: the authoring settings' (by default LevelsData.txt and LevelSnapshots in the data folder).
  std::filesystem::path levelFile;
  std::filesystem::path screenshotDir;
  GameManager* game = nullptr;
  ui::InputField* levelNumberField = nullptr;

  bool AllowSaveLevel();
  std::string GetLevelData(int levelNumber);
  // Appends the scene as level `levelNumber`; false (the file unchanged) when the file holds that
  // number already.
  bool SaveLevel(int levelNumber);
  void OverwriteLevel(int levelNumber);
  void LoadLevel(int levelNumber);
  void ClearScene();
  int GetTotalLevelNumber();
  float GetStarTimeOfLevel(int levelNumber);
  void TakeScreenshot(int levelNumber);
  // Authoring: the editor's own controls. A tap on a clock selects it and a drag moves it; the
  // controls act on the selected clock (the newest one when none is).
  void AddClock();
  void MakeLastClockShooter();
  void SelectClock(int index);  // in board order, from 0
  void NextClockType();
  void GrowClock();
  void ShrinkClock();
  void FlipDirection();
  void NextSpeed();
  void DeleteClock();
  int FieldLevelNumber();
  ClockController* selectedClock() const;

  void update() override;
  void lateUpdate() override;

  GameObject* selectionRing = nullptr;

  // The file text with every entry trimmed and on its own line, the entry of `levelNumber` (the
  // first one) replaced by `json`.
  static std::string overwrittenFile(const std::string& text, int levelNumber, const std::string& json);
  std::filesystem::path levelFilePath() const;
  std::filesystem::path snapshotDirPath() const;

 private:
  std::string readFile() const;
  bool writeFile(const std::string& text) const;
  Sequence snapshot(int levelNumber);
  void change(const std::function<void(ClockData&)>& edit);
  ClockController* selected_ = nullptr;
  bool dragging_ = false;
};

void buildEditorControls(World& world, GameManager& game, GameplayUI& ui);

}  // namespace zv::games::shootyclocks
