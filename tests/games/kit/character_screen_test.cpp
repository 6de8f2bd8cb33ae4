/*
 * Drives the character selection screens with simulated finger drags and world steps, then reads
 * back positions, scales, buttons, stored preferences and rendered pixels. The two kinds of screen
 * share one stored character index and one coin balance, so a test writes those preferences before
 * it builds the screen that should open on them. Lifting the finger starts a snap to the nearest
 * character, and a test has to run further frames before it can expect a settled screen.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "games/kit/character_list.h"
#include "games/kit/character_screen.h"
#include "games/kit/coin_managers.h"
#include "games/kit/sound_managers.h"
#include "platform/render/internal/scene/camera.h"
#include "platform/render/internal/scene/render_system.h"
#include "platform/render/internal/scene/sprite_renderer.h"
#include "platform/ui/internal/text.h"
#include "platform/ui/internal/ui_system.h"
#include "tests/games/kit/kit_fixture.h"

namespace zv::tovik {
namespace {

// Character i costs price * i and hero0 is free: at the default price hero3 costs 150 and hero4
// costs 200. The coin balances in the tests are chosen against these sums.
std::vector<CharacterLook> looks(int n, int price = 50) {
  std::vector<CharacterLook> out;
  for (int i = 0; i < n; ++i)
    out.push_back({"hero" + std::to_string(i), i == 0 ? 0 : price * i, i == 0, Color::hex("#4CC9F0"), Color::white(),
                   CharacterShape::Ball});
  return out;
}

class CharacterScreens : public testing::KitTest {
 protected:
  CharacterScreen screen15(int n, ScrollerStyle style = ScrollerStyle::Line) {
    CharacterScreenSetup setup;
    setup.characters = looks(n);
    setup.style = style;
    CharacterScreen s = buildCharacterScreen15(*world, setup);
    frames(1);
    return s;
  }
  // A horizontal drag in steps of `step` screen units, then the finger lifts.
  void drag(float fromX, float toX, float step, float y = 900, float dy = 0) {
    // The press gets a frame of its own, so that the first move is measured from fromX.
    world->input().press(0, {fromX, y});
    frames(1);
    // One move per frame: 100 units at 20 make 5 moves. A distance under half a step gives 0
    // moves, and the drag is then just a press and a release.
    const int steps = static_cast<int>(std::lround(std::abs(toX - fromX) / step));
    for (int i = 1; i <= steps; ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(steps);
      world->input().move(0, {fromX + (toX - fromX) * t, y + dy * t});
      frames(1);
    }
    // This frame already runs the first step of a snap, which a test must count when it checks a
    // glide in progress.
    world->input().release(0, {toX, y + dy});
    frames(1);
  }
  std::vector<Vec3> positions(const CharacterCarousel& s) const {
    std::vector<Vec3> out;
    for (auto* c : s.listCharacter()) out.push_back(c->transform().localPosition());
    return out;
  }
  static bool visible(GameObject* o) { return o && o->activeSelf(); }
};

// Five characters share the circle, 360 / 5 = 72 degrees apart. The last one stands at 288, which
// is the same place as -72.
TEST_F(CharacterScreens, CircleOfFivePutsTheNeighboursAt72DegreesEitherSide) {
  CharacterScreen s = screen15(5, ScrollerStyle::Circle);
  const auto& list = s.scroller->listCharacter();
  ASSERT_EQ(list.size(), 5u);
  EXPECT_FALSE(s.camera->orthographic) << "the circle is seen in perspective";
  const Vec3 c = s.scroller->centerPoint;
  // The viewer is on the negative z side, hence the sign change on d.z. atan2 answers between -180
  // and 180, so the last character reads -72 and not 288.
  auto angleOf = [&](int i) {
    const Vec3 d = list[std::size_t(i)]->transform().localPosition() - c;
    return std::atan2(d.x, -d.z) * kRadToDeg;  // 0: straight towards the viewer
  };
  EXPECT_NEAR(angleOf(0), 0, 1e-3);
  EXPECT_NEAR(angleOf(1), 72, 1e-3);
  EXPECT_NEAR(angleOf(4), -72, 1e-3);
  const float r = s.scroller->characterScrollerRadius;
  EXPECT_NEAR((list[1]->transform().localPosition() - c).length(), r, 1e-4);
  EXPECT_FLOAT_EQ(list[0]->transform().localScale().x, s.scroller->originalScale.x * 1.5f);
  EXPECT_FLOAT_EQ(list[1]->transform().localScale().x, s.scroller->originalScale.x * 1.0f);
}

TEST_F(CharacterScreens, AFourUnitSwipeMovesNothingAndDoesNotSnap) {
  CharacterScreen s = screen15(4);
  const auto before = positions(*s.scroller);
  // A single move of 4 units has to count as a tap. The positions are compared exactly, so even a
  // tiny shift of the line would fail.
  drag(540, 544, 4);
  EXPECT_EQ(positions(*s.scroller), before);
  EXPECT_FALSE(s.scroller->isSnapping());
  EXPECT_EQ(s.scroller->currentCharacter(), s.scroller->listCharacter()[0]);
  EXPECT_TRUE(s.scroller->isCurrentCharacterRotating()) << "a tap leaves the centre one turning";
}

// The characters stand 3 units apart. Five moves of 0.5 bring the second from 3 to 0.5 and the
// first from 0 to -2.5, so the second is the nearest when the finger lifts.
TEST_F(CharacterScreens, ASwipeMovesTheLineAndTheSnapGlidesTheNearestToTheCentre) {
  CharacterScreen s = screen15(4);
  const auto& list = s.scroller->listCharacter();
  KitCharacter* first = list[0];
  KitCharacter* second = list[1];
  // Gives the first character an angle to lose; without it the last check, that it turned back to
  // 0, would prove nothing.
  frames(30);
  EXPECT_GT(first->transform().localEulerAngles().y, 10) << "the centre one turns";

  // 100 units of leftward travel at 20 a frame: each step moves the line by 0.5, 2.5 in all.
  drag(700, 600, 20);
  // The glide takes its first step in the frame the finger lifts: 0.5 / snapTime for 1/60 s.
  EXPECT_NEAR(second->transform().localPosition().x, 0.5f - 0.5f / 0.3f / 60, 1e-3);
  // The new current character is chosen as the finger lifts, not when the glide ends, while the
  // turning waits for the glide to finish.
  EXPECT_EQ(s.scroller->currentCharacter(), second);
  EXPECT_EQ(s.scroller->lastCurrentCharacter(), first);
  EXPECT_TRUE(s.scroller->isSnapping());
  EXPECT_FALSE(s.scroller->isCurrentCharacterRotating());

  // A snapTime of 0.3 s is 18 frames. The drag ran the first, so 7 are done after this wait and 25
  // after the next, which is past the end.
  frames(6);
  EXPECT_TRUE(s.scroller->isSnapping()) << "the glide takes snapTime";
  frames(18);
  EXPECT_FALSE(s.scroller->isSnapping());
  EXPECT_NEAR(second->transform().localPosition().x, 0, 1e-4);
  EXPECT_NEAR(list[2]->transform().localPosition().x, 3, 1e-4);
  EXPECT_NEAR(second->transform().localPosition().z, 2, 1e-4) << "the centre one comes forward";
  const float base = s.scroller->originalScale.x;
  EXPECT_FLOAT_EQ(second->transform().localScale().x, 1.5f * base);
  EXPECT_FLOAT_EQ(first->transform().localScale().x, 1.0f * base);
  EXPECT_TRUE(s.scroller->isCurrentCharacterRotating());
  EXPECT_FLOAT_EQ(first->transform().localEulerAngles().y, 0) << "the one that left the centre turned back";
}

TEST_F(CharacterScreens, TheBlockPuzzleSwipeNeedsLittleVerticalTravel) {
  CharacterScreenSetup setup;
  setup.characters = looks(3);
  CharacterScreen s = buildCharacterScreen5(*world, setup);
  frames(1);
  const auto before = positions(*s.scroller);
  drag(700, 600, 20, 900, 200);  // 40 up for every 20 across
  EXPECT_EQ(positions(*s.scroller), before);
  // 40 up over five moves is 8 for every 20 across, flat enough to count as a sideways swipe.
  drag(700, 600, 20, 900, 40);
  EXPECT_NE(positions(*s.scroller), before);
}

// Long frames make large glide steps, and a snap that waited for one exact angle could step over
// it and keep going. The second wait shows that the angle has really come to rest.
TEST_F(CharacterScreens, CircleSnapSettlesEvenWithTwoCharactersAtThirtyFrames) {
  CharacterScreen s = screen15(2, ScrollerStyle::Circle);
  const float dt = 1.0f / 30;
  world->input().press(0, {540, 900});
  frames(1, dt);
  // Moved by hand because drag() runs its frames at the default 1/60 s.
  for (float x : {520.0f, 500.0f, 480.0f, 460.0f, 440.0f, 420.0f}) {
    world->input().move(0, {x, 900});
    frames(1, dt);
  }
  const float space = s.scroller->characterAngleSpace();
  // Each 20-unit step moves the angle by a tenth of a space: past the half, the next one is nearer.
  ASSERT_NEAR(s.scroller->currentAngle(), 0.6f * space, 1e-4);
  world->input().release(0, {420, 900});
  frames(30, dt);
  EXPECT_FALSE(s.scroller->isSnapping());
  EXPECT_EQ(s.scroller->currentCharacter()->characterSequenceNumber, 1);
  EXPECT_NEAR(s.scroller->currentAngle(), space, 0.011f);
  frames(30, dt);
  EXPECT_NEAR(s.scroller->currentAngle(), space, 0.011f) << "and stays there";
}

// The two lists differ in length but read one index. With 3 stored and two characters the puzzle
// opens on 1, its last, and must leave the 3 in place for the longer list.
TEST_F(CharacterScreens, TheStoredIndexIsSharedWithTheBlockPuzzleAndClampedThere) {
  CharacterScreen s = screen15(6);
  // Three character spaces to the left: 360 units of travel.
  drag(1000, 640, 20);
  frames(30);
  ASSERT_EQ(s.scroller->currentCharacter()->characterSequenceNumber, 3);
  s.scroller->SelectCharacter();
  EXPECT_EQ(prefs().getInt("TOVIK_CURRENT_CHARACTER"), 3);

  CharacterScreenSetup two;
  two.characters = looks(2);
  CharacterScreen puzzle = buildCharacterScreen5(*world, two);
  frames(1);
  ASSERT_EQ(puzzle.scroller->listCharacter().size(), 2u);
  EXPECT_EQ(puzzle.scroller->currentCharacter()->characterSequenceNumber, 1);
  EXPECT_EQ(CharacterManager5::Instance()->clampedCurrentIndex(), 1);
  EXPECT_EQ(prefs().getInt("TOVIK_CURRENT_CHARACTER"), 3) << "opening the screen does not rewrite the choice";
}

TEST_F(CharacterScreens, UnlockingSpendsTheSharedCoinsAndSwapsTheButtons) {
  prefs().setInt("TOVIK_COINS", 150);
  prefs().setInt("TOVIK_CURRENT_CHARACTER", 3);  // hero3 costs 150
  CharacterScreen s = screen15(5);
  KitCharacter* hero3 = s.scroller->currentCharacter();
  ASSERT_EQ(hero3->characterName, "HERO3") << "names are upper-cased when made";
  EXPECT_TRUE(visible(s.scroller->unlockButton));
  EXPECT_FALSE(visible(s.scroller->selectButon));
  EXPECT_TRUE(visible(s.scroller->priceImg));
  EXPECT_EQ(s.scroller->priceText->text(), "150");
  EXPECT_EQ(s.scroller->totalCoins->text(), "150");

  // 150 coins against a price of 150, so the purchase has to accept an equal balance. Ownership is
  // stored as 1 under the upper-cased name.
  s.scroller->UnlockCharacter();
  EXPECT_EQ(CoinManage15::Balance(), 0) << "bought with exactly its price";
  EXPECT_EQ(prefs().getInt("HERO3"), 1);
  EXPECT_FALSE(visible(s.scroller->unlockButton));
  frames(1);
  EXPECT_TRUE(visible(s.scroller->selectButon));
  EXPECT_EQ(s.scroller->totalCoins->text(), "0");

  drag(700, 580, 20);  // to hero4, 200 coins
  frames(30);
  ASSERT_EQ(s.scroller->currentCharacter()->characterSequenceNumber, 4);
  EXPECT_TRUE(visible(s.scroller->lockButton)) << "not affordable: the lock shows instead";
  EXPECT_FALSE(visible(s.scroller->unlockButton));
  // Called directly, past the hidden button: with 0 coins against a price of 200 the method itself
  // has to refuse, and leave both the store and the balance alone.
  s.scroller->UnlockCharacter();
  EXPECT_FALSE(prefs().hasKey("HERO4"));
  EXPECT_EQ(CoinManage15::Balance(), 0);
}

TEST_F(CharacterScreens, TheBlockPuzzleTintsLockedSkinsAndSoundsTheirUnlock) {
  auto* sounds = add<SoundManager5>("SoundManager5");
  int unlockPlays = 0, tickPlays = 0;
  // Sounds are told apart by address, so an equal sound held elsewhere would not be counted. Each
  // comparison adds 0 or 1.
  auto sub = sounds->soundPlayed.scoped([&](const Sound& played, float) {
    unlockPlays += &played == &sounds->unlock;
    tickPlays += &played == &sounds->tick;
  });
  // hero1 costs 60 * 1 here, so these coins buy it and leave 0.
  prefs().setInt("TOVIK_COINS", 60);
  prefs().setInt("TOVIK_CURRENT_CHARACTER", 1);
  CharacterScreenSetup setup;
  setup.characters = looks(3, 60);
  CharacterScreen s = buildCharacterScreen5(*world, setup);
  frames(1);
  auto bodyOf = [](KitCharacter* c) {
    return c->transform().find("Body")->gameObject().getComponent<SpriteRenderer>()->color();
  };
  KitCharacter* locked = s.scroller->currentCharacter();
  EXPECT_EQ(bodyOf(locked), Color::black());
  EXPECT_EQ(bodyOf(s.scroller->listCharacter()[0]), Color::hex("#4CC9F0")) << "free: as drawn";

  // The cast holds because buildCharacterScreen5 made this screen; on a scroller of another type
  // it would be undefined behaviour. No frame runs before the checks, so colour, button and sound
  // must all change inside the call.
  static_cast<Character5Scroller5*>(s.scroller)->UnlockCharacter5();
  EXPECT_EQ(bodyOf(locked), Color::hex("#4CC9F0"));
  EXPECT_TRUE(visible(s.scroller->selectButon)) << "shown at once in this copy";
  EXPECT_EQ(unlockPlays, 1);
  EXPECT_EQ(CoinManager5::Balance(), 0);

  // A rightward drag of 2.5 units out of 3, which leaves hero0 the nearest.
  drag(600, 700, 20);
  EXPECT_EQ(tickPlays, 1) << "the snap ticks";
  const int layer = s.scroller->listCharacter()[0]->gameObject().layer();
  EXPECT_EQ(layer, displayLayer("Character5SelectionUI"));
  EXPECT_EQ(s.camera->cullingMask, 1u << layer) << "the screen's camera shows its characters only";
}

TEST_F(CharacterScreens, HidingAndShowingTheScreenRestartsTheTurning) {
  CharacterScreen s = screen15(3);
  KitCharacter* current = s.scroller->currentCharacter();
  // No frame runs before the next check, so hiding the root has to stop the turning at once.
  s.root->setActive(false);
  EXPECT_FALSE(s.scroller->isCurrentCharacterRotating());
  const float angle = current->transform().localEulerAngles().y;
  s.root->setActive(true);
  frames(10);
  EXPECT_TRUE(s.scroller->isCurrentCharacterRotating());
  EXPECT_GT(current->transform().localEulerAngles().y, angle);
}

TEST_F(CharacterScreens, AReloadedSceneReusesTheSurvivingListAndItsTemplates) {
  world->registerScene("SpinBreakout", [](World& w) {
    CharacterScreenSetup setup;
    setup.characters = looks(3);
    buildCharacterScreen15(w, setup);
  });
  world->loadScene("SpinBreakout");
  frames(1);
  CharacterManage15* list = CharacterManage15::Instance();
  // The second load makes a new scroller, but the list from the first load stays the instance.
  // Templates that went away with the first scene would leave the new scroller nothing to copy.
  world->loadScene("SpinBreakout");
  frames(2);
  EXPECT_EQ(CharacterManage15::Instance(), list);
  auto* scroller = world->findObjectOfType<CharacterScroller>();
  ASSERT_NE(scroller, nullptr);
  EXPECT_EQ(scroller->listCharacter().size(), 3u) << "built from templates that outlived the first scene";
}

TEST_F(CharacterScreens, TheScreenIsDrawnWithTheCentreCharacterAndItsButton) {
  auto& renderer = world->addSystem<RenderSystem>();
  world->addSystem<ui::UiSystem>(*world);
  CharacterScreen s = screen15(3);
  // A quarter of the 1080 by 1920 canvas each way, so canvas units divided by 4 give pixels. Rows
  // count from the top.
  const render::Image shot = renderer.renderToImage(*world, 270, 480);
  auto near = [](render::Rgba8 p, const char* hex) {
    const render::Rgba8 want = render::Rgba8::from(Color::hex(hex));
    return std::abs(p.r - want.r) < 12 && std::abs(p.g - want.g) < 12 && std::abs(p.b - want.b) < 12;
  };
  // The camera sits 0.8 below the line and shows 11 units: the centre character is 0.8 / 11 above
  // the middle of the picture.
  const int characterY = static_cast<int>(480 * (0.5f - 0.8f / 11));
  EXPECT_TRUE(near(shot.pixel(135, characterY), "#4CC9F0")) << "the centre character's body";
  // Row 90 is 150 rows above the middle, about 3.4 world units, well clear of the character.
  // Without this check a picture filled with the body's colour would pass.
  EXPECT_FALSE(near(shot.pixel(135, 90), "#4CC9F0"));
  // The select button: 560 by 128, 260 above the bottom of the 1920 canvas; beside its label.
  EXPECT_TRUE(near(shot.pixel(88, static_cast<int>(480 * (1 - 324.0f / 1920))), "#F7C948"));
  EXPECT_TRUE(visible(s.scroller->selectButon));
}

}  // namespace
}  // namespace zv::tovik
