// The scenes of 720: "Game", the obstacle run.
#pragma once

namespace zv {
class World;
}

namespace zv::games::run720 {

inline constexpr const char* kGameSceneName = "Game";
// The game's key in the preferences store: its best score, which the hub uploads.
inline constexpr const char* kBestScoreKey = "720";

// Registers "Game" and the operations its controls are bound to.
void registerScenes(World& world);

}  // namespace zv::games::run720
