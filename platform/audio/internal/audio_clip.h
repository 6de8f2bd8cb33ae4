// A named block of PCM sound: what every voice plays. Clips are immutable once made and shared
// by pointer, so a clip can be playing on several voices while a game still holds it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace zv::audio {

// One rate for every clip and the device: nothing is ever resampled.
inline constexpr int kSampleRate = 44100;

class AudioClip {
 public:
  // `samples` are interleaved frames of `channels` (1 = mono, 2 = stereo) in -1..1.
  // Throws std::invalid_argument for another channel count or a partial last frame.
  AudioClip(std::string name, int channels, std::vector<float> samples);
  static AudioClip fromInt16(std::string name, int channels, std::span<const std::int16_t> samples);

  const std::string& name() const { return name_; }
  int channels() const { return channels_; }
  const std::vector<float>& samples() const { return samples_; }
  std::size_t frames() const { return samples_.size() / static_cast<std::size_t>(channels_); }
  double length() const { return static_cast<double>(frames()) / kSampleRate; }  // seconds
  bool empty() const { return samples_.empty(); }

  float peak() const;  // largest absolute sample
  float rms() const;   // root mean square over all samples

  // The device's format: 16-bit stereo, mono copied to both sides, out-of-range samples clipped.
  std::vector<std::int16_t> toInt16Stereo() const;

 private:
  std::string name_;
  int channels_;
  std::vector<float> samples_;
};

using ClipPtr = std::shared_ptr<const AudioClip>;

inline ClipPtr share(AudioClip clip) { return std::make_shared<const AudioClip>(std::move(clip)); }

}  // namespace zv::audio
