// Looping background music made in code: a soft pad on a chord progression, a bass line and a
// gentle arpeggio, in stereo. The loop is seamless: notes that ring past the last bar are
// wrapped onto the first, so the join sounds like any other bar line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/internal/synth.h"

namespace zv::audio::synth {

struct Chord {
  int bass;                // MIDI note of the bass
  std::vector<int> notes;  // MIDI notes of the pad, the arpeggio plays them an octave up
};

struct MusicRecipe {
  std::string name = "music";
  float bpm = 90;
  int beatsPerChord = 4;
  int arpeggioNotesPerBeat = 1;  // 0: no arpeggio
  std::vector<Chord> chords;
  float peak = kMusicPeak;
};

AudioClip renderMusic(const MusicRecipe& recipe);
ClipPtr music(const MusicRecipe& recipe);

// Named beds, rendered once and shared: "calm" (menus) and "lively" (play). Null (and a log
// line) for an unknown name.
ClipPtr music(std::string_view name);
std::vector<std::string> musicNames();
const MusicRecipe* findMusic(std::string_view name);

}  // namespace zv::audio::synth
