/*
 * Checks the AudioSource component inside a running World: when it starts, what silences it, and
 * which parts of it a copy takes over. The fixture installs an app-wide mixer on a null device and
 * adds an AudioSystem to the world, so world->step() also moves the sound clock. Sources play
 * through that mixer, and the tests count voices on its device.
 */
#include "platform/audio/internal/audio_source.h"

#include <gtest/gtest.h>

#include "platform/audio/internal/audio_system.h"
#include "platform/audio/internal/null_audio_device.h"
#include "platform/engine/internal/world.h"
#include "tests/platform/audio/test_clips.h"

namespace zv {
namespace {

using audio::test::silentClip;

class AudioSourceTest : public ::testing::Test {
 protected:
  AudioSourceTest() {
    auto owned = std::make_unique<audio::NullAudioDevice>();
    device = owned.get();
    // The mixer goes in before any source exists, since sources find it through the app-wide
    // setting and not through the world.
    audio::setAppMixer(std::make_shared<audio::Mixer>(std::move(owned)));
    world = std::make_unique<World>();
    world->addSystem<audio::AudioSystem>();
  }
  ~AudioSourceTest() override {
    // The world goes first, so its sources are torn down while their mixer is still installed;
    // clearing the mixer then keeps this device from leaking into later tests.
    world.reset();
    audio::setAppMixer(nullptr);
  }
  // Settings are made inside the scene builder, so they are in place when the source is enabled;
  // with playOnAwake it is already sounding when loadScene returns. The builder captures locals by
  // reference, so scene "s" must not be loaded again after this returns without being registered
  // anew.
  AudioSource* makeSource(audio::ClipPtr clip, bool playOnAwake, bool loop = false) {
    world->registerScene("s", [&](World& w) {
      auto* source = w.createObject("speaker")->addComponent<AudioSource>();
      source->setClip(clip);
      source->setPlayOnAwake(playOnAwake);
      source->setLoop(loop);
    });
    world->loadScene("s");
    return world->find("speaker")->getComponent<AudioSource>();
  }
  audio::NullAudioDevice* device;
  std::unique_ptr<World> world;
};

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenEnabledAndTheFrameClockEndsIt) {
  AudioSource* source = makeSource(silentClip(0.3), true);
  EXPECT_TRUE(source->isPlaying());
  world->step(0.2f);
  EXPECT_TRUE(source->isPlaying());
  // The steps add up to 0.4 s, past the end of the 0.3 s clip.
  world->step(0.2f);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, SoundRunsInRealTimeWhileTheGameIsPaused) {
  AudioSource* source = makeSource(silentClip(0.3), true);
  // With a time scale of 0 game time stands still, so the clip can only end if sound is advanced
  // by unscaled time.
  world->time().timeScale = 0;
  world->step(0.4f);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, WithoutPlayOnAwakeStaysSilentUntilPlayed) {
  AudioSource* source = makeSource(silentClip(1), false);
  EXPECT_FALSE(source->isPlaying());
  source->playOneShot(silentClip(0.1), 0.5f);
  EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, DisablingOrDestroyingSilencesIt) {
  AudioSource* source = makeSource(silentClip(1), true, true);
  source->playOneShot(silentClip(1));
  source->setEnabled(false);
  EXPECT_EQ(device->activeVoices(), 0u);
  source->play();  // refused: a disabled source cannot play
  EXPECT_EQ(device->activeVoices(), 0u);
  source->setEnabled(true);  // playOnAwake starts it again
  EXPECT_TRUE(source->isPlaying());
  world->destroy(&source->gameObject());
  world->step(0.01f);
  // The main clip loops and the step is only 0.01 s, so silence here comes from the destruction
  // and not from a clip running out.
  EXPECT_EQ(device->activeVoices(), 0u);
}

TEST_F(AudioSourceTest, TemplateCopiesTakeSettingsButNotPlayback) {
  world->registerScene("s", [](World&) {});
  world->loadScene("s");
  GameObject* original = world->createObject("original");
  auto* source = original->addComponent<AudioSource>();
  // With playOnAwake off, a copy that plays could only have inherited the original's running
  // playback.
  source->setPlayOnAwake(false);
  source->setClip(silentClip(1, "hum"));
  source->setVolume(0.4f);
  source->setLoop(true);
  source->setMute(true);
  source->play();
  AudioSource* copy = world->instantiate(*source);
  ASSERT_NE(copy, nullptr);
  EXPECT_FALSE(copy->isPlaying());
  EXPECT_EQ(copy->clip()->name(), "hum");
  EXPECT_FLOAT_EQ(copy->volume(), 0.4f);
  EXPECT_TRUE(copy->loop());
  EXPECT_TRUE(copy->mute());
  EXPECT_FALSE(copy->playOnAwake());
}

}  // namespace
}  // namespace zv
