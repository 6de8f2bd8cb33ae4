// The skins shop on the menu: a button per skin (its hexagon, and its cost and a lock while
// locked, a tick when chosen), pressable only while the points cover its cost; the like and follow
// buttons that pay 10 points once each.
#pragma once

#include <array>
#include <vector>

#include "games/hexa/game_data.h"
#include "games/hexa/texts.h"
#include "platform/engine/engine.h"
#include "platform/ui/ui.h"

namespace zv::games::hexa {

// One skin button's parts.
struct Items {
  int skinIndex = 0;
  int skinCost = 0;
  bool unLock = false;
  ui::Button* button = nullptr;
  GameObject* lock = nullptr;
  ui::Text* costText = nullptr;
  GameObject* tick = nullptr;
};

// Draws a skin's hexagon in its rect.
class HexagonGraphic : public ui::Graphic {
 public:
  HexagonGraphic() { raycastTarget = false; }
  int skin = 0;
  void draw(render::DrawContext& dc, const Rect& rect) override;
};

class SkinsShop : public Component {
 public:
  std::vector<Items> items;
  ui::Text* pointsText = nullptr;
  ui::Button* likeButton = nullptr;
  ui::Button* followButton = nullptr;
  GameObject* panel = nullptr;

  bool isOpen() const { return panel && panel->activeSelf(); }
  void Open();
  void Close();
  // A skin button (by skin index): pick, or buy and pick.
  void PressSkin(int index);
  void Like();
  void Follow();
  // Brings every button in line with the record.
  void Refresh();

  void start() override { Refresh(); }
};

// Builds the panel (hidden) under `parent`.
SkinsShop* buildSkinsPanel(GameObject& parent, const Texts& texts);

}  // namespace zv::games::hexa
