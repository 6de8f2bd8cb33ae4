#include "games/720/clips.h"

#include "platform/audio/audio.h"

namespace zv::games::run720::clips {
namespace {

using audio::synth::Envelope;
using audio::synth::Filter;
using audio::synth::Layer;
using audio::synth::struck;
using audio::synth::voice;
using audio::synth::noteHz;
using audio::synth::Recipe;
using audio::synth::Wave;
using Kind = audio::synth::Filter::Kind;


audio::ClipPtr once(const Recipe& recipe) { return audio::synth::effect(recipe); }

// One struck bell note at `at` seconds: the tone and one overtone (`ratio` above it) that dies sooner.
void bell(Recipe& r, float note, float at, float length, float ratio, float overtoneLength, float overtoneGain) {
  r.layers.push_back(voice(Wave::Sine, noteHz(note), 0, at, length, 0.8f, struck(length)));
  r.layers.push_back(voice(Wave::Sine, noteHz(note) * ratio, 0, at, overtoneLength, overtoneGain, struck(overtoneLength)));
}

}  // namespace

audio::ClipPtr menuMusic() {
  // A slow, open progression for the screens between runs: Dm Bb F C.
  static const audio::ClipPtr clip = [] {
    audio::synth::MusicRecipe r;
    r.name = "720 menu";
    r.bpm = 84;
    r.arpeggioNotesPerBeat = 1;
    r.chords = {{50, {62, 65, 69}}, {46, {58, 62, 65}}, {41, {60, 65, 69}}, {48, {60, 64, 67}}};
    return audio::synth::music(r);
  }();
  return clip;
}

audio::ClipPtr gameMusic() {
  // Brighter and quicker for play: Em C G D with a running arpeggio.
  static const audio::ClipPtr clip = [] {
    audio::synth::MusicRecipe r;
    r.name = "720 play";
    r.bpm = 120;
    r.arpeggioNotesPerBeat = 2;
    r.chords = {{40, {55, 59, 64}}, {36, {55, 60, 64}}, {43, {55, 59, 62}}, {38, {54, 57, 62}}};
    return audio::synth::music(r);
  }();
  return clip;
}

audio::ClipPtr buttonClick() {
  static const audio::ClipPtr clip = once(
      {"720 click",
       {voice(Wave::Sine, 1100, 760, 0, 0.015f, 1, struck(0.025f, 0.01f)),
        voice(Wave::Noise, 0, 0, 0, 0.004f, 0.25f, struck(0.006f, 0.004f), {Kind::HighPass, 4000})},
       0.2f});
  return clip;
}

audio::ClipPtr shoot() {
  static const audio::ClipPtr clip = once(
      {"720 shoot", {voice(Wave::Square, 1300, 420, 0, 0.1f, 1, struck(0.12f, 0.03f), {Kind::LowPass, 3000})}, 0.2f});
  return clip;
}

audio::ClipPtr obstacleHit() {
  // A soft "thock" of the ball sticking: a short low body and a knock on top.
  static const audio::ClipPtr clip = once(
      {"720 land",
       {voice(Wave::Sine, 260, 150, 0, 0.08f, 1, struck(0.09f, 0.02f)),
        voice(Wave::Triangle, 780, 520, 0, 0.03f, 0.35f, struck(0.03f, 0.01f)),
        voice(Wave::Noise, 0, 0, 0, 0.012f, 0.3f, struck(0.02f), {Kind::BandPass, 1400, 0, 1.4f})},
       0.26f});
  return clip;
}

audio::ClipPtr gameOver() {
  // The low thud of a lost run, with a falling tail.
  static const audio::ClipPtr clip = once(
      {"720 lost",
       {voice(Wave::Sine, 170, 55, 0, 0.34f, 1, struck(0.32f, 0.06f)),
        voice(Wave::Triangle, noteHz(55), noteHz(48), 0.04f, 0.3f, 0.35f, Envelope{0.01f, 0.25f, 0.2f, 0.08f},
              {Kind::LowPass, 1200}),
        voice(Wave::Noise, 0, 0, 0, 0.04f, 0.45f, struck(0.09f), {Kind::LowPass, 380})},
       audio::synth::kEffectPeak});
  return clip;
}

audio::ClipPtr perfectShoot() {
  // A short sparkle: three quick bell notes upwards.
  static const audio::ClipPtr clip = [] {
    Recipe r{"720 perfect", {}, 0.27f};
    const float notes[] = {91, 95, 98, 103};
    for (int i = 0; i < 4; ++i) bell(r, notes[i], 0.035f * static_cast<float>(i), 0.14f, 2.76f, 0.06f, 0.12f);
    r.layers.push_back(
        voice(Wave::Noise, 0, 0, 0, 0.18f, 0.1f, Envelope{0.02f, 0.16f, 0.0f, 0.02f}, {Kind::HighPass, 7000}));
    return once(r);
  }();
  return clip;
}

audio::ClipPtr coinPick() {
  static const audio::ClipPtr clip = once(
      {"720 coin",
       {voice(Wave::Square, noteHz(86), 0, 0, 0.05f, 0.55f, Envelope{0.002f, 0.0f, 1.0f, 0.005f}, {Kind::LowPass, 4500}),
        voice(Wave::Square, noteHz(93), 0, 0.05f, 0.07f, 0.55f, Envelope{0.002f, 0.18f, 0.3f, 0.12f},
              {Kind::LowPass, 4500})},
       0.2f});
  return clip;
}

audio::ClipPtr newBest() {
  // A rising chime: four bell notes up a major arpeggio, the last one left to ring (under 0.5 s).
  static const audio::ClipPtr clip = [] {
    Recipe r{"720 new best", {}, 0.3f};
    const float notes[] = {84, 88, 91, 96};
    for (int i = 0; i < 4; ++i) {
      const float length = i == 3 ? 0.2f : 0.12f;
      bell(r, notes[i], 0.07f * static_cast<float>(i), length, 2.0f, length * 0.5f, 0.18f);
    }
    return once(r);
  }();
  return clip;
}

}  // namespace zv::games::run720::clips
