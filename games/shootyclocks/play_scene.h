// The play scene "GameScene" and the editor scene, both on the same board content and HUD.
#pragma once

namespace zv {
class World;
}

namespace zv::games::shootyclocks {

void buildGameScene(World& world);
void buildEditorScene(World& world);

}  // namespace zv::games::shootyclocks
