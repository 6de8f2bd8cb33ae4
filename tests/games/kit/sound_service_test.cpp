/*
 * Drives the sound managers in a live world and checks the limit on overlapping plays, volume
 * scaling, the music and mute switches, and the one-instance rule. The fixture adds a
 * SoundManager, gives it clips of known length and records its soundPlayed events, so tests count
 * announced plays instead of listening to output. Tests move time on with frames(), a sixtieth of
 * a second per frame by default, and pick frame counts on either side of the moment a slot comes
 * free.
 */
#include <gtest/gtest.h>

#include <vector>

#include "games/kit/sound_managers.h"
#include "platform/audio/internal/audio_source.h"
#include "tests/games/kit/kit_fixture.h"

namespace zv::tovik {
namespace {

audio::ClipPtr clipOf(double seconds) {
  // The cast cuts a fraction of a sample off, so the clip is never longer than asked; timing
  // checks depend on this length.
  return audio::share(audio::AudioClip("test", 1, std::vector<float>(std::size_t(seconds * audio::kSampleRate), 0.1f)));
}

class SoundServices : public testing::KitTest {
 protected:
  SoundServices() {
    sounds = add<SoundManager>("SoundManager");
    sounds->button.clip = clipOf(0.2);
    sounds->gameOver.clip = clipOf(0.4);
    sounds->passLevel.clip = clipOf(2.0);  // the music in these tests
    // The event passes the sound by reference, and its address is kept as its identity: playsOf()
    // tells button from gameOver even if both held the same clip.
    played = sounds->soundPlayed.scoped([this](const Sound& s, float volume) {
      plays.push_back({&s, volume});
    });
    // One frame lets the added component start before a test body uses it.
    frames(1);
  }
  struct Play {
    const Sound* sound;
    float volume;
  };
  int playsOf(const Sound& s) const {
    int n = 0;
    for (auto& p : plays) n += p.sound == &s;
    return n;
  }
  SoundManager* sounds;
  std::vector<Play> plays;
  // Declared after plays, so it is destroyed first and the callback can't write into a vector that
  // is already gone.
  Subscription played;
};

TEST_F(SoundServices, TheEighthOverlappingPlayIsDroppedWhileAnotherSoundStillPlays) {
  // All eight calls fall within one frame, so no slot can come free between them.
  for (int i = 0; i < 8; ++i) sounds->PlaySound(sounds->button);
  EXPECT_EQ(playsOf(sounds->button), 7);
  EXPECT_EQ(sounds->button.simultaneousPlayCount, 7);
  sounds->PlaySound(sounds->gameOver);
  EXPECT_EQ(playsOf(sounds->gameOver), 1) << "the limit is per sound";

  // The slots come free at 70 % of the 0.2 s clip, before the clip has ended.
  frames(8);  // 0.133 s
  // 70 % of 0.2 s is 0.14 s: eight frames stay just under it, ten are past it.
  EXPECT_EQ(sounds->button.simultaneousPlayCount, 7);
  frames(2);  // 0.167 s
  EXPECT_EQ(sounds->button.simultaneousPlayCount, 0);
  sounds->PlaySound(sounds->button);
  EXPECT_EQ(playsOf(sounds->button), 8);
}

TEST_F(SoundServices, OverlappingPlaysAreScaledDownUnlessAskedNotTo) {
  struct Case {
    bool autoScale;
    float maxVolume;
    float first, second, third;
  };
  // With scaling on, the nth overlapping play gets maxVolume / n: 0.6 gives 0.6, 0.3 and 0.2. With
  // it off, each gets maxVolume itself.
  for (const Case& c : {Case{true, 1, 1, 0.5f, 1.0f / 3}, Case{true, 0.6f, 0.6f, 0.3f, 0.2f}, Case{false, 0.8f, 0.8f, 0.8f, 0.8f}}) {
    plays.clear();
    for (int i = 0; i < 3; ++i) sounds->PlaySound(sounds->button, c.autoScale, c.maxVolume);
    ASSERT_EQ(plays.size(), 3u);
    EXPECT_FLOAT_EQ(plays[0].volume, c.first);
    EXPECT_FLOAT_EQ(plays[1].volume, c.second);
    EXPECT_FLOAT_EQ(plays[2].volume, c.third);
    // 0.2 s, past the 0.14 s release, so the next case starts with no overlapping plays. Without
    // it the fourth play would be scaled as a fourth overlap.
    frames(12);
  }
}

TEST_F(SoundServices, SlotsComeFreeInRealTimeWhileTheGameIsPaused) {
  // Scaled time stands still from here, so a release timed by it would never come and the eighth
  // play would be dropped.
  world->time().timeScale = 0;
  for (int i = 0; i < 7; ++i) sounds->PlaySound(sounds->button);
  frames(12);
  sounds->PlaySound(sounds->button);
  EXPECT_EQ(playsOf(sounds->button), 8) << "a pause menu's clicks keep sounding";
}

TEST_F(SoundServices, AStoppedServiceForgetsThePlaysItCanNoLongerFree) {
  for (int i = 0; i < 7; ++i) sounds->PlaySound(sounds->button);
  sounds->gameObject().setActive(false);
  sounds->gameObject().setActive(true);
  // Only about 0.017 s passes here, far less than 0.14 s: the eighth play gets through because
  // stopping reset the count, not because the slots timed out.
  frames(1);
  sounds->PlaySound(sounds->button);
  EXPECT_EQ(playsOf(sounds->button), 8);
}

TEST_F(SoundServices, ToggleMusicWhileStoppedFlipsTheSwitchButStartsNothing) {
  std::vector<bool> musicOn;
  // The event is static and outlives the test, so the subscription is scoped; it is declared after
  // the vector it writes to and ends before it.
  auto sub = SoundManager::MusicStatusChanged.scoped([&](bool on) { musicOn.push_back(on); });
  sounds->ToggleMusic();
  EXPECT_TRUE(sounds->IsMusicOff());
  EXPECT_EQ(sounds->musicState, PlayingState::Stopped);
  sounds->ToggleMusic();
  EXPECT_FALSE(sounds->IsMusicOff());
  EXPECT_EQ(sounds->musicState, PlayingState::Stopped) << "stopped music stays stopped";
  EXPECT_FALSE(sounds->audioSource().isPlaying());
  EXPECT_EQ(musicOn, (std::vector<bool>{false, true}));
}

TEST_F(SoundServices, PlayMusicWithMusicOffLeavesTheStateAlone) {
  sounds->ToggleMusic();  // off
  sounds->PlayMusic(sounds->passLevel);
  EXPECT_EQ(sounds->musicState, PlayingState::Stopped);
  EXPECT_FALSE(sounds->audioSource().isPlaying());

  sounds->ToggleMusic();  // on
  sounds->PlayMusic(sounds->passLevel);
  EXPECT_EQ(sounds->musicState, PlayingState::Playing);
  EXPECT_TRUE(sounds->audioSource().isPlaying());
  sounds->ToggleMusic();  // off: playing music pauses
  EXPECT_EQ(sounds->musicState, PlayingState::Paused);
  EXPECT_FALSE(sounds->audioSource().isPlaying());
  sounds->ResumeMusic();
  // Puts the state back to Paused after the resume, because switching music on restarts only
  // paused music.
  sounds->PauseMusic();
  sounds->ToggleMusic();  // on: paused music resumes
  EXPECT_EQ(sounds->musicState, PlayingState::Playing);
  EXPECT_TRUE(sounds->audioSource().isPlaying());
  sounds->StopMusic();
  EXPECT_EQ(sounds->musicState, PlayingState::Stopped);
  sounds->ResumeMusic();
  EXPECT_EQ(sounds->musicState, PlayingState::Stopped) << "resume acts only from Paused";
}

TEST_F(SoundServices, ToggleMuteStoresAnnouncesAndSilencesTheSource) {
  std::vector<bool> muted;
  auto sub = SoundManager::MuteStatusChanged.scoped([&](bool m) { muted.push_back(m); });
  sounds->ToggleMute();
  EXPECT_TRUE(sounds->IsMuted());
  EXPECT_TRUE(sounds->audioSource().mute());
  sounds->ToggleMute();
  EXPECT_FALSE(sounds->audioSource().mute());
  EXPECT_EQ(muted, (std::vector<bool>{true, false}));
}

TEST_F(SoundServices, TheStoredMuteReachesTheSourceAtStart) {
  // The fixture's manager has to go first, or the new one would be a second instance and remove
  // itself. The sounds pointer must not be used after this.
  world->destroyImmediate(&sounds->gameObject());
  // Written before the component is added, since the stored value is picked up at start.
  PrefsStore::instance().space("ShootyClocks").setInt("MutePreference", 1);
  auto* muted = add<SoundManager>("SoundManager");
  auto* puzzle = add<SoundManager5>("SoundManager5");
  frames(1);
  EXPECT_TRUE(muted->audioSource().mute());
  EXPECT_FALSE(puzzle->audioSource().mute()) << "the block puzzle's switch is the shared one";
}

TEST_F(SoundServices, ASecondInstanceOfACopyRemovesItself) {
  add<SoundManager>("second");
  // The surplus copy is looked up by name after the frame, not through the pointer add() returned,
  // which would dangle.
  frames(1);
  EXPECT_EQ(SoundManager::Instance(), sounds);
  EXPECT_EQ(world->find("second"), nullptr);
}

TEST_F(SoundServices, SoundsTheSceneLeftEmptyGetDistinctKitClips) {
  auto* puzzle = add<SoundManager5>("SoundManager5");
  frames(1);
  int puzzlePlays = 0;
  auto sub = puzzle->soundPlayed.scoped([&](const Sound&, float) { ++puzzlePlays; });
  puzzle->PlaySound(puzzle->tick);
  puzzle->PlaySound(puzzle->unlock);
  EXPECT_EQ(puzzlePlays, 2);
  // Stops the test here if a clip is null, because the length check below dereferences it.
  ASSERT_TRUE(puzzle->tick.clip && puzzle->unlock.clip);
  EXPECT_NE(puzzle->tick.clip, puzzle->unlock.clip);
  EXPECT_LE(puzzle->tick.clip->length(), 0.5) << "effects are short";
}

}  // namespace
}  // namespace zv::tovik
