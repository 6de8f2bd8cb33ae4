/*
 * Turns a recipe into a mono clip of float samples. render() sizes one buffer from the layer that
 * ends last, renderLayer() adds the layers into it, running each sample through oscillator or
 * noise, filter and envelope, and the mix is then faded at its ends and scaled to its peak. Phase,
 * noise and filter state start afresh for each layer, so layers share nothing but the output
 * buffer.
 */
#include "platform/audio/internal/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zv::audio::synth {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// The polynomial band-limited step: smooths the jump of a square or saw over one sample.
double polyBlep(double t, double dt) {
  // Just after the wrap this runs from -1 up to 0; just before it, the branch below runs from 0 up
  // to 1. Added to a jump from -1 to 1, both sides meet at 0.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

// Exponential glide from `from` to `to` (0 = no glide) as `progress` goes 0..1.
float glide(float from, float to, float progress) {
  // A real glide needs a positive `from`, since the ratio divides by it. From 1400 to 900, halfway
  // gives about 1122, the geometric mean.
  if (to <= 0 || to == from) return from;
  return from * std::pow(to / from, progress);
}

void renderLayer(const Layer& layer, std::uint32_t seed, std::vector<float>& out) {
  const float length = layer.length();
  if (length <= 0 || layer.gain == 0) return;
  const auto first = static_cast<std::size_t>(std::lround(std::max(layer.start, 0.0f) * kSampleRate));
  const auto count = static_cast<std::size_t>(std::ceil(length * kSampleRate));
  Noise noise(seed);
  StateVariableFilter filter(layer.filter.kind);
  double phase = 0;
  for (std::size_t n = 0; n < count && first + n < out.size(); ++n) {
    const float t = static_cast<float>(n) / kSampleRate;
    const float progress = t / length;
    // Sweeps span gate plus release, so toHz is reached as the layer dies away, not when the gate
    // closes.
    const double step = glide(layer.fromHz, layer.toHz, progress) / kSampleRate;
    float s = layer.wave == Wave::Noise ? noise.next() : oscillator(layer.wave, phase, step, layer.pulseWidth);
    phase += step;
    // Keeps phase in [0, 1), which the oscillator's branches rely on.
    phase -= std::floor(phase);
    if (layer.filter.kind != Filter::Kind::None)
      s = filter.process(s, glide(layer.filter.fromHz, layer.filter.toHz, progress), layer.filter.resonance);
    out[first + n] += s * layer.envelope.level(t, layer.gate) * layer.gain;
  }
}

// Short ramps at both ends: a clip that starts or stops off zero clicks.
void softenEdges(std::vector<float>& samples) {
  // 22 and 132 samples at 44100 Hz. The quarter-length limit stops the two ramps from overlapping
  // in a tiny clip.
  const std::size_t in = std::min<std::size_t>(samples.size() / 4, kSampleRate / 2000);   // 0.5 ms
  const std::size_t out = std::min<std::size_t>(samples.size() / 4, kSampleRate / 333);   // 3 ms
  for (std::size_t i = 0; i < in; ++i) samples[i] *= static_cast<float>(i) / static_cast<float>(in);
  for (std::size_t i = 0; i < out; ++i) samples[samples.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

}  // namespace

float oscillator(Wave wave, double phase, double step, float pulseWidth) {
  step = std::clamp(step, 1e-9, 0.5);
  switch (wave) {
    case Wave::Sine: return static_cast<float>(std::sin(kTwoPi * phase));
    case Wave::Triangle:
      // Starts at 0 and rises, like the sine, so a note never opens on a jump.
      if (phase < 0.25) return static_cast<float>(4.0 * phase);
      if (phase < 0.75) return static_cast<float>(2.0 - 4.0 * phase);
      return static_cast<float>(4.0 * phase - 4.0);
    case Wave::Saw: return static_cast<float>(2.0 * phase - 1.0 - polyBlep(phase, step));
    case Wave::Square: {
      const double width = std::clamp(static_cast<double>(pulseWidth), 0.05, 0.95);
      double v = phase < width ? 1.0 : -1.0;
      v += polyBlep(phase, step);
      // The shifted phase is 0 where phase equals width, so the falling edge gets the same
      // smoothing, subtracted.
      v -= polyBlep(std::fmod(phase + 1.0 - width, 1.0), step);
      return static_cast<float>(v);
    }
    case Wave::Noise: break;  // not periodic: see Noise
  }
  return 0.0f;
}

float Envelope::level(float t, float gate) const {
  if (t < 0) return 0;
  // Level while the gate is open. The decay is a squared curve: with sustain 0, half the decay
  // time leaves 0.25. A zero attack or decay skips its division.
  auto held = [this](float at) {
    if (at < attack) return at / attack;
    const float d = decay > 0 ? (at - attack) / decay : 1.0f;
    if (d >= 1) return sustain;
    return sustain + (1 - sustain) * (1 - d) * (1 - d);
  };
  if (t <= gate) return held(t);
  const float r = release > 0 ? (t - gate) / release : 1.0f;
  if (r >= 1) return 0;
  // Falls from the level the gate closed on, so closing mid-attack makes no jump: attack 0.2 with
  // gate 0.1 releases from 0.5.
  return held(gate) * (1 - r) * (1 - r);
}

float StateVariableFilter::process(float in, float cutoffHz, float resonance) {
  // tan() grows without bound towards half the sample rate, so the cutoff stops at 0.45 of it.
  const float fc = std::clamp(cutoffHz, 10.0f, 0.45f * kSampleRate);
  const float g = static_cast<float>(std::tan(std::numbers::pi * fc / kSampleRate));
  const float k = 1.0f / std::max(resonance, 0.1f);
  const float a1 = 1.0f / (1.0f + g * (g + k));
  const float a2 = g * a1;
  const float a3 = g * a2;
  const float v3 = in - low_;
  const float v1 = a1 * band_ + a2 * v3;
  const float v2 = low_ + a2 * band_ + a3 * v3;
  // Both integrator states carry over to the next sample, so calls must follow sample order, with
  // one filter per stream.
  band_ = 2 * v1 - band_;
  low_ = 2 * v2 - low_;
  switch (kind_) {
    case Filter::Kind::LowPass: return v2;
    case Filter::Kind::HighPass: return in - k * v1 - v2;
    case Filter::Kind::BandPass: return k * v1;  // unity gain at the centre
    case Filter::Kind::None: break;
  }
  return in;
}

float Noise::next() {
  // Xorshift: a zero state would stay zero for good, hence the constructor's replacement for seed
  // 0.
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return static_cast<float>(state_) / 2147483648.0f - 1.0f;
}

AudioClip render(const Recipe& recipe) {
  float length = 0;
  for (const Layer& layer : recipe.layers) length = std::max(length, std::max(layer.start, 0.0f) + layer.length());
  length = std::min(length, kMaxEffectSeconds);
  std::vector<float> samples(static_cast<std::size_t>(std::ceil(length * kSampleRate)), 0.0f);
  // The layer index enters the seed so that noise layers in one recipe differ: seed 1 gives 7919,
  // then 7920.
  for (std::size_t i = 0; i < recipe.layers.size(); ++i)
    renderLayer(recipe.layers[i], recipe.seed * 7919u + static_cast<std::uint32_t>(i), samples);
  // Fading comes before the peak is measured; the other way round, a peak inside a ramp would
  // leave the clip below its target.
  softenEdges(samples);
  float peak = 0;
  for (float s : samples) peak = std::max(peak, std::fabs(s));
  if (peak > 0) {
    const float target = std::clamp(recipe.peak, 0.0f, kEffectPeak);
    const float scale = target / peak;
    // The clamp only trims float rounding, so the cap holds exactly.
    for (float& s : samples) s = std::clamp(s * scale, -target, target);
  }
  return AudioClip(recipe.name, 1, std::move(samples));
}

ClipPtr effect(const Recipe& recipe) { return share(render(recipe)); }

ClipPtr tone(float hz, float seconds, Wave wave, float peak) {
  seconds = std::clamp(seconds, 0.0f, kMaxEffectSeconds);
  // Short notes give a third to the release: 0.06 s becomes gate 0.04 and release 0.02. The two
  // add up to `seconds`, so the release survives the length cap.
  const float release = std::min(0.03f, seconds / 3);
  Layer note;
  note.wave = wave;
  note.fromHz = hz;
  note.gate = seconds - release;
  note.envelope = Envelope{0.005f, 0.0f, 1.0f, release};
  return effect(Recipe{"tone", {note}, peak});
}

float noteHz(float midiNote) { return 440.0f * std::pow(2.0f, (midiNote - 69.0f) / 12.0f); }

Layer voice(Wave wave, float fromHz, float toHz, float start, float gate, float gain, Envelope env, Filter filter) {
  Layer l;
  l.wave = wave;
  l.fromHz = fromHz;
  l.toHz = toHz;
  l.start = start;
  l.gate = gate;
  l.gain = gain;
  l.envelope = env;
  l.filter = filter;
  return l;
}

}  // namespace zv::audio::synth
