/*
 * Returns a fresh list pairing three sound names with effects made by the platform's synthesiser.
 */
#include "games/stack/clips.h"

#include "platform/audio/audio.h"

namespace zv::games::stack {

std::vector<NamedAudio> gameAudios() {
  return {
      {"perfect", audio::synth::effect("sparkle")},
      {"split", audio::synth::effect("chop")},
      {"UI", audio::synth::effect("click")},
  };
}

}  // namespace zv::games::stack
