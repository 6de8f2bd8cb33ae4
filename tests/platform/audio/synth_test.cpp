/*
 * Checks the synthesizer from its parts up to finished sounds: envelope, filter and oscillator,
 * then rendered recipes, then the named presets. A recipe is a list of layers, each with a wave,
 * pitch, gate time and envelope, which render() mixes into a clip. As nobody listens to the
 * result, the tests measure it instead: zero crossings stand for pitch, RMS for loudness, and the
 * band energies of band_energy.h for timbre.
 */
#include "platform/audio/internal/synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/internal/music_bed.h"
#include "platform/audio/internal/synth_presets.h"
#include "tests/platform/audio/band_energy.h"

namespace zv::audio::synth {
namespace {

// Counts sign changes between neighbours in [from, to), with zero counted as positive. A sine
// crosses twice per period, so more crossings in the same span mean a higher pitch; to must not
// exceed the size.
int zeroCrossings(const std::vector<float>& s, std::size_t from, std::size_t to) {
  int n = 0;
  for (std::size_t i = from + 1; i < to; ++i) n += (s[i - 1] < 0) != (s[i] < 0) ? 1 : 0;
  return n;
}

// The quietest bed sets the limit, so an effect below it is below all the music. The start value 1
// is an upper bound for samples within -1..1.
float quietestMusicRms() {
  float rms = 1;
  for (const std::string& name : musicNames()) rms = std::min(rms, music(name)->rms());
  return rms;
}

TEST(SynthPresets, AreShortAudibleAndQuieterThanTheMusic) {
  const float musicRms = quietestMusicRms();
  ASSERT_GE(presetNames().size(), 10u);
  for (const std::string& name : presetNames()) {
    SCOPED_TRACE(name);
    const ClipPtr clip = effect(name);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), name);
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_GT(clip->length(), 0.01);
    EXPECT_LE(clip->length(), kMaxEffectSeconds);
    EXPECT_GT(clip->peak(), 0.1f);
    EXPECT_LE(clip->peak(), kEffectPeak);
    EXPECT_LT(clip->peak(), music("calm")->peak());
    EXPECT_LT(clip->rms(), musicRms);
    // Starting or stopping off zero would click.
    EXPECT_LT(std::fabs(clip->samples().front()), 1e-3f);
    EXPECT_LT(std::fabs(clip->samples().back()), 1e-3f);
  }
}

TEST(SynthPresets, EachSoundsDifferent) {
  const auto names = presetNames();
  std::vector<std::vector<double>> fingerprints;
  // Comparing energy spread rather than samples means that two presets differing only in loudness
  // still count as the same sound.
  for (const std::string& name : names) fingerprints.push_back(test::bandEnergies(*effect(name)));
  for (std::size_t i = 0; i < names.size(); ++i)
    for (std::size_t j = i + 1; j < names.size(); ++j)
      EXPECT_GT(test::spectralDistance(fingerprints[i], fingerprints[j]), 0.25) << names[i] << " vs " << names[j];
}

TEST(SynthPresets, RenderOnceByNameAndUnknownNamesGiveNothing) {
  // Compares pointers, not samples: the second call must return the clip that is already rendered.
  EXPECT_EQ(effect("chime"), effect("chime"));
  EXPECT_EQ(effect("no-such-sound"), nullptr);
  EXPECT_EQ(findPreset("no-such-sound"), nullptr);
  ASSERT_NE(findPreset("thud"), nullptr);
}

TEST(SynthRender, CapsLengthAndLoudnessToTheHouseRules) {
  Layer drone;
  drone.fromHz = 220;
  // Held at full sustain for 2 s, the drone is meant to run past the length limit. The clip must
  // then be cut to the cap and still end near zero, although the envelope alone would not have
  // closed by a cut during the sustain.
  drone.gate = 2;
  drone.envelope = Envelope{0.01f, 0, 1, 0.1f};
  const AudioClip clip = render(Recipe{"long", {drone}, 1.0f});
  EXPECT_EQ(clip.frames(), static_cast<std::size_t>(std::ceil(kMaxEffectSeconds * kSampleRate)));
  EXPECT_FLOAT_EQ(clip.peak(), kEffectPeak);
  EXPECT_LT(std::fabs(clip.samples().back()), 1e-3f);
}

TEST(SynthRender, SameRecipeSameSamplesAndSeedChangesNoise) {
  Recipe hiss{"hiss", {Layer{Wave::Noise, 0, 0, 0, 0.05f}}};
  const AudioClip a = render(hiss), b = render(hiss);
  EXPECT_EQ(a.samples(), b.samples());
  hiss.seed = 2;
  // A changed seed is the only difference, so the noise must be drawn from it and not from a
  // shared generator.
  EXPECT_NE(render(hiss).samples(), a.samples());
}

