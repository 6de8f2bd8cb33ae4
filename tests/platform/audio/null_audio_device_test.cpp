/*
 * Checks the silent device that stands in for a sound card: it produces nothing but keeps
 * playheads, lanes and voice states as if it did. start() returns an id that tests false when
 * nothing was started, and advance() is the only clock. The start options used here are gain, loop
 * and lane, in that order.
 */
#include "platform/audio/internal/null_audio_device.h"

#include <gtest/gtest.h>

#include "tests/platform/audio/test_clips.h"

namespace zv::audio {
namespace {

using test::silentClip;

TEST(NullAudioDevice, OneShotPlaysForTheClipLengthThenEnds) {
  NullAudioDevice device;
  const VoiceId voice = device.start(silentClip(0.3), {});
  ASSERT_TRUE(voice);
  // 29 steps reach 0.29 s of the 0.3 s clip. The last step is 0.011 rather than 0.01 so that
  // rounding in the sum cannot leave the playhead just short of the end.
  for (int i = 0; i < 29; ++i) device.advance(0.01);
  EXPECT_EQ(device.state(voice), VoiceState::Playing);
  device.advance(0.011);
  EXPECT_EQ(device.state(voice), VoiceState::Stopped);
  EXPECT_EQ(device.activeVoices(), 0u);
}

TEST(NullAudioDevice, PausedVoiceHoldsItsPlayhead) {
  NullAudioDevice device;
  const VoiceId voice = device.start(silentClip(0.3), {});
  device.advance(0.1);
  device.setPaused(voice, true);
  device.advance(5);
  EXPECT_EQ(device.state(voice), VoiceState::Paused);
  EXPECT_DOUBLE_EQ(device.position(voice), 0.1);
  device.setPaused(voice, false);
  // The playhead goes on from 0.1 to 0.25 s, and the next 0.06 s carries it to 0.31, past the end.
  // The five paused seconds add nothing.
  device.advance(0.15);
  EXPECT_EQ(device.state(voice), VoiceState::Playing);
  device.advance(0.06);
  EXPECT_EQ(device.state(voice), VoiceState::Stopped);
}

TEST(NullAudioDevice, LoopWrapsInsteadOfEnding) {
  NullAudioDevice device;
  const VoiceId voice = device.start(silentClip(0.5), {1, true});
  device.advance(1.2);
  EXPECT_EQ(device.state(voice), VoiceState::Playing);
  // 1.2 s is two full passes of 0.5 s plus 0.2 s into the third.
  EXPECT_NEAR(device.position(voice), 0.2, 1e-9);
}

TEST(NullAudioDevice, NothingStartsForAnEmptyOrMissingClip) {
  NullAudioDevice device;
  EXPECT_FALSE(device.start(silentClip(0), {}));
  EXPECT_FALSE(device.start(nullptr, {}));
}

TEST(NullAudioDevice, EffectsBeyondTheLanesAreDroppedButMusicStillStarts) {
  NullAudioDevice device;
  const ClipPtr clip = silentClip(1);
  for (int i = 0; i < AudioDevice::kEffectLanes; ++i) ASSERT_TRUE(device.start(clip, {}));
  EXPECT_FALSE(device.start(clip, {}));
  // Music has its own lane, so it starts even with every effect lane taken.
  EXPECT_TRUE(device.start(clip, {1, true, Lane::Music}));
  device.advance(1);  // every effect ends, freeing the lanes
  EXPECT_TRUE(device.start(clip, {}));
}

TEST(NullAudioDevice, NewMusicReplacesTheOldOnItsLane) {
  NullAudioDevice device;
  // Both tracks loop, so the first can only stop by being replaced.
  const VoiceId first = device.start(silentClip(1), {1, true, Lane::Music});
  const VoiceId second = device.start(silentClip(1), {1, true, Lane::Music});
  EXPECT_EQ(device.state(first), VoiceState::Stopped);
  EXPECT_EQ(device.state(second), VoiceState::Playing);
}

TEST(NullAudioDevice, StaleIdsStayStoppedAfterNewVoicesStart) {
  NullAudioDevice device;
  const VoiceId old = device.start(silentClip(0.1), {});
  device.stop(old);
  const VoiceId fresh = device.start(silentClip(0.1), {});
  // Ids must not be reused, even when the new voice takes the freed lane; otherwise an old holder
  // would control a stranger's sound.
  EXPECT_NE(old, fresh);
  EXPECT_EQ(device.state(old), VoiceState::Stopped);
  device.setGain(old, 0.5f);  // acting on a stale id is harmless
  // The fresh voice keeps its default gain of 1, so the call on the old id did not reach it.
  EXPECT_FLOAT_EQ(device.gain(fresh), 1.0f);
}

}  // namespace
}  // namespace zv::audio
