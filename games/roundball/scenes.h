// The scenes of Darar Aziz: "RoundBall_menu", where the hub's launcher lands, and "RoundBall",
// the play scene its Play button opens.
#pragma once

namespace zv {
class World;
}

namespace zv::games::roundball {

inline constexpr const char* kMenuSceneName = "RoundBall_menu";
inline constexpr const char* kPlaySceneName = "RoundBall";

// The preferences store: the contest best the hub uploads, the last game's score for the menu,
// and the sound switch (1 = on, the default).
inline constexpr const char* kBestScoreKey = "roundball";
inline constexpr const char* kLastScoreKey = "Score";
inline constexpr const char* kAudioKey = "Audio";

// Registers both scenes and the operations their controls are bound to.
void registerScenes(World& world);
// Every operation of the game's controls in the operation registry; calling it again does
// nothing.
void registerOperations();

}  // namespace zv::games::roundball
