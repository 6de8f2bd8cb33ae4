// The block game's screens on one canvas: home, HUD, skins shop (a scrolling grid of skins),
// game over, continue, the buy pop-up and help. Buttons come connected to the scene's managers.
// The top of the canvas is left to the banner of "games_ads"; the hub-return control sits at the
// bottom left.
#pragma once

#include "games/stack/scene_texts.h"

namespace zv {
class GameObject;
class World;
}  // namespace zv

namespace zv::games::stack {

class UIManager6;
class SkinsShopManager6;
class ScoreAndCashManager;

void buildScreens(World& world, const SceneTexts& texts, UIManager6& ui, SkinsShopManager6& shop,
                  ScoreAndCashManager& score);

}  // namespace zv::games::stack
