// 720's own sounds, made in code: two music beds and seven effects, each rendered once per run of
// the app and shared after.
#pragma once

#include "platform/audio/audio.h"

namespace zv::games::run720::clips {

audio::ClipPtr menuMusic();
audio::ClipPtr gameMusic();
audio::ClipPtr buttonClick();
audio::ClipPtr shoot();
audio::ClipPtr obstacleHit();
audio::ClipPtr gameOver();
audio::ClipPtr perfectShoot();
audio::ClipPtr coinPick();
// The rising chime of a run that beat the best.
audio::ClipPtr newBest();

}  // namespace zv::games::run720::clips
