// The game's three sounds, made in code: a sparkle for a perfect placement, a slicing cut for a
// chop or a miss, a soft click for the screens.
#pragma once

#include <vector>

#include "games/stack/vex_sound_manager.h"

namespace zv::games::stack {

std::vector<NamedAudio> gameAudios();

}  // namespace zv::games::stack
