// The clips the kit's named sounds get when a scene supplies none, all made in code. Within a copy
// every name sounds different: a soft click for buttons, a rising chime for rewards and passed
// levels, a fanfare for a level with a star, a low thud for a lost run, distinct hits for the two
// kinds of clock, and a looping bed for the block puzzle's `background`.
#pragma once

#include <string_view>

#include "platform/audio/audio.h"

namespace zv::tovik {

// Null for a name the kit does not know.
audio::ClipPtr kitSoundClip(std::string_view soundName);

}  // namespace zv::tovik
