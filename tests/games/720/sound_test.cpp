// The sound manager: one instance for the whole app run, switches kept in the preferences store,
// buttons whose pictures show them.
#include "games/720/audio_button.h"
#include "platform/audio/internal/audio_source.h"
#include "tests/games/720/run720_fixture.h"

namespace zv::games::run720::testing {
namespace {

// After a missing object the test goes on with Icon::Home, which none of the tests here expect, so
// the comparison fails as well. The object found must carry an AudioButton.
Icon pictureOf(World& world, const std::string& path) {
  GameObject* o = world.findByPath(path);
  EXPECT_NE(o, nullptr) << path;
  return o ? o->getComponent<AudioButton>()->picture->icon : Icon::Home;
}

TEST_F(Run720Test, TheSoundManagerIsOnePersistentInstance) {
  // Has to come before load(): SetUp stores the music as muted, and the manager takes its switches
  // from the store at scene start.
  listenToMusic();
  load();
  AudioManager9* first = AudioManager9::instance();
  ASSERT_NE(first, nullptr);
  // Loading the scene a second time must neither replace the manager nor leave a second one beside
  // it.
  ASSERT_TRUE(world->loadScene(kGameSceneName));
  step(2);
  EXPECT_EQ(AudioManager9::instance(), first);
  EXPECT_EQ(world->findObjectsOfType<AudioManager9>(true).size(), 1u);
  EXPECT_TRUE(first->musicPlayer->isPlaying());
  EXPECT_EQ(first->musicPlayer->clip(), first->menuMusic.get());
}

TEST_F(Run720Test, SoundButtonsFlipTheStoredSwitchesAndEveryPicture) {
  listenToMusic();
  load();
  AudioManager9& sound = *AudioManager9::instance();
  tapObject("//MusicButton");
  EXPECT_TRUE(sound.muteMusic);
  // The default of -1 tells a key that was never written from a stored 0 or 1.
  EXPECT_EQ(PrefsStore::instance().getInt(kMuteMusicKey, -1), 1);
  EXPECT_FALSE(sound.musicPlayer->isPlaying());
  EXPECT_EQ(pictureOf(*world, "//MusicButton"), Icon::MusicOff);
  // The pause screen is hidden at this point, yet its button must already show the new state.
  EXPECT_EQ(pictureOf(*world, "//PauseMusicButton"), Icon::MusicOff);

  tapObject("//MusicButton");
  EXPECT_FALSE(sound.muteMusic);
  // Switching back on stores a 0 rather than removing the key.
  EXPECT_EQ(PrefsStore::instance().getInt(kMuteMusicKey, -1), 0);
  EXPECT_TRUE(sound.musicPlayer->isPlaying());
  EXPECT_EQ(sound.musicPlayer->clip(), sound.menuMusic.get());
  EXPECT_EQ(pictureOf(*world, "//MusicButton"), Icon::MusicOn);

  tapObject("//EfxButton");
  EXPECT_TRUE(sound.muteEfx);
  EXPECT_EQ(PrefsStore::instance().getInt(kMuteEfxKey, -1), 1);
  EXPECT_EQ(pictureOf(*world, "//EfxButton"), Icon::EfxOff);
  EXPECT_EQ(pictureOf(*world, "//PauseEfxButton"), Icon::EfxOff);
  EXPECT_EQ(pictureOf(*world, "//MusicButton"), Icon::MusicOn) << "each switch has its own picture";
}

TEST_F(Run720Test, StoredSwitchesHoldFromSceneStart) {
  // SetUp has muted the music already; it is written again so that the test states both of its
  // conditions itself.
  PrefsStore::instance().setInt(kMuteMusicKey, 1);
  PrefsStore::instance().setInt(kMuteEfxKey, 1);
  load();
  AudioManager9& sound = *AudioManager9::instance();
  EXPECT_TRUE(sound.muteMusic);
  EXPECT_TRUE(sound.muteEfx);
  EXPECT_FALSE(sound.musicPlayer->isPlaying());
  EXPECT_EQ(pictureOf(*world, "//MusicButton"), Icon::MusicOff);
  EXPECT_EQ(pictureOf(*world, "//EfxButton"), Icon::EfxOff);
  // Starting a run changes the music, which must not get round the switch.
  startPlaying();
  EXPECT_FALSE(sound.musicPlayer->isPlaying()) << "a run starts no music while it is muted";
}

TEST_F(Run720Test, PlayHasItsOwnMusicAndLeavingTheGameStopsIt) {
  listenToMusic();
  load();
  AudioManager9& sound = *AudioManager9::instance();
  startPlaying();
  EXPECT_EQ(sound.musicPlayer->clip(), sound.gameMusic.get());
  // An empty scene stands for anything outside the game. The reference to the manager stays usable
  // after the load only because the manager persists, which is checked before it is used again.
  world->registerScene("elsewhere", [](World&) {});
  world->loadScene("elsewhere");
  step();
  ASSERT_EQ(AudioManager9::instance(), &sound) << "it survives the load";
  EXPECT_FALSE(sound.musicPlayer->isPlaying()) << "but the game's music stays in the game";
}

}  // namespace
}  // namespace zv::games::run720::testing
