// The SDL driver is only checked for opening (or falling back) cleanly: tests run with no sound
// card, on SDL's silent "dummy" output.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/audio/internal/mixer.h"
#include "platform/audio/internal/open_audio_device.h"
#include "platform/audio/internal/sdl_audio_device.h"
#include "platform/audio/internal/synth_presets.h"

namespace zv::audio {
namespace {

class SdlAudioDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }
};

TEST_F(SdlAudioDeviceTest, AutoOnASilentOutputChoosesTheNullDriver) {
  EXPECT_EQ(openAudioDevice(DriverChoice::Auto)->driverName(), "null");
  EXPECT_EQ(openAudioDevice(DriverChoice::Null)->driverName(), "null");
}

TEST_F(SdlAudioDeviceTest, OpensOrFallsBackAndPlaysWithoutCrashing) {
  Mixer mixer(openAudioDevice(DriverChoice::Sdl));
  const std::string_view driver = mixer.driverName();
  EXPECT_TRUE(driver == "sdl2_mixer" || driver == "null") << driver;
  const VoiceId click = mixer.play(synth::effect("click"), 0.5f);
  mixer.playMusic(synth::effect("chime"));
  mixer.setVolume(0.5f);
  mixer.pauseMusic();
  mixer.resumeMusic();
  mixer.update(0.016);
  EXPECT_NE(mixer.musicState(), MusicState::Paused);
  if (driver == "sdl2_mixer") {
    // A second output cannot be opened while this one lives.
    std::string whyNot;
    EXPECT_EQ(SdlAudioDevice::open(&whyNot), nullptr);
    EXPECT_FALSE(whyNot.empty());
    EXPECT_EQ(openAudioDevice(DriverChoice::Sdl)->driverName(), "null");
  }
  mixer.stop(click);
  mixer.stopMusic();
  EXPECT_EQ(mixer.device().activeVoices(), 0u);
}

TEST_F(SdlAudioDeviceTest, OpensAgainAfterClosing) {
  std::string first(openAudioDevice(DriverChoice::Sdl)->driverName());
  EXPECT_EQ(openAudioDevice(DriverChoice::Sdl)->driverName(), first);
}

}  // namespace
}  // namespace zv::audio
