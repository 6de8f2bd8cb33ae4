// Darar Aziz's sounds, made in code once per run of the app: the point, the bounce off the wall,
// the game over and the buttons' click.
#pragma once

#include "platform/audio/audio.h"

namespace zv::games::roundball::clips {

audio::ClipPtr point();
audio::ClipPtr wall();
audio::ClipPtr gameOver();
audio::ClipPtr click();
// The rising chime of a game that beat the best.
audio::ClipPtr newBest();

}  // namespace zv::games::roundball::clips
