// The game's screens, built once per scene load and handed to UIManager12.
#pragma once

namespace zv {
class World;
}

namespace zv::games::mergechain {

class ItemDataManager;
class PowerupManager;
class UIManager12;

// The power-up costs and the value table are read from the scene's own components, which are not
// awake yet while the scene is built.
void buildScreens(World& world, UIManager12& ui, const PowerupManager& costs, const ItemDataManager& values);

}  // namespace zv::games::mergechain
