// Audio: sources, one-shots, looping music and the global volume, with clips synthesised in code.
//
//   AudioSource     a component that plays a clip, once or looping, and one-shots over it
//   AudioClip       samples in memory; ClipPtr shares one (audio_clip.h)
//   synth::effect("coin"), synth::music("calm")  the ready-made effects and music beds, by name,
//                   rendered once and shared (synth_presets.h, music_bed.h); synth.h builds
//                   new ones from recipes
//   AudioSystem     the world system that runs the mixer's clock inside the frame
// The mixer and its drivers (SDL2_mixer, null) are opened by the host.
#pragma once

#include "platform/audio/internal/audio_clip.h"
#include "platform/audio/internal/audio_source.h"
#include "platform/audio/internal/audio_system.h"
#include "platform/audio/internal/music_bed.h"
#include "platform/audio/internal/synth.h"
#include "platform/audio/internal/synth_presets.h"
