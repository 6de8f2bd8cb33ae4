/*
 * Renders a recipe into a stereo loop: score() turns the chords into timed notes, addWrapped()
 * mixes each into a buffer exactly one loop long, and renderMusic() scales the sum to the recipe's
 * peak. Because of that last step, note gains set only the balance between parts, not the final
 * loudness. Named beds go through a catalogue that keeps each finished clip.
 */
#include "platform/audio/internal/music_bed.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/audio/internal/named_catalogue.h"

namespace zv::audio::synth {
namespace {

struct Note {
  Wave wave;
  float hz;
  float start;  // seconds into the loop
  float gate;
  float gain;
  float pan;  // -1 left .. 1 right
  Envelope envelope;
};

// Adds a note to a stereo loop of `frames` frames, wrapping its tail onto the start.
void addWrapped(const Note& note, std::vector<float>& stereo, std::size_t frames) {
  // The release sounds after the gate closes, so a note lasts longer than its gate.
  const float length = note.gate + note.envelope.release;
  const auto count = static_cast<std::size_t>(std::ceil(length * kSampleRate));
  const auto first = static_cast<std::size_t>(std::lround(note.start * kSampleRate));
  // Constant-power pan: -1..1 maps to 0..90 degrees, and the squares of the two sides add up to
  // gain squared. The centre gives each side about 0.707 of the gain.
  const float angle = (std::clamp(note.pan, -1.0f, 1.0f) + 1) * static_cast<float>(std::numbers::pi) / 4;
  const float left = std::cos(angle) * note.gain;
  const float right = std::sin(angle) * note.gain;
  const double step = static_cast<double>(note.hz) / kSampleRate;
  // Sines advance by rotating a unit vector: a bed has tens of long notes, and this keeps
  // rendering it cheap enough to do at start-up (drift over a few seconds is far below 16 bits).
  const double turnCos = std::cos(2 * std::numbers::pi * step), turnSin = std::sin(2 * std::numbers::pi * step);
  // Starts the vector at angle 0, so y, the sine, begins at 0 without a click.
  double x = 1, y = 0;
  double phase = 0;
  for (std::size_t n = 0; n < count; ++n) {
    float wave;
    if (note.wave == Wave::Sine) {
      wave = static_cast<float>(y);
      // The new x waits in nx because the line for y still needs the old one.
      const double nx = x * turnCos - y * turnSin;
      y = y * turnCos + x * turnSin;
      x = nx;
    } else {
      wave = oscillator(note.wave, phase, step);
      phase += step;
      phase -= std::floor(phase);
    }
    const float s = wave * note.envelope.level(static_cast<float>(n) / kSampleRate, note.gate);
    // The remainder wraps the tail: in a loop of 470400 frames, position 470410 lands on frame 10.
    // A last-bar pad's gate ends at the loop's end, so its whole release falls on the start.
    const std::size_t frame = (first + n) % frames;
    stereo[frame * 2] += s * left;
    stereo[frame * 2 + 1] += s * right;
  }
}

std::vector<Note> score(const MusicRecipe& r) {
  // At 90 bpm a beat is 0.667 s and a four-beat bar 2.667 s.
  const float beat = 60.0f / r.bpm;
  const float bar = beat * static_cast<float>(r.beatsPerChord);
  const Envelope pad{0.45f, 0.0f, 1.0f, 0.9f};
  const Envelope bass{0.01f, 0.7f, 0.35f, 0.2f};
  const Envelope pluck{0.006f, 0.35f, 0.0f, 0.1f};
  const float detune = std::pow(2.0f, 4.0f / 1200.0f);  // 4 cents: two sines beat slowly, a warm chorus

  std::vector<Note> notes;
  for (std::size_t c = 0; c < r.chords.size(); ++c) {
    const Chord& chord = r.chords[c];
    const float at = bar * static_cast<float>(c);
    for (int n : chord.notes) {
      const float hz = noteHz(static_cast<float>(n));
      // One sine goes up and left, the other down and right: 440 Hz becomes about 441 and 439,
      // which beat twice a second.
      notes.push_back({Wave::Sine, hz * detune, at, bar, 0.16f, -0.4f, pad});
      notes.push_back({Wave::Sine, hz / detune, at, bar, 0.16f, 0.4f, pad});
    }
    // Bass on the first and the middle beat of the bar.
    const int halves = std::max(1, r.beatsPerChord / 2);
    // One bass note for every two beats, and at least one: 4 beats give two notes, 3 beats give a
    // single one spread over the bar. Each gate closes 0.06 s before the next note is due.
    const float half = bar / static_cast<float>(halves);
    for (int h = 0; h < halves; ++h)
      notes.push_back({Wave::Triangle, noteHz(static_cast<float>(chord.bass)), at + half * static_cast<float>(h),
                       half - 0.06f, 0.42f, 0.0f, bass});
    if (r.arpeggioNotesPerBeat <= 0 || chord.notes.empty()) continue;
    const int steps = r.beatsPerChord * r.arpeggioNotesPerBeat;
    const float stepLength = beat / static_cast<float>(r.arpeggioNotesPerBeat);
    // Up and back down the chord: 0 1 2 1 0 1 2 1 ...
    const int span = static_cast<int>(chord.notes.size());
    for (int s = 0; s < steps; ++s) {
      // Three notes give a cycle of 4, where position 3 folds back to index 1. A single note needs
      // the special case, as 2 * (1 - 1) would make the remainder divide by zero.
      const int cycle = span > 1 ? 2 * (span - 1) : 1;
      const int pos = s % cycle;
      const int index = pos < span ? pos : cycle - pos;
      const float hz = noteHz(static_cast<float>(chord.notes[static_cast<std::size_t>(index)] + 12));
      notes.push_back({Wave::Sine, hz, at + stepLength * static_cast<float>(s), 0.1f, 0.13f,
                       (s % 2 == 0) ? -0.35f : 0.35f, pluck});
    }
  }
  return notes;
}

std::vector<MusicRecipe> buildBeds() {
  MusicRecipe calm;
  calm.name = "calm";
  calm.bpm = 90;
  calm.arpeggioNotesPerBeat = 1;
  calm.chords = {{48, {60, 64, 67}}, {43, {59, 62, 67}}, {45, {57, 60, 64}}, {41, {57, 60, 65}}};  // C G Am F

  MusicRecipe lively;
  lively.name = "lively";
  lively.bpm = 112;
  lively.arpeggioNotesPerBeat = 2;
  lively.chords = {{45, {57, 60, 64}}, {41, {57, 60, 65}}, {48, {55, 60, 64}}, {43, {55, 59, 62}}};  // Am F C G
  return {calm, lively};
}

const std::vector<MusicRecipe>& beds() {
  // Static because the catalogue keeps a reference to this list, not a copy.
  static const std::vector<MusicRecipe> all = buildBeds();
  return all;
}

}  // namespace

AudioClip renderMusic(const MusicRecipe& recipe) {
  const double seconds = 60.0 / recipe.bpm * recipe.beatsPerChord * static_cast<double>(recipe.chords.size());
  const auto frames = static_cast<std::size_t>(std::lround(seconds * kSampleRate));
  std::vector<float> stereo(frames * 2, 0.0f);
  // Without chords or beats the clip is empty. Returning here also keeps addWrapped() from taking
  // a remainder by zero.
  if (frames == 0) return AudioClip(recipe.name, 2, std::move(stereo));
  for (const Note& note : score(recipe)) addWrapped(note, stereo, frames);
  float peak = 0;
  for (float s : stereo) peak = std::max(peak, std::fabs(s));
  // A silent mix is left as it is, since scaling it would divide by zero.
  if (peak > 0) {
    const float target = std::clamp(recipe.peak, 0.0f, 1.0f);
    const float scale = target / peak;
    // A mix peaking at 2 with a target of 0.5 is scaled by 0.25; the clamp catches rounding that
    // would land just past the target.
    for (float& s : stereo) s = std::clamp(s * scale, -target, target);
  }
  return AudioClip(recipe.name, 2, std::move(stereo));
}

// Renders anew on each call, unlike the lookup by name.
ClipPtr music(const MusicRecipe& recipe) { return share(renderMusic(recipe)); }

namespace {
NamedCatalogue<MusicRecipe>& catalogue() {
  static NamedCatalogue<MusicRecipe> named(beds(), "music", [](const MusicRecipe& r) { return music(r); });
  return named;
}
}  // namespace

const MusicRecipe* findMusic(std::string_view name) { return catalogue().find(name); }

std::vector<std::string> musicNames() { return catalogue().names(); }

ClipPtr music(std::string_view name) { return catalogue().clip(name); }

}  // namespace zv::audio::synth
