// Sound made in code, so the app ships no binary audio. An effect is a Recipe: a few layers,
// each an oscillator with a pitch sweep, an ADSR envelope and an optional swept filter, mixed
// and scaled to a set peak. The building blocks are public so a game can make its own sounds.
//
// House rules for effects (the app's sound look): under kMaxEffectSeconds long and never
// louder than the music, so render() caps both.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/internal/audio_clip.h"

namespace zv::audio::synth {

inline constexpr float kMaxEffectSeconds = 0.5f;
inline constexpr float kEffectPeak = 0.3f;  // the loudest an effect may be
inline constexpr float kMusicPeak = 0.45f;  // music beds are scaled to this

enum class Wave { Sine, Triangle, Square, Saw, Noise };

// One period of a wave at `phase` in [0, 1). Square and saw are band-limited with `step`, the
// phase advance per sample (frequency / sample rate), so high notes do not alias into hiss.
float oscillator(Wave wave, double phase, double step, float pulseWidth = 0.5f);

// Attack and decay in seconds; sustain is a level (0..1) held until the gate closes, after
// which the level falls to 0 over `release` seconds.
struct Envelope {
  float attack = 0.004f;
  float decay = 0.08f;
  float sustain = 0.0f;
  float release = 0.03f;

  // Level at `t` seconds after the note began, for a gate that closes after `gate` seconds.
  float level(float t, float gate) const;
};

struct Filter {
  enum class Kind { None, LowPass, HighPass, BandPass };
  Kind kind = Kind::None;
  float fromHz = 1000;  // cutoff at the start, moving exponentially to toHz over the layer
  float toHz = 0;       // 0: stays at fromHz
  float resonance = 0.7f;  // Q; 0.5 is gentle, 4 rings
};

// Turns a stream of samples into a filtered one; the cutoff can change every sample. A
// zero-delay state-variable filter, stable at any cutoff below half the sample rate.
class StateVariableFilter {
 public:
  explicit StateVariableFilter(Filter::Kind kind) : kind_(kind) {}
  float process(float in, float cutoffHz, float resonance);

 private:
  Filter::Kind kind_;
  float low_ = 0, band_ = 0;
};

// White noise in -1..1 from a fixed seed, so a recipe renders the same every time.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
  float next();

 private:
  std::uint32_t state_;
};

struct Layer {
  Wave wave = Wave::Sine;
  float fromHz = 440;  // pitch at the start, sweeping exponentially to toHz over the layer
  float toHz = 0;      // 0: no sweep
  float start = 0;     // seconds after the effect begins
  float gate = 0.1f;   // seconds before the release begins
  float gain = 1;
  float pulseWidth = 0.5f;  // square waves only
  Envelope envelope;
  Filter filter;

  float length() const { return gate + envelope.release; }
};

struct Recipe {
  std::string name;
  std::vector<Layer> layers;
  float peak = kEffectPeak;  // the mix is scaled so its loudest sample is this (capped at kEffectPeak)
  std::uint32_t seed = 1;    // noise layers
};

// A mono clip. Longer recipes are cut at kMaxEffectSeconds with a short fade.
// Terse builders, so that a table of recipes reads as a score rather than as field assignments.
Layer voice(Wave wave, float fromHz, float toHz, float start, float gate, float gain, Envelope env,
            Filter filter = {});
// A note struck and left to ring for `ring` seconds.
inline Envelope struck(float ring, float release = 0.02f) { return Envelope{0.002f, ring, 0.0f, release}; }

AudioClip render(const Recipe& recipe);
ClipPtr effect(const Recipe& recipe);

// A plain note: a wave at `hz` for `seconds` (capped like any effect), soft attack and release.
ClipPtr tone(float hz, float seconds, Wave wave = Wave::Sine, float peak = kEffectPeak);

// MIDI note number to frequency (69 = A4 = 440 Hz).
float noteHz(float midiNote);

}  // namespace zv::audio::synth
