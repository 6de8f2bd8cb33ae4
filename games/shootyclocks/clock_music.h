// The game's music: a bright loop made in code, with a ticking arpeggio, played through the kit's
// sound service on the menu and the board (never in the editor, where nothing sounds). It follows
// the kit's switches: the music switch starts and pauses it, the sound switch mutes it with the
// effects.
#pragma once

#include "games/kit/sound_desk.h"

namespace zv::games::shootyclocks {

// The music as a kit sound, its clip rendered on first use.
tovik::Sound& clockMusic();
// Starts the loop unless it is playing already (a scene change keeps it going) or switched off.
void playClockMusic();
void stopClockMusic();
// The music switch of the menu and the pause panel: the kit's toggle, and the loop started when it
// is switched on before any music ran.
void toggleClockMusic();

}  // namespace zv::games::shootyclocks
