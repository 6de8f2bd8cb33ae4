/*
 * Drives an AudioPlayer through a real Mixer on a NullAudioDevice and checks what reaches the
 * device. A player has one main voice, started by play() from its current clip, plus any number of
 * overlapping one-shots; volume, mute, pause and stop act on both kinds. Tests read gains and
 * voice counts from the device and states from the mixer. Time moves only when a test calls
 * mixer->update(), so clip lengths are compared with exact amounts of time.
 */
#include "platform/audio/internal/audio_player.h"

#include <gtest/gtest.h>

#include "platform/audio/internal/null_audio_device.h"
#include "tests/platform/audio/test_clips.h"

namespace zv::audio {
namespace {

using test::silentClip;

// The mixer owns the device; the raw pointer is kept so tests can inspect it, and is valid only
// while the mixer lives.
class AudioPlayerTest : public ::testing::Test {
 protected:
  AudioPlayerTest() {
    auto owned = std::make_unique<NullAudioDevice>();
    device = owned.get();
    mixer = std::make_shared<Mixer>(std::move(owned));
  }
  NullAudioDevice* device;
  std::shared_ptr<Mixer> mixer;
};

TEST_F(AudioPlayerTest, PlayCutsThePreviousSoundButNotTheOneShots) {
  AudioPlayer player(mixer);
  const VoiceId shot = player.playOneShot(silentClip(1));
  player.setClip(silentClip(1, "first"));
  player.play();
  const VoiceId first = player.mainVoice();
  player.setClip(silentClip(1, "second"));
  player.play();
  // The first voice's id was saved before the second play(), because mainVoice() then names the
  // new voice.
  EXPECT_EQ(mixer->state(first), VoiceState::Stopped);
  EXPECT_TRUE(mixer->isPlaying(player.mainVoice()));
  EXPECT_TRUE(mixer->isPlaying(shot));
}

TEST_F(AudioPlayerTest, OneShotsOverlapAtPlayerVolumeTimesScale) {
  AudioPlayer player(mixer);
  player.setVolume(0.5f);
  const VoiceId a = player.playOneShot(silentClip(1), 1.0f);
  const VoiceId b = player.playOneShot(silentClip(1), 0.5f);
  EXPECT_TRUE(mixer->isPlaying(a));
  EXPECT_TRUE(mixer->isPlaying(b));
  EXPECT_FLOAT_EQ(device->gain(a), 0.5f);
  // Player volume 0.5 times the one-shot's own scale 0.5 gives 0.25.
  EXPECT_FLOAT_EQ(device->gain(b), 0.25f);
  player.setVolume(1);  // reaches sounds already playing
  // The scale of 0.5 is remembered per one-shot: with the player at 1 the gain is 1 * 0.5, not 1.
  EXPECT_FLOAT_EQ(device->gain(b), 0.5f);
}

TEST_F(AudioPlayerTest, MuteSilencesMainVoiceAndOneShotsAndKeepsTheirVolumes) {
  AudioPlayer player(mixer);
  player.setClip(silentClip(1));
  player.setVolume(0.8f);
  player.play();
  const VoiceId shot = player.playOneShot(silentClip(1), 0.5f);
  player.setMute(true);
  EXPECT_FLOAT_EQ(device->gain(player.mainVoice()), 0);
  EXPECT_FLOAT_EQ(device->gain(shot), 0);
  EXPECT_TRUE(player.playOneShot(silentClip(1)));  // a muted source still runs its sounds
  player.setMute(false);
  EXPECT_FLOAT_EQ(device->gain(player.mainVoice()), 0.8f);
  // The shot returns to 0.8 * 0.5 = 0.4, so muting must not overwrite either factor.
  EXPECT_FLOAT_EQ(device->gain(shot), 0.4f);
}

TEST_F(AudioPlayerTest, PauseHoldsEverySoundAndUnPauseLetsThemGoOn) {
  AudioPlayer player(mixer);
  player.setClip(silentClip(1));
  player.play();
  const VoiceId shot = player.playOneShot(silentClip(0.3));
  player.pause();
  EXPECT_TRUE(player.isPaused());
  EXPECT_FALSE(player.isPlaying());
  // Five seconds is far beyond both clips, so they can only survive if paused voices do not
  // advance.
  mixer->update(5);
  // A click over paused music still sounds, and ends on its own.
  const VoiceId click = player.playOneShot(silentClip(0.1));
  EXPECT_TRUE(mixer->isPlaying(click));
  EXPECT_TRUE(player.isPlaying());
  mixer->update(0.2);
  // The 0.1 s click is over after 0.2 s, and the two voices left are paused, which does not count
  // as playing.
  EXPECT_FALSE(player.isPlaying());
  player.unPause();
  EXPECT_FALSE(player.isPaused());
  EXPECT_TRUE(mixer->isPlaying(player.mainVoice()));
  EXPECT_TRUE(mixer->isPlaying(shot));
}

TEST_F(AudioPlayerTest, StopEndsOneShotsToo) {
  AudioPlayer player(mixer);
  player.setClip(silentClip(1));
  player.setLoop(true);
  player.play();
  const VoiceId shot = player.playOneShot(silentClip(1));
  player.stop();
  EXPECT_FALSE(player.isPlaying());
  EXPECT_EQ(mixer->state(shot), VoiceState::Stopped);
  EXPECT_EQ(device->activeVoices(), 0u);
}

TEST_F(AudioPlayerTest, IsPlayingFollowsTheClipLengthUnlessLooping) {
  struct Case {
    bool loop;
    bool playingAfterTwoSeconds;
  };
  // Two seconds is four times the 0.5 s clip: a single pass is long over, while a loop is still
  // running.
  for (const Case c : {Case{false, false}, Case{true, true}}) {
    AudioPlayer player(mixer);
    player.setClip(silentClip(0.5));
    player.setLoop(c.loop);
    player.play();
    EXPECT_TRUE(player.isPlaying());
    mixer->update(2);
    EXPECT_EQ(player.isPlaying(), c.playingAfterTwoSeconds) << "loop " << c.loop;
  }
}

TEST_F(AudioPlayerTest, PlayWithoutAClipOnlyStopsTheMainVoice) {
  AudioPlayer player(mixer);
  player.setClip(silentClip(1));
  player.play();
  player.setClip(nullptr);
  player.play();
  EXPECT_FALSE(player.isPlaying());
  // play() stops the old main voice first and then has nothing to start, so the id must be empty
  // and not still name the stopped voice.
  EXPECT_FALSE(player.mainVoice());
}

TEST_F(AudioPlayerTest, DestroyingThePlayerStopsItsSounds) {
  {
    AudioPlayer player(mixer);
    player.setClip(silentClip(1));
    // Looping keeps the main voice from ending by itself, so its lane is freed only if the
    // destructor stops it.
    player.setLoop(true);
    player.play();
    player.playOneShot(silentClip(1));
    ASSERT_EQ(device->activeVoices(), 2u);
  }
  EXPECT_EQ(device->activeVoices(), 0u);
}

TEST_F(AudioPlayerTest, FinishedOneShotsFreeTheirLanes) {
  AudioPlayer player(mixer);
  const ClipPtr blip = silentClip(0.01);
  // Far more than the device's lanes: each finished one-shot must give its lane back.
  for (int i = 0; i < 10 * AudioDevice::kEffectLanes; ++i) {
    // ASSERT stops at the first refused start, and the printed index shows how many one-shots got
    // through. Each 0.01 s blip is over after the 0.02 s update.
    ASSERT_TRUE(player.playOneShot(blip)) << i;
    mixer->update(0.02);
  }
}

}  // namespace
}  // namespace zv::audio
