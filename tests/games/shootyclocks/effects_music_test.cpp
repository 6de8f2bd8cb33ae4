// What the board shows and plays beside its rules: the particle bursts of a hit, a passed level and
// a miss, where and when they appear and that they go again; and the game's music loop under the
// kit's switches, kept out of the editor and the hub.
#include "games/kit/sound_managers.h"
#include "games/shootyclocks/clock_music.h"
#include "games/shootyclocks/level_menu.h"
#include "platform/audio/audio.h"
#include "platform/render/render.h"
#include "platform/ui/ui.h"
#include "tests/games/shootyclocks/clocks_fixture.h"

namespace zv::games::shootyclocks::testing {
namespace {

// Adds two readers to the fixture: effects finds particle bursts by object name, and at gives an
// object's place. The tests step the world frame by frame and ask which bursts exist at that
// moment.
class BoardShow : public ClocksTest {
 protected:
  // Gives one entry for each particle system whose object bears one of the names, so a size of 1
  // proves that a single burst exists, and an empty result that none of the names is left.
  std::vector<GameObject*> effects(std::initializer_list<std::string_view> names) {
    std::vector<GameObject*> out;
    for (ParticleSystem* p : world->findObjectsOfType<ParticleSystem>())
      for (std::string_view n : names)
        if (p->gameObject().name() == n) out.push_back(&p->gameObject());
    return out;
  }
  // Drops z, so a burst is compared with a clock in the plane of the board only.
  Vec2 at(const GameObject& o) { return {o.transform().position().x, o.transform().position().y}; }
};

TEST_F(BoardShow, AHitBurstsWhereTheClockIsAndAMissRainsFromTheTopOfTheViewAfterAMoment) {
  endless();
  // 24 frames let the opening grow-in end. Before that the shoot button fires nothing.
  seconds(0.4f);
  ASSERT_TRUE(hitOnce());
  // Either name will do, but the two together must give exactly one burst.
  const auto hits = effects({"HitEffect", "HitSpecialEffect"});
  ASSERT_EQ(hits.size(), 1u);
  // The clock that was hit has become the shooting clock, so its position is where the bullet
  // struck.
  const Vec2 clock = game().shootingClock()->data().position, burst = at(*hits[0]);
  EXPECT_NEAR(burst.x, clock.x, 1e-3f);
  EXPECT_NEAR(burst.y, clock.y, 1e-3f);
  seconds(0.6f);
  EXPECT_TRUE(effects({"HitEffect", "HitSpecialEffect"}).empty()) << "removed after its lifetime";

  // Nothing left to hit and no walls to turn the bullet back: the shot is a miss.
  ClockController* shooter = game().shootingClock();
  // Loops over a copy, because removeClock takes entries out of the very list that clocks()
  // returns.
  for (ClockController* c : std::vector<ClockController*>(game().clocks()))
    if (c != shooter) game().removeClock(*c);
  // Standing walls would mirror the bullet back into the board, and the shot might never count as
  // a miss.
  game().walls->setActive(false);
  step();
  game().HandleShootButton();
  // Stops on the frame that sets gameOver, so the waits below are counted from the miss itself: 15
  // frames (0.25 s) without the effect, then 6 more (0.35 s) by which it must be there.
  for (int i = 0; i < 300 && !game().gameOver; ++i) step();
  ASSERT_TRUE(game().gameOver);
  seconds(0.25f);
  EXPECT_TRUE(effects({"GameOverEffect"}).empty()) << "not before 0.3 s";
  seconds(0.1f);
  const auto rain = effects({"GameOverEffect"});
  ASSERT_EQ(rain.size(), 1u);
  // In viewport coordinates x 0.5 is the middle and y 1 the top edge, so the check holds for
  // whatever size the camera shows.
  const Vec3 v = Camera::main(*world)->worldToViewportPoint(rain[0]->transform().position());
  EXPECT_NEAR(v.x, 0.5f, 1e-3f);
  EXPECT_NEAR(v.y, 1.0f, 1e-3f);
  seconds(2);
  EXPECT_TRUE(effects({"GameOverEffect"}).empty());
}

// Both cases play level 1 with the same stored progress. The second run finds the star already
// earned by the first and must still show it faint, so the display follows the run just played,
// not the store.
TEST_F(BoardShow, ThePassedLevelBurstsAtTheOriginInTheColoursOfItsStar) {
  const struct {
    bool starTimeOver;
    const char* effect;
  } cases[] = {{false, "PassLevelWithStarEffect"}, {true, "PassLevelEffect"}};
  for (const auto& c : cases) {
    quest(1);
    seconds(0.4f);
    // In Quest nothing is refilled, so hits bring the board down to two clocks: the shooter and
    // its last target. The limit of 20 shots keeps a board that stops shrinking from looping for
    // ever.
    for (int shot = 0; shot < 20 && game().clocks().size() > 2; ++shot) ASSERT_TRUE(hitOnce());
    ASSERT_EQ(game().clocks().size(), 2u);
    // Sets the flag by hand instead of waiting for the star time to run down.
    if (c.starTimeOver) GameplayUI::Instance()->stopCountTime = true;
    ASSERT_TRUE(shootAtAClock());
    // Used in place of hitOnce, which steps on until the bullet is gone: the burst has to be
    // looked for on the very frame the level is passed.
    for (int i = 0; i < 120 && !game().passLevel; ++i) step();
    ASSERT_TRUE(game().passLevel) << c.effect;
    const auto shown = effects({"PassLevelWithStarEffect", "PassLevelEffect"});
    ASSERT_EQ(shown.size(), 1u) << c.effect;
    EXPECT_EQ(shown[0]->name(), c.effect);
    EXPECT_NEAR(at(*shown[0]).x, 0, 1e-4f);
    EXPECT_NEAR(at(*shown[0]).y, 0, 1e-4f);
    EXPECT_TRUE(effects({"HitEffect", "HitSpecialEffect"}).empty()) << "the last clock gets the level's burst only";
    step();
    auto* star = world->findByPath("//EarnedStar")->getComponent<ui::Text>();
    EXPECT_TRUE(star->gameObject().activeInHierarchy());
    // Compares two truths: alpha is exactly 1 in the first case and anything else in the second.
    EXPECT_EQ(star->color.a == 1, !c.starTimeOver) << "gold when earned, faint when the time ran out";
  }
}

TEST_F(BoardShow, TheMusicFollowsTheSwitchesAndStaysOutOfTheEditorAndTheHub) {
  load(kMenuSceneName);
  // This pointer is used across all the scene loads below, so the test relies on the sound manager
  // outliving the scenes.
  tovik::SoundManager* sounds = tovik::SoundManager::Instance();
  ASSERT_NE(sounds, nullptr);
  EXPECT_EQ(sounds->musicState, tovik::PlayingState::Playing);
  EXPECT_EQ(sounds->audioSource().clip(), clockMusic().clip);
  EXPECT_TRUE(sounds->audioSource().loop());

  // Looks the menu up anew at each call, since every load of the menu scene builds another one and
  // an old pointer would dangle.
  auto menu = [&] { return world->findObjectOfType<LevelSelectionUI>(); };
  menu()->HandleMusicButton();
  EXPECT_EQ(sounds->musicState, tovik::PlayingState::Paused);
  menu()->HandleSettingButton();
  step();
  EXPECT_EQ(world->findByPath("//MusicButton/Text")->getComponent<ui::Text>()->text(), "Music: Off")
      << "the settings panel shows what a tap will change";
  EXPECT_EQ(world->findByPath("//SoundButton/Text")->getComponent<ui::Text>()->text(), "Sound: Off");
  endless();
  EXPECT_EQ(sounds->musicState, tovik::PlayingState::Paused) << "switched off: a new board does not bring it back";
  load(kMenuSceneName);
  menu()->HandleMusicButton();
  EXPECT_EQ(sounds->musicState, tovik::PlayingState::Playing);

  // Stopped here is not the Paused of the switch: the switch is still on, so returning to the menu
  // starts the loop again without a tap.
  load(kEditorSceneName);
  EXPECT_EQ(sounds->musicState, tovik::PlayingState::Stopped) << "nothing sounds in the editor";
  load(kMenuSceneName);
  EXPECT_EQ(sounds->musicState, tovik::PlayingState::Playing);

  // Switched off before any music ran, then on: the switch itself starts the loop.
  menu()->HandleMusicButton();
  sounds->StopMusic();
  menu()->HandleMusicButton();
  EXPECT_EQ(sounds->musicState, tovik::PlayingState::Playing);

  menu()->HandleHomeButton();
  EXPECT_EQ(sounds->musicState, tovik::PlayingState::Stopped) << "the hub has no music of the game";
}

TEST_F(BoardShow, ButtonsClickSoftlyAndTheEditorsStaySilent) {
  load(kMenuSceneName);
  tovik::SoundManager* sounds = tovik::SoundManager::Instance();
  int clicks = 0;
  // Compares addresses, so only the manager's own button sound raises the count, not some other
  // sound played meanwhile.
  auto counting = sounds->soundPlayed.scoped([&](const tovik::Sound& played, float) { clicks += &played == &sounds->button; });
  // The click must be accepted, or a count that stays the same would prove nothing.
  ASSERT_TRUE(world->findByPath("//SettingsButton")->getComponent<ui::Button>()->click());
  step();
  EXPECT_EQ(clicks, 1);
  load(kEditorSceneName);
  ASSERT_TRUE(world->findByPath("//HomeButton")->getComponent<ui::Button>()->click());
  // Clicked before any step follows the home button, so that the editor scene is still there to
  // find this button in.
  ASSERT_TRUE(world->findByPath("//AddClockButton")->getComponent<ui::Button>()->click());
  step();
  EXPECT_EQ(clicks, 1) << "nothing sounds in the editor";
}

}  // namespace
}  // namespace zv::games::shootyclocks::testing
