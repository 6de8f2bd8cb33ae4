/*
 * Makes the game known to the engine: its operations go into the registry under text names, and
 * its three scenes are registered with the world as a name and a builder function each. Scene
 * registration runs the operation registration first, so the operations are in place before a
 * builder can bind a control to them. The operations are shared by the whole process, while the
 * scenes belong to the world passed in.
 */
#include "games/shootyclocks/scenes.h"

#include "games/shootyclocks/game_manager.h"
#include "games/shootyclocks/gameplay_ui.h"
#include "games/shootyclocks/level_editor.h"
#include "games/shootyclocks/level_menu.h"
#include "games/shootyclocks/play_scene.h"
#include "platform/engine/engine.h"

namespace zv::games::shootyclocks {

void registerOperations() {
  // One flag for the process, not for each world: registering the scenes with a second world adds
  // them there but leaves the operations as they are.
  static bool done = false;
  if (done) return;
  done = true;
  // An entry ties a component name and an operation name to a member function. The names are plain
  // strings, so renaming a method in C++ doesn't rename its operation, and changing a string here
  // breaks the controls that refer to it.
  Operations::add("GameManager", "HandleShootButton", &GameManager::HandleShootButton);
  Operations::add("GameManager", "ShowWalls", &GameManager::ShowWalls);
  Operations::add("GameplayUI", "RetryLastShoot", &GameplayUI::RetryLastShoot);
  Operations::add("GameplayUI", "HandleNextButton", &GameplayUI::HandleNextButton);
  Operations::add("GameplayUI", "HandleRetryButton", &GameplayUI::HandleRetryButton);
  Operations::add("GameplayUI", "HandleBackButton", &GameplayUI::HandleBackButton);
  // The same operation name is registered again for LevelSelectionUI below; the component name
  // tells the two apart.
  Operations::add("GameplayUI", "HandleHomeButton", &GameplayUI::HandleHomeButton);
  Operations::add("GameplayUI", "HandleContinueButton", &GameplayUI::HandleContinueButton);
  Operations::add("GameplayUI", "score_sifirlama", &GameplayUI::score_sifirlama);
  Operations::add("GameplayUI", "temizle", &GameplayUI::temizle);
  Operations::add("GameplayUI", "HandlePauseButton", &GameplayUI::HandlePauseButton);
  Operations::add("GameplayUI", "HandleResumeButton", &GameplayUI::HandleResumeButton);
  Operations::add("LevelSelectionUI", "HandleLevelModeButton", &LevelSelectionUI::HandleLevelModeButton);
  Operations::add("LevelSelectionUI", "HandleExitLeveScrollView", &LevelSelectionUI::HandleExitLeveScrollView);
  Operations::add("LevelSelectionUI", "HandleSurvivalModeButton", &LevelSelectionUI::HandleSurvivalModeButton);
  Operations::add("LevelSelectionUI", "HandleSettingButton", &LevelSelectionUI::HandleSettingButton);
  Operations::add("LevelSelectionUI", "HandleExitSettingsButton", &LevelSelectionUI::HandleExitSettingsButton);
  Operations::add("LevelSelectionUI", "HandleSoundButton", &LevelSelectionUI::HandleSoundButton);
  Operations::add("LevelSelectionUI", "HandleMusicButton", &LevelSelectionUI::HandleMusicButton);
  Operations::add("LevelSelectionUI", "HandleLeaderboardButton", &LevelSelectionUI::HandleLeaderboardButton);
  Operations::add("LevelSelectionUI", "HandleAchievementButton", &LevelSelectionUI::HandleAchievementButton);
  Operations::add("LevelSelectionUI", "HandleHomeButton", &LevelSelectionUI::HandleHomeButton);
  Operations::add("LevelSelectionUI", "HandleEditorButton", &LevelSelectionUI::HandleEditorButton);
  // The level buttons and the snapping scroll view are components of their own, so their
  // operations stand under their own names and not under LevelSelectionUI.
  Operations::add("LevelButtonController", "HandleOnClick", &LevelButtonController::HandleOnClick);
  Operations::add("ScrollviewSnap", "SnapTo", &ScrollviewSnap::SnapTo);
  // From here on the methods belong to LevelEditor but are registered under "LevelManager". A
  // control bound to one of them has to use that name, not the class name.
  Operations::add("LevelManager", "AllowSaveLevel", &LevelEditor::AllowSaveLevel);
  Operations::add("LevelManager", "GetLevelData", &LevelEditor::GetLevelData);
  Operations::add("LevelManager", "SaveLevel", &LevelEditor::SaveLevel);
  Operations::add("LevelManager", "OverwriteLevel", &LevelEditor::OverwriteLevel);
  Operations::add("LevelManager", "LoadLevel", &LevelEditor::LoadLevel);
  Operations::add("LevelManager", "ClearScene", &LevelEditor::ClearScene);
  Operations::add("LevelManager", "GetTotalLevelNumber", &LevelEditor::GetTotalLevelNumber);
  Operations::add("LevelManager", "GetStarTimeOfLevel", &LevelEditor::GetStarTimeOfLevel);
  Operations::add("LevelManager", "TakeScreenshot", &LevelEditor::TakeScreenshot);
  Operations::add("LevelManager", "AddClock", &LevelEditor::AddClock);
  Operations::add("LevelManager", "MakeLastClockShooter", &LevelEditor::MakeLastClockShooter);
  Operations::add("LevelManager", "SelectClock", &LevelEditor::SelectClock);
  Operations::add("LevelManager", "NextClockType", &LevelEditor::NextClockType);
  Operations::add("LevelManager", "GrowClock", &LevelEditor::GrowClock);
  Operations::add("LevelManager", "ShrinkClock", &LevelEditor::ShrinkClock);
  Operations::add("LevelManager", "FlipDirection", &LevelEditor::FlipDirection);
  Operations::add("LevelManager", "NextSpeed", &LevelEditor::NextSpeed);
  Operations::add("LevelManager", "DeleteClock", &LevelEditor::DeleteClock);
}

void registerScenes(World& world) {
  registerOperations();
  // The builders are handed over as functions and not called here. Each must keep the form of
  // taking the World and returning nothing, and the name given here is the one a scene load has to
  // use.
  world.registerScene(std::string(kMenuSceneName), buildMenuScene);
  world.registerScene(std::string(kGameSceneName), buildGameScene);
  world.registerScene(std::string(kEditorSceneName), buildEditorScene);
}

}  // namespace zv::games::shootyclocks