TEST(SynthRender, LayersStartAtTheirOffset) {
  Layer late;
  late.start = 0.2f;
  late.gate = 0.1f;
  const AudioClip clip = render(Recipe{"late", {late}});
  // late.length() covers the note itself without its start offset, so the offset is added here.
  EXPECT_NEAR(clip.length(), 0.2 + late.length(), 1.0 / kSampleRate);
  const auto& s = clip.samples();
  // The first fifth of a second is the 0.2 s offset, and it must be exactly zero, not just quiet.
  EXPECT_TRUE(std::all_of(s.begin(), s.begin() + kSampleRate / 5, [](float v) { return v == 0; }));
}

TEST(SynthTone, HasItsPitchAndLengthOnEveryWave) {
  for (Wave wave : {Wave::Sine, Wave::Triangle, Wave::Square, Wave::Saw}) {
    SCOPED_TRACE(static_cast<int>(wave));
    const ClipPtr clip = tone(440, 0.2f, wave);
    EXPECT_NEAR(clip->length(), 0.2, 1.0 / kSampleRate);
    // Two zero crossings per period, over the steady middle of the note.
    const std::size_t from = kSampleRate / 20, to = kSampleRate * 3 / 20;
    // The span from 0.05 to 0.15 s holds 44 periods of 440 Hz, so 88 crossings; the margin of 2
    // allows for where the span cuts the wave.
    EXPECT_NEAR(zeroCrossings(clip->samples(), from, to), 2 * 440 / 10, 2);
  }
}

TEST(SynthRender, PitchSweepsTowardsItsTarget) {
  for (auto [from, to] : {std::pair{200.0f, 2000.0f}, std::pair{2000.0f, 200.0f}}) {
    Layer sweep;
    sweep.fromHz = from;
    sweep.toHz = to;
    sweep.gate = 0.4f;
    sweep.envelope = Envelope{0.005f, 0, 1, 0.02f};
    const AudioClip clip = render(Recipe{"sweep", {sweep}});
    const std::size_t quarter = clip.frames() / 4;
    const int early = zeroCrossings(clip.samples(), 0, quarter);
    const int late = zeroCrossings(clip.samples(), 3 * quarter, 4 * quarter);
    // Compares the first and last quarter of the clip: rising sweeps must cross zero more often at
    // the end, falling ones must not.
    EXPECT_EQ(early < late, from < to) << from << " -> " << to;
  }
}

TEST(SynthEnvelope, AttackDecaySustainRelease) {
  // The attack is linear but decay and release follow a squared curve. Halfway through the decay,
  // at 0.06 s, the level is 0.5 + 0.5 * 0.5² = 0.625, where a straight line would give 0.75.
  // Halfway through the release, at 1.1 s, it is 0.5 * 0.5² = 0.125. In the last row the gate
  // closes at 0.005 s with the level at 0.5, so the release starts there and gives 0.125 as well.
  const Envelope env{0.01f, 0.1f, 0.5f, 0.2f};
  struct Case {
    float t, gate, level;
  };
  for (const Case c : {Case{-1, 1, 0}, Case{0, 1, 0}, Case{0.005f, 1, 0.5f}, Case{0.01f, 1, 1}, Case{0.06f, 1, 0.625f},
                       Case{0.11f, 1, 0.5f}, Case{0.9f, 1, 0.5f}, Case{1.1f, 1, 0.125f}, Case{1.2f, 1, 0},
                       Case{0.105f, 0.005f, 0.125f}}) {  // closed mid-attack: releases from where it got to
    EXPECT_NEAR(env.level(c.t, c.gate), c.level, 1e-4f) << "t " << c.t << " gate " << c.gate;
  }
}

TEST(SynthFilter, PassesAndStopsTheRightBand) {
  using K = Filter::Kind;
  struct Case {
    K kind;
    float cutoff, toneHz;
    bool passes;
  };
  for (const Case c : {Case{K::LowPass, 500, 100, true}, Case{K::LowPass, 500, 5000, false},
                       Case{K::HighPass, 2000, 200, false}, Case{K::HighPass, 2000, 10000, true},
                       Case{K::BandPass, 1000, 1000, true}, Case{K::BandPass, 1000, 8000, false}}) {
    // A new filter for each case, since it carries state from sample to sample.
    StateVariableFilter filter(c.kind);
    double in = 0, out = 0;
    // Phase is counted in cycles, so one sample advances it by frequency over sample rate and fmod
    // wraps it at 1.
    const double step = c.toneHz / kSampleRate;
    for (int n = 0; n < kSampleRate / 10; ++n) {
      const float x = oscillator(Wave::Sine, std::fmod(step * n, 1.0), step);
      const float y = filter.process(x, c.cutoff, 0.7f);
      if (n > kSampleRate / 20) {  // after the filter settles
        in += x * x;
        out += y * y;
      }
    }
    // Both sums cover the same samples, so the root of their ratio is the RMS gain whatever the
    // tone's own level.
    const double gain = std::sqrt(out / in);
    if (c.passes)
      EXPECT_GT(gain, 0.7) << static_cast<int>(c.kind) << " " << c.toneHz;
    else
      EXPECT_LT(gain, 0.2) << static_cast<int>(c.kind) << " " << c.toneHz;
  }
}

}  // namespace
}  // namespace zv::audio::synth
