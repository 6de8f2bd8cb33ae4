/*
 * Checks how the Mixer turns volumes, mute and music commands into what its device plays. Effects
 * are separate voices addressed by id, while music is a single looping track with its own state.
 * Device gain is derived from the voice volume, the master volume and the mute flag, so each can
 * change without losing the others. The last test covers the app-wide mixer that the rest of the
 * program shares.
 */
#include "platform/audio/internal/mixer.h"

#include <gtest/gtest.h>

#include "platform/audio/internal/null_audio_device.h"
#include "tests/platform/audio/test_clips.h"

namespace zv::audio {
namespace {

using test::silentClip;

// Reads results straight from the device, which the mixer owns, so the raw pointer must not
// outlive it.
class MixerTest : public ::testing::Test {
 protected:
  MixerTest() {
    auto owned = std::make_unique<NullAudioDevice>();
    device = owned.get();
    mixer = std::make_unique<Mixer>(std::move(owned));
  }
  NullAudioDevice* device;
  std::unique_ptr<Mixer> mixer;
};

TEST_F(MixerTest, DeviceGainIsVoiceVolumeTimesMasterUnlessMuted) {
  const VoiceId effect = mixer->play(silentClip(1), 0.5f);
  mixer->playMusic(silentClip(2), 0.8f);
  const VoiceId music = mixer->musicVoice();

  struct Case {
    float master;
    bool muted;
    float effectGain, musicGain;
  };
  // Master is clamped to 0..1: 2 acts like 1 and -1 like 0. The rows run on the same two voices,
  // so the last one also proves that mute and zero volume left the voice volumes 0.5 and 0.8
  // intact.
  for (const Case& c : {Case{1, false, 0.5f, 0.8f}, Case{0.5f, false, 0.25f, 0.4f}, Case{0.5f, true, 0, 0},
                        Case{2, false, 0.5f, 0.8f}, Case{-1, false, 0, 0}, Case{1, false, 0.5f, 0.8f}}) {
    mixer->setVolume(c.master);
    mixer->setMuted(c.muted);
    EXPECT_FLOAT_EQ(device->gain(effect), c.effectGain) << c.master << " muted " << c.muted;
    EXPECT_FLOAT_EQ(device->gain(music), c.musicGain) << c.master << " muted " << c.muted;
  }
}

TEST_F(MixerTest, VoicesStartedWhileMutedAreSilentAndComeBackOnUnmute) {
  mixer->setMuted(true);
  mixer->setVolume(0.5f);
  const VoiceId voice = mixer->play(silentClip(1), 0.6f);
  EXPECT_FLOAT_EQ(device->gain(voice), 0);
  mixer->setMuted(false);
  // 0.6 * 0.5 = 0.3: both the voice volume and a master set during mute are kept and take effect
  // on unmute.
  EXPECT_FLOAT_EQ(device->gain(voice), 0.3f);
  mixer->setVoiceVolume(voice, 1);
  EXPECT_FLOAT_EQ(device->gain(voice), 0.5f);
}

TEST_F(MixerTest, MuteSilencesButTimeRunsOn) {
  const VoiceId voice = mixer->play(silentClip(0.3));
  mixer->setMuted(true);
  mixer->update(0.2);
  EXPECT_TRUE(mixer->isPlaying(voice));
  // 0.4 s in total outlasts the 0.3 s clip, so a muted voice ends on time.
  mixer->update(0.2);
  EXPECT_FALSE(mixer->isPlaying(voice));
  // A voice that has ended reports volume 0 instead of its last value.
  EXPECT_FLOAT_EQ(mixer->voiceVolume(voice), 0);
}

TEST_F(MixerTest, VoiceControls) {
  const VoiceId voice = mixer->play(silentClip(0.3), 0.7f);
  mixer->pause(voice);
  EXPECT_EQ(mixer->state(voice), VoiceState::Paused);
  EXPECT_FALSE(mixer->isPlaying(voice));
  // Longer than the whole clip, so the voice could not be resumed if pausing let it run on.
  mixer->update(1);
  mixer->resume(voice);
  EXPECT_TRUE(mixer->isPlaying(voice));
  EXPECT_FLOAT_EQ(mixer->voiceVolume(voice), 0.7f);
  mixer->stop(voice);
  EXPECT_EQ(mixer->state(voice), VoiceState::Stopped);
}

// Each row: an action on the music, then the state it leaves and whether the loop is heard.
TEST_F(MixerTest, MusicStates) {
  const ClipPtr calm = silentClip(2, "calm");
  const ClipPtr lively = silentClip(2, "lively");
  enum class Act { Play, PlayOther, Pause, Resume, Stop };
  struct Step {
    Act act;
    MusicState expected;
    const char* clip;  // the track on the lane afterwards, null when none
  };
  // The rows form one sequence: each starts from the state the row before it left, so inserting or
  // reordering rows changes what later ones expect.
  const Step steps[] = {
      {Act::Pause, MusicState::Stopped, nullptr},     // nothing to pause
      {Act::Resume, MusicState::Stopped, nullptr},    // nothing to resume
      {Act::Play, MusicState::Playing, "calm"},
      {Act::Resume, MusicState::Playing, "calm"},     // already playing
      {Act::Pause, MusicState::Paused, "calm"},
      {Act::Pause, MusicState::Paused, "calm"},
      {Act::Resume, MusicState::Playing, "calm"},
      {Act::Pause, MusicState::Paused, "calm"},
      {Act::PlayOther, MusicState::Playing, "lively"},  // play while paused replaces the track
      {Act::Stop, MusicState::Stopped, nullptr},
      {Act::Resume, MusicState::Stopped, nullptr},    // a stopped track does not come back
      {Act::Stop, MusicState::Stopped, nullptr},
      {Act::Play, MusicState::Playing, "calm"},
  };
  int row = 0;
  for (const Step& s : steps) {
    switch (s.act) {
      case Act::Play: mixer->playMusic(calm); break;
      case Act::PlayOther: mixer->playMusic(lively); break;
      case Act::Pause: mixer->pauseMusic(); break;
      case Act::Resume: mixer->resumeMusic(); break;
      case Act::Stop: mixer->stopMusic(); break;
    }
    // Time passes after every action, paused rows included, so a state that held only at the
    // moment of the call would show up.
    mixer->update(0.7);  // longer than a loop in a few steps: the music must not end by itself
    EXPECT_EQ(mixer->musicState(), s.expected) << "row " << row;
    if (s.clip) {
      // ASSERT, because the next line dereferences the clip.
      ASSERT_TRUE(mixer->musicClip()) << "row " << row;
      EXPECT_EQ(mixer->musicClip()->name(), s.clip) << "row " << row;
    } else {
      EXPECT_FALSE(mixer->musicClip()) << "row " << row;
    }
    // Exactly one voice while there is a track: replacing never leaves the old one sounding.
    EXPECT_EQ(device->activeVoices(), s.clip ? 1u : 0u) << "row " << row;
    ++row;
  }
}

TEST_F(MixerTest, PlayMusicRestartsFromTheTop) {
  mixer->playMusic(silentClip(2));
  mixer->update(1.5);
  // Passing the current track back in must still restart it, and the clip has to survive its own
  // voice being replaced.
  mixer->playMusic(mixer->musicClip());
  // No update follows the restart, so the position is exactly 0; carrying on would give 1.5.
  EXPECT_DOUBLE_EQ(device->position(mixer->musicVoice()), 0.0);
}

TEST_F(MixerTest, MusicVolumeFollowsMaster) {
  mixer->playMusic(silentClip(2), 0.5f);
  mixer->setMusicVolume(0.9f);
  mixer->setVolume(0.5f);
  // The new music volume replaces the starting 0.5, giving 0.9 * 0.5 = 0.45.
  EXPECT_FLOAT_EQ(device->gain(mixer->musicVoice()), 0.45f);
}

TEST(AppMixer, FallsBackToASilentMixerUntilOneIsInstalled) {
  // The app mixer is shared by the whole process, so the test clears it first to reach the
  // fallback and again at the end so later tests do not inherit its mixer.
  setAppMixer(nullptr);
  EXPECT_EQ(appMixer()->driverName(), "null");
  auto installed = std::make_shared<Mixer>(std::make_unique<NullAudioDevice>());
  setAppMixer(installed);
  EXPECT_EQ(appMixer(), installed);
  setAppMixer(nullptr);
}

}  // namespace
}  // namespace zv::audio
