// The scenes of Rariv azu Vadude: "Main Scene", the block tower.
#pragma once

namespace zv {
class World;
}

namespace zv::games::stack {

inline constexpr const char* kSceneName = "Main Scene";

// Builds "Main Scene" into the world (the registered builder).
void buildScene(World& world);
// Registers "Main Scene" and the operations its controls are bound to.
void registerScenes(World& world);

}  // namespace zv::games::stack
