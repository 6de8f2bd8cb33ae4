// Ready-made effects, by name, for the app and the games. Each is a distinct sound (different
// pitch region, shape and length), so a game that names ten effects can give each its own:
//   click  soft button press          tick    short high tick (a snap, a placed piece)
//   chime  rising bell arpeggio       fanfare bigger rising chord (a level with stars, a reward)
//   thud   low falling thump (a lost run)                 lose   three falling notes
//   sparkle  quick high glitter (a merge, a perfect placement)
//   coin   two-note pickup blip       point   quick bright upward blip
//   whoosh swept air                  pop     bubble pop
//   unlock latch click and a ring     hit     short impact
//   knock  wooden knock               shoot   falling zap
//   bounce soft falling boing         chop    a slicing cut
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/internal/synth.h"

namespace zv::audio::synth {

const std::vector<Recipe>& presets();
const Recipe* findPreset(std::string_view name);  // null for an unknown name
std::vector<std::string> presetNames();

// The named preset's clip, rendered once and shared after. Null (and a log line) for an
// unknown name.
ClipPtr effect(std::string_view presetName);

}  // namespace zv::audio::synth
