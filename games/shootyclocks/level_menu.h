// The menu scene "FirstScene": the mode buttons, sound and settings, the coin (star) balance, and
// the level chooser, a strip of pages of level buttons that snaps to a page when a drag ends.
#pragma once

#include <string>
#include <vector>

#include "games/shootyclocks/level_file.h"
#include "platform/engine/engine.h"

namespace zv::ui {
class Button;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace zv::ui

namespace zv::games::shootyclocks {

// Whether level n may be played: solved already, or the one after the highest solved.
bool levelUnlocked(int n, std::string_view solved, int maxLevelSolved);
// Pages for `levels` levels at `perPage` a page.
int pageCount(int levels, int perPage);
// The page a drag that ended at strip position x settles on (halves to the even page).
int snapPage(float x, float pageWidth, int pages);

class LevelButtonController : public Component {
 public:
  ui::Text* label = nullptr;
  void HandleOnClick();
};

class ScrollviewSnap : public Component {
 public:
  float snapTime = 0.3f;
  ui::ScrollRect* scrollView = nullptr;
  ui::RectTransform* content = nullptr;
  float pageWidth = 960;  // cell width + spacing
  int pages = 1;
  void update() override;
  void SnapTo(int page);

 private:
  Sequence move(float fromX, float toX);
  SequenceHandle snap_{};
  bool wasDragging_ = false;
};

class LevelSelectionUI : public Component {
 public:
  std::vector<Color> colors;
  GameObject* levelScrollView = nullptr;
  GameObject* settingsPanel = nullptr;
  GameObject* soundOnButton = nullptr;
  GameObject* soundOffButton = nullptr;
  ui::Text* starText = nullptr;
  ui::Text* message = nullptr;

  void awake() override;
  void start() override;
  void update() override;

  void HandleLevelModeButton();
  void HandleExitLeveScrollView();
  void HandleSurvivalModeButton();
  void HandleSettingButton();
  void HandleExitSettingsButton();
  void HandleSoundButton();
  void HandleMusicButton();
  void HandleLeaderboardButton() {}
  void HandleAchievementButton() {}
  void HandleHomeButton();
  void HandleEditorButton();

 private:
  Sequence hideMessage();
};

void buildMenuScene(World& world);

}  // namespace zv::games::shootyclocks
