/*
 * Builds clips from float or 16-bit samples and measures or exports them. Both ways in go through
 * the constructor, which rejects anything but whole mono or stereo frames, so the other methods
 * index the samples without checking the layout again.
 */
#include "platform/audio/internal/audio_clip.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace zv::audio {

AudioClip::AudioClip(std::string name, int channels, std::vector<float> samples)
    : name_(std::move(name)), channels_(channels), samples_(std::move(samples)) {
  // Must come before the remainder below, which would divide by zero for 0 channels. The messages
  // read name_ because the parameter has been moved from.
  if (channels_ != 1 && channels_ != 2)
    throw std::invalid_argument("audio clip '" + name_ + "': channels must be 1 or 2");
  if (samples_.size() % static_cast<std::size_t>(channels_) != 0)
    throw std::invalid_argument("audio clip '" + name_ + "': sample count is not whole frames");
}

AudioClip AudioClip::fromInt16(std::string name, int channels, std::span<const std::int16_t> samples) {
  std::vector<float> converted(samples.size());
  // -32768 becomes exactly -1 and 32767 just under 1.
  std::transform(samples.begin(), samples.end(), converted.begin(),
                 [](std::int16_t s) { return static_cast<float>(s) / 32768.0f; });
  return AudioClip(std::move(name), channels, std::move(converted));
}

float AudioClip::peak() const {
  float p = 0;
  for (float s : samples_) p = std::max(p, std::fabs(s));
  return p;
}

float AudioClip::rms() const {
  if (samples_.empty()) return 0;
  double sum = 0;
  for (float s : samples_) sum += static_cast<double>(s) * s;
  return static_cast<float>(std::sqrt(sum / static_cast<double>(samples_.size())));
}

std::vector<std::int16_t> AudioClip::toInt16Stereo() const {
  auto toInt16 = [](float s) {
    // Clamping first keeps the cast in range: 1.5 gives 32767, -1 gives -32767.
    return static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
  };
  std::vector<std::int16_t> out(frames() * 2);
  for (std::size_t f = 0; f < frames(); ++f) {
    const float left = samples_[f * static_cast<std::size_t>(channels_)];
    const float right = channels_ == 2 ? samples_[f * 2 + 1] : left;
    out[f * 2] = toInt16(left);
    out[f * 2 + 1] = toInt16(right);
  }
  return out;
}

}  // namespace zv::audio
