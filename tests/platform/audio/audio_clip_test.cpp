/*
 * Pins down AudioClip's sample bookkeeping: which buffers the constructor refuses, how interleaved
 * samples turn into frames and seconds, and how levels carry over to and from 16-bit PCM.
 */
#include "platform/audio/internal/audio_clip.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace zv::audio {
namespace {

TEST(AudioClip, RejectsChannelCountsAndPartialFrames) {
  EXPECT_THROW(AudioClip("bad", 3, std::vector<float>(6)), std::invalid_argument);
  EXPECT_THROW(AudioClip("bad", 0, {}), std::invalid_argument);
  EXPECT_THROW(AudioClip("bad", 2, std::vector<float>(3)), std::invalid_argument);
}

TEST(AudioClip, LengthCountsFramesNotSamples) {
  AudioClip stereo("s", 2, std::vector<float>(2 * kSampleRate / 10));
  EXPECT_EQ(stereo.frames(), static_cast<std::size_t>(kSampleRate / 10));
  EXPECT_DOUBLE_EQ(stereo.length(), 0.1);
}

TEST(AudioClip, DeviceFormatCopiesMonoToBothSidesAndClips) {
  AudioClip mono("m", 1, {0.5f, -2.0f, 1.5f});
  // Clipping is symmetric: -2.0 becomes -32767, not -32768, and each mono sample appears twice in
  // a row, left then right.
  EXPECT_EQ(mono.toInt16Stereo(), (std::vector<std::int16_t>{16384, 16384, -32767, -32767, 32767, 32767}));
  AudioClip stereo("s", 2, {0.25f, -0.25f});
  EXPECT_EQ(stereo.toInt16Stereo(), (std::vector<std::int16_t>{8192, -8192}));
}

TEST(AudioClip, FromInt16KeepsLevels) {
  // Full scale on the way in is 32768, so 16384 reads as exactly 0.5 and -32768 as -1.0, which
  // sets the peak.
  const std::int16_t pcm[] = {0, 16384, -32768, 8192};
  AudioClip clip = AudioClip::fromInt16("pcm", 2, pcm);
  EXPECT_EQ(clip.frames(), 2u);
  EXPECT_FLOAT_EQ(clip.peak(), 1.0f);
  EXPECT_FLOAT_EQ(clip.samples()[1], 0.5f);
}

}  // namespace
}  // namespace zv::audio
