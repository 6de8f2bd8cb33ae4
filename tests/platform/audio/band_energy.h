// A coarse fingerprint of a sound for telling effects apart: the share of its energy in
// half-octave bands from 60 Hz up, from windowed FFT frames over the whole clip.
#pragma once

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

#include "platform/audio/internal/audio_clip.h"

namespace zv::audio::test {

// In-place, unscaled forward FFT. The size must be a power of two, because both the reordering and
// the doubling of len rely on halving n evenly.
inline void fft(std::vector<std::complex<double>>& a) {
  const std::size_t n = a.size();
  // Puts the input in bit-reversed order. j is i with its bits mirrored, counted up by carrying
  // from the top bit down: for n = 8, i = 1, 2, 3 gives j = 4, 2, 6. Swapping only when i < j
  // keeps a pair from being swapped back.
  for (std::size_t i = 1, j = 0; i < n; ++i) {
    std::size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
  for (std::size_t len = 2; len <= n; len <<= 1) {
    const double angle = -2 * std::numbers::pi / static_cast<double>(len);
    const std::complex<double> turn(std::cos(angle), std::sin(angle));
    for (std::size_t i = 0; i < n; i += len) {
      std::complex<double> w(1);
      for (std::size_t j = 0; j < len / 2; ++j) {
        const auto u = a[i + j], v = a[i + j + len / 2] * w;
        a[i + j] = u + v;
        a[i + j + len / 2] = u - v;
        w *= turn;
      }
    }
  }
}

// Reads the first channel only. Windows overlap by half, because the Hann window fades out each
// one's edges. The result sums to 1, or is all zeros for a silent or empty clip.
inline std::vector<double> bandEnergies(const AudioClip& clip, int bands = 16) {
  constexpr std::size_t kWindow = 1024;
  std::vector<double> power(kWindow / 2, 0.0);
  const auto& s = clip.samples();
  const std::size_t frames = clip.frames();
  for (std::size_t offset = 0; offset < frames; offset += kWindow / 2) {
    std::vector<std::complex<double>> a(kWindow);
    for (std::size_t i = 0; i < kWindow; ++i) {
      const double hann = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * static_cast<double>(i) / (kWindow - 1));
      const std::size_t f = offset + i;
      // Frames past the end count as silence, so clips shorter than a window still work.
      a[i] = f < frames ? s[f * static_cast<std::size_t>(clip.channels())] * hann : 0.0;
    }
    fft(a);
    for (std::size_t k = 0; k < kWindow / 2; ++k) power[k] += std::norm(a[k]);
  }
  std::vector<double> energy(static_cast<std::size_t>(bands), 0.0);
  double total = 0;
  // Bin 0 is skipped: it is the constant offset, and log2 of 0 Hz has no finite value.
  for (std::size_t k = 1; k < kWindow / 2; ++k) {
    const double hz = static_cast<double>(k) * kSampleRate / kWindow;
    // Two bands per octave: 120 Hz gives log2(2) * 2 = band 2. Anything below 60 Hz falls into
    // band 0, and with 16 bands everything from about 10.9 kHz up lands in band 15.
    const int band = std::clamp(static_cast<int>(std::floor(std::log2(hz / 60.0) * 2)), 0, bands - 1);
    energy[static_cast<std::size_t>(band)] += power[k];
    total += power[k];
  }
  if (total > 0)
    for (double& e : energy) e /= total;
  return energy;
}

// 0 for the same spread of energy, 2 for energy in entirely different bands.
inline double spectralDistance(const std::vector<double>& a, const std::vector<double>& b) {
  // The loop is bounded by a alone, so b needs at least as many bands.
  double d = 0;
  for (std::size_t i = 0; i < a.size(); ++i) d += std::fabs(a[i] - b[i]);
  return d;
}

}  // namespace zv::audio::test
