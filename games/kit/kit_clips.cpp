/*
 * Turns a sound name into a synthesised clip: "background" gets music, other names are looked up
 * in a table of effect presets, and an unknown name logs a warning and yields null. Names may
 * share a preset, as "passLevel" and "rewarded" do with the chime.
 */
#include "games/kit/kit_clips.h"

#include <utility>

#include "platform/audio/audio.h"
#include "platform/engine/engine.h"

namespace zv::tovik {

audio::ClipPtr kitSoundClip(std::string_view soundName) {
  // Sound name -> synthesised effect. Rendered on first use and shared after.
  static constexpr std::pair<std::string_view, std::string_view> kEffects[] = {
      {"button", "click"},          {"passLevelWithStar", "fanfare"}, {"passLevel", "chime"},
      {"hitNormalClock", "hit"},    {"hitUnNormalClock", "knock"},    {"gameOver", "thud"},
      {"coin", "coin"},             {"tick", "tick"},                 {"rewarded", "chime"},
      {"unlock", "unlock"},         {"getPoint", "point"},
  };
  if (soundName == "background") return audio::synth::music("lively");
  for (auto& [name, preset] : kEffects)
    if (name == soundName) return audio::synth::effect(preset);
  log::warn("kit sound \"" + std::string(soundName) + "\" has no clip");
  return nullptr;
}

}  // namespace zv::tovik
