// Builds the level list and the five level scenes. The list shows how many levels are open out of
// all of them, one button per level (its stars, or a lock) and scrolls to the first locked one.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/engine.h"

namespace zv::ui {
class Button;
class Image;
class ScrollRect;
class Text;
}  // namespace zv::ui

namespace zv::games::hexa {

// One level button's parts.
struct LevelItems {
  std::string levelName;
  int levelIndex = 0;
  ui::Text* levelNum = nullptr;
  bool unLock = false;
  int starAchieved = 0;
  ui::Button* button = nullptr;
  GameObject* lock = nullptr;
  std::vector<ui::Image*> stars;
};

class LevelList : public Component {
 public:
  std::vector<LevelItems> items;
  ui::Text* unlockedText = nullptr;
  ui::ScrollRect* scroll = nullptr;

  // A level button: remembers the level and its stars, and opens its scene.
  void PressLevel(int index);
  void Back();
  void start() override;
  void update() override;
};

void buildLevelListScene(World& world);
void buildLevelScene(World& world, int index);

}  // namespace zv::games::hexa
