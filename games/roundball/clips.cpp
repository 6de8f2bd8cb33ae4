#include "games/roundball/clips.h"

#include "platform/audio/audio.h"

namespace zv::games::roundball::clips {
namespace {

using audio::synth::Envelope;
using audio::synth::noteHz;
using audio::synth::Recipe;
using audio::synth::struck;
using audio::synth::voice;
using audio::synth::Wave;
using Kind = audio::synth::Filter::Kind;

}  // namespace

audio::ClipPtr point() {
  // A bright two-note chime, up a fifth: something gained.
  static const audio::ClipPtr clip = [] {
    Recipe r{"roundball point", {}, 0.26f};
    r.layers.push_back(voice(Wave::Sine, noteHz(86), 0, 0, 0.08f, 0.8f, struck(0.1f)));
    r.layers.push_back(voice(Wave::Sine, noteHz(93), 0, 0.06f, 0.16f, 0.9f, struck(0.2f, 0.05f)));
    r.layers.push_back(voice(Wave::Sine, noteHz(93) * 2.0f, 0, 0.06f, 0.06f, 0.15f, struck(0.06f)));
    return audio::synth::effect(r);
  }();
  return clip;
}

audio::ClipPtr wall() {
  // A soft rubbery bounce: a short falling body and a faint knock.
  static const audio::ClipPtr clip = audio::synth::effect(
      {"roundball wall",
       {voice(Wave::Sine, 420, 210, 0, 0.06f, 1, struck(0.07f, 0.02f)),
        voice(Wave::Noise, 0, 0, 0, 0.01f, 0.25f, struck(0.015f), {Kind::BandPass, 1800, 0, 1.2f})},
       0.2f});
  return clip;
}

audio::ClipPtr gameOver() {
  // The low thud of a lost game, with a falling tail.
  static const audio::ClipPtr clip = audio::synth::effect(
      {"roundball lost",
       {voice(Wave::Sine, 190, 50, 0, 0.36f, 1, struck(0.34f, 0.06f)),
        voice(Wave::Triangle, noteHz(52), noteHz(45), 0.03f, 0.3f, 0.35f, Envelope{0.01f, 0.25f, 0.2f, 0.08f},
              {Kind::LowPass, 1100}),
        voice(Wave::Noise, 0, 0, 0, 0.05f, 0.5f, struck(0.1f), {Kind::LowPass, 420})},
       audio::synth::kEffectPeak});
  return clip;
}

audio::ClipPtr newBest() {
  // Up a major arpeggio in struck bells, the top note left to ring (under half a second).
  static const audio::ClipPtr clip = [] {
    Recipe r{"roundball new best", {}, 0.3f};
    const float notes[] = {81, 85, 88, 93};
    for (int i = 0; i < 4; ++i) {
      const float at = 0.075f * static_cast<float>(i), length = i == 3 ? 0.19f : 0.11f;
      r.layers.push_back(voice(Wave::Sine, noteHz(notes[i]), 0, at, length, 0.8f, struck(length)));
      r.layers.push_back(voice(Wave::Sine, noteHz(notes[i]) * 3.0f, 0, at, length * 0.4f, 0.12f, struck(length * 0.4f)));
    }
    return audio::synth::effect(r);
  }();
  return clip;
}

audio::ClipPtr click() {
  // The app's soft button click.
  static const audio::ClipPtr clip = audio::synth::effect("click");
  return clip;
}

}  // namespace zv::games::roundball::clips
