// The run around the board: the screens of the states, pause and resume, restart, the continue
// flag and the hub round trip, the game-over sequence, the unit skins, and the faults mended on
// the way (refused settings, a touch that leaves the touch surface, a piece held when play stops).
#include <algorithm>
#include <string>

#include "games/blockpuzzle/player_controller5.h"
#include "games/kit/character_scroller.h"
#include "games/kit/follow_camera.h"
#include "platform/engine/internal/log.h"
#include "platform/render/internal/scene/camera.h"
#include "tests/games/blockpuzzle/scene_fixture.h"

namespace zv::games::blockpuzzle {
namespace {

using Flow = BlockPuzzleScene;

// A null object counts as hidden, so a false result does not prove that the object exists. An
// object under an inactive parent is hidden too.
bool shown(GameObject* o) { return o && o->activeInHierarchy(); }
bool blurred(GameManager5& gm) { return gm.boardCamera->blur.enabled; }
// The default of -1 tells a key that was not stored from a stored 0, which several tests expect.
int prefInt(const char* key) { return PrefsStore::instance().getInt(key, -1); }

TEST_F(Flow, TheStartScreenThenPlayAndPlayAgainWhilePlayingShowsTheStartScreenOnly) {
  load();
  EXPECT_EQ(game().gameState5(), GameState5::Prepare);
  EXPECT_TRUE(shown(screens().playBtn));
  EXPECT_TRUE(shown(screens().menuButtons));
  EXPECT_FALSE(shown(game().polyominoHolder));
  EXPECT_EQ(game().cellAt(0, 0), nullptr) << "no board before play";
  play();
  EXPECT_EQ(game().gameState5(), GameState5::Playing);
  EXPECT_TRUE(shown(screens().pauseBtn));
  EXPECT_FALSE(shown(screens().playBtn));
  EXPECT_EQ(tray().pentominoHolderList.size(), 3u);
  // One unit at (0,0) marks the running board. If StartGame built a new board, the mark would be
  // gone.
  layOut({"1"});
  screens().StartGame();
  frame();
  EXPECT_EQ(game().gameState5(), GameState5::Playing);
  EXPECT_TRUE(shown(screens().playBtn));
  EXPECT_TRUE(occupied(0, 0)) << "the run is untouched";
}

TEST_F(Flow, PauseKeepsTheBoardBehindTheBlurAndRestartEmptiesIt) {
  play();
  // Row 0 gets colours 1 and 2 in columns 0 and 1, row 1 gets colour 3 in column 0. These are the
  // three cells checked after the pause and after the restart.
  layOut({"12", "3"});
  screens().OpenPauseDialog();
  frame();
  EXPECT_EQ(game().gameState5(), GameState5::Paused);
  EXPECT_TRUE(shown(screens().pauseDialog));
  EXPECT_TRUE(blurred(game()));
  EXPECT_FALSE(shown(game().polyominoHolder));
  screens().ClosePauseDialog();
  frame();
  EXPECT_EQ(game().gameState5(), GameState5::Playing);
  EXPECT_FALSE(blurred(game()));
  EXPECT_TRUE(occupied(0, 0) && occupied(0, 1) && occupied(1, 0));
  EXPECT_EQ(tray().pentominoHolderList.size(), 3u);

  screens().RestartGame();
  advance(0.4f);
  EXPECT_EQ(game().gameState5(), GameState5::Playing) << "a restart goes straight into play";
  // This comes before the check for empty cells, because it tells an emptied board from a board
  // that was taken away.
  EXPECT_NE(game().cellAt(0, 0), nullptr);
  EXPECT_FALSE(occupied(0, 0) || occupied(0, 1) || occupied(1, 0));
}

TEST_F(Flow, APieceHeldWhenPlayStopsGoesBackToItsSlot) {
  play();
  PentominoHolder& p = piece(1);
  // The last argument keeps the finger down, so the piece is still held when the key arrives.
  // Without it the drag ends with a release and a placement.
  dragFirstUnitTo(p, 4, 4, false);
  ASSERT_TRUE(p.beingDrag);
  world->input().keyDown(Key::Back);
  frame();
  world->input().keyUp(Key::Back);
  EXPECT_EQ(game().gameState5(), GameState5::Paused) << "the back key pauses";
  EXPECT_FALSE(p.beingDrag);
  EXPECT_EQ(PentominoHolder::pentominoObjectBeingDrag, nullptr);
  EXPECT_EQ(p.transform().position(), p.defaultPosition);
  // The finger is lifted while the game is paused. The piece is already home by then, so this
  // release must have no effect on it.
  letGo();
  screens().ClosePauseDialog();
  // Two frames of play give a release left over from the pause the chance to be taken for a tap,
  // which would raise rotatePosition to 1.
  frame();
  frame();
  EXPECT_EQ(p.transform().position(), p.defaultPosition);
  EXPECT_EQ(p.rotatePosition, 0) << "the finger lifted during the pause is no tap";
}

TEST_F(Flow, ATouchThatLeavesTheTouchSurfaceStillEndsWithThePieceBackInItsSlot) {
  play();
  PentominoHolder& p = piece(0);
  dragFirstUnitTo(p, 4, 4, false);
  // Up into the header, where the pointer ray meets nothing.
  Vec3 header{0, 15, 0};
  Vec3 unused;
  ASSERT_FALSE(game().rayHit(screenOf(header), unused));
  world->input().move(0, screenOf(header));
  // The finger rests over the header for half a second of frames, and lastRayPos must keep an
  // earlier hit instead of falling back to the zero vector.
  advance(0.5f);
  EXPECT_NE(game().lastRayPos, Vec3{}) << "a miss is no touch point";
  letGo();
  EXPECT_EQ(PentominoHolder::pentominoObjectBeingDrag, nullptr);
  // The wait is longer than the glide. The position is then compared exactly, so the glide has to
  // finish on the slot and not merely come close to it.
  advance(1.5f);
  EXPECT_EQ(p.transform().position(), p.defaultPosition);
  EXPECT_FALSE(p.isGlidingBack()) << "the glide ends at the slot";
  EXPECT_EQ(p.transform().localScale(), game().polyominoHolderDefaultScale);

  // A touch that starts where the ray meets nothing is no touch at all.
  world->input().press(0, screenOf(header));
  // The touch is held for two frames before it is released, so both its start and its hold are
  // seen with no hit under them.
  frame();
  frame();
  EXPECT_FALSE(game().touching);
  world->input().release(0, screenOf(header));
  frame();
  for (PentominoHolder* each : tray().pentominoHolderList) EXPECT_EQ(each->rotatePosition, 0);
}

TEST_F(Flow, APieceGlidingBackCanBeTakenAgainWithoutBeingPulledBack) {
  play();
  // The unit stands at (5,5). Dropping the domino with its first unit on (5,4) puts the second on
  // the occupied cell, which starts the glide.
  layOut({"", "", "", "", "", ".....2"});
  PentominoHolder& domino = setPiece(0, 19, {3, 4});
  dragFirstUnitTo(domino, 5, 4);
  frame();
  ASSERT_TRUE(domino.isGlidingBack());
  // The second drag begins while the glide is still running. If the glide went on moving the
  // piece, it would not land on (1,1) and (1,2).
  dragFirstUnitTo(domino, 1, 1);
  EXPECT_TRUE(occupied(1, 1) && occupied(1, 2));
}

TEST_F(Flow, TheGameOverSequenceRunsOnceHoweverItIsAskedFor) {
  play();
  PrefsStore::instance().setString("matchsayac", "7");
  int overs = 0;
  // The handler refers to a local counter, so it has to be removed before the test returns. No
  // ASSERT stands between here and the unsubscribe, since a failed one would leave early.
  const auto id = GameManager5::PlayerDied.subscribe([&] { ++overs; });
  // The game over is asked for twice in a row, once through the screen and once through the
  // player's event. Both requests fall into the same waiting time.
  screens().BackToMainMenu();
  PlayerController5::PlayerDied.raise();
  // The two waits bracket the delay of half a second: at 0.45 s play still goes on, at 0.55 s the
  // game is over.
  advance(0.45f);
  EXPECT_EQ(game().gameState5(), GameState5::Playing);
  advance(0.1f);
  EXPECT_EQ(game().gameState5(), GameState5::GameOver);
  // A second sequence would have raised the event within these two seconds, while the counter is
  // still subscribed.
  advance(2);
  GameManager5::PlayerDied.unsubscribe(id);
  EXPECT_EQ(overs, 1);
  EXPECT_EQ(PrefsStore::instance().getString("matchsayac", "x"), "");
  EXPECT_TRUE(shown(screens().gameOverTitle));
  EXPECT_TRUE(shown(screens().restartBtn));
  EXPECT_TRUE(shown(game().devam)) << "no continue taken yet";
  EXPECT_TRUE(blurred(game()));
}

TEST_F(Flow, TheNewBestMarkerShowsOnlyWhenTheLastScoringRaisedTheBest) {
  // The first run scores 12 against a best of 10 and raises it. The second scores 3 against 12, so
  // the marker of the first run must be gone again.
  PrefsStore::instance().setInt("match3030", 10);
  play();
  score().AddScore(12);
  screens().BackToMainMenu();
  // 2.6 s cover the half second before the game over and the steps after it, up to the final
  // screen with its buttons and marker.
  advance(2.6f);
  EXPECT_TRUE(shown(screens().newBestScore));
  EXPECT_EQ(prefInt("match3030"), 12);
  screens().RestartGame();
  advance(0.4f);
  score().AddScore(3);
  screens().BackToMainMenu();
  advance(2.6f);
  EXPECT_FALSE(shown(screens().newBestScore));
  EXPECT_EQ(prefInt("match3030"), 12) << "the best never goes down";
}

TEST_F(Flow, AContinueKeepsTheScoreOnceAcrossAHubRoundTripUntilTemizle) {
  play();
  score().AddScore(7);
  screens().ContinueRun();
  EXPECT_EQ(prefInt("match3030_sifirlama"), 1);
  advance(0.4f);
  EXPECT_EQ(game().gameState5(), GameState5::Playing);
  EXPECT_EQ(score().Score(), 7) << "the continued run starts from the score";

  screens().BackToMainMenu();
  advance(2.6f);
  EXPECT_FALSE(shown(game().devam)) << "one continue per run";
  FakeGameAds& hub = addHubAds();
  screens().GoBackToHub();
  EXPECT_EQ(hub.menus, 1);

  // Through the hub and back: the flag is still set, so the new run keeps the score again.
  world->loadScene("menu");
  frame();
  load();
  EXPECT_EQ(score().Score(), 7);
  EXPECT_EQ(prefInt("match3030_sifirlama"), 1) << "the hub does not clear it";

  // After temizle the restart no longer carries the 7 over, and the flag reads 0.
  game().temizle();
  game().RestartGame(0);
  advance(0.2f);
  EXPECT_EQ(score().Score(), 0);
  EXPECT_EQ(prefInt("match3030_sifirlama"), 0);
}

TEST_F(Flow, TheMainMenuButtonClearsTheScoreButNotTheBest) {
  play();
  score().AddScore(5);
  screens().BackToMainMenu();
  advance(2.6f);
  // The run ended with 5 as both score and best. The button takes the score to 0 and leaves the
  // best at 5.
  screens().MainMenu();
  frame();
  EXPECT_EQ(score().Score(), 0);
  EXPECT_EQ(score().HighScore(), 5);
  EXPECT_TRUE(shown(screens().playBtn));
  screens().StartGame();
  frame();
  frame();
  EXPECT_EQ(game().gameState5(), GameState5::Playing);
  EXPECT_EQ(tray().pentominoHolderList.size(), 3u) << "a new board and tray without a reload";
  EXPECT_FALSE(occupied(0, 0));
}

TEST_F(Flow, ASkinBoughtWithExactlyItsPriceLeavesNoCoinsAndTheSelectedSkinDrawsTheUnits) {
  PrefsStore::instance().setInt("TOVIK_CURRENT_CHARACTER", 1);
  // The balance equals the price, the edge of the comparison: a test for more coins than the price
  // would refuse the purchase.
  PrefsStore::instance().setInt("TOVIK_COINS", unitSkins()[1].price);
  load();
  screens().ShowSkins();
  frame();
  frame();
  auto* carousel = world->findObjectOfType<tovik::Character5Scroller5>();
  ASSERT_NE(carousel, nullptr);
  ASSERT_NE(carousel->currentCharacter(), nullptr);
  // The stored index already points at skin 1, yet the skin stays locked. Being selected and being
  // owned are kept apart.
  EXPECT_FALSE(carousel->currentCharacter()->IsUnlocked());
  EXPECT_TRUE(shown(carousel->unlockButton));
  carousel->UnlockCharacter5();
  frame();
  EXPECT_EQ(tovik::CoinManager5::Balance(), 0);
  EXPECT_EQ(prefInt("BONCUK"), 1);
  EXPECT_TRUE(shown(carousel->selectButon));
  carousel->SelectCharacter5();
  EXPECT_EQ(prefInt("TOVIK_CURRENT_CHARACTER"), 1);
  screens().HideSkins();
  play();
  // The pieces are made when play starts, after the selection, so they carry the template with the
  // index of the skin.
  EXPECT_EQ(piece(0).unitTemplate, game().unitSkinTemplates[1]);
}

TEST_F(Flow, AStoredSkinIndexOutsideTheListIsClampedAndAFreeSkinShowsNoPrice) {
  PrefsStore::instance().setInt("TOVIK_CURRENT_CHARACTER", 42);
  play();
  EXPECT_EQ(piece(0).unitTemplate, game().unitSkinTemplates.back());
  // The index changes while the game is running, and the carousel opened afterwards must show skin
  // 0 and not the clamped one.
  PrefsStore::instance().setInt("TOVIK_CURRENT_CHARACTER", 0);
  screens().ShowSkins();
  frame();
  frame();
  auto* carousel = world->findObjectOfType<tovik::Character5Scroller5>();
  ASSERT_NE(carousel, nullptr);
  EXPECT_TRUE(carousel->currentCharacter()->isFree);
  EXPECT_FALSE(shown(carousel->priceImg));
  EXPECT_GE(unitSkins().size(), 6u);
}

TEST_F(Flow, SettingsTheBoardCannotRunWithAreRefusedWhenTheSceneIsBuilt) {
  settings.numberOfpolyominoType = 7;
  settings.numberOfColumns = 8;
  settings.colorList.resize(3);
  // The position in the log is taken before the scene is built, so lines of earlier tests cannot
  // satisfy the checks.
  const std::size_t from = log::lineCount();
  play();
  const auto lines = log::linesSince(from);
  auto logged = [&](const std::string& part) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
  };
  EXPECT_TRUE(logged("numberOfpolyominoType 7 refused"));
  EXPECT_TRUE(logged("the board must be square"));
  EXPECT_TRUE(logged("colorList needs 5 colours"));
  EXPECT_EQ(game().numberOfpolyominoType, 5);
  EXPECT_EQ(game().numberOfColumns, 10);
  EXPECT_EQ(game().colorList.size(), 5u);
  // A cell at (9,9) exists only if the board really was built with ten rows and ten columns, not
  // merely with corrected numbers.
  ASSERT_NE(game().cellAt(9, 9), nullptr);
  // There are no shapes of six or seven units. Had the 7 been kept, about two draws in seven would
  // give an empty piece, so 60 draws would hardly miss it.
  for (int i = 0; i < 60; ++i) {
    piece(0).CreatePentoMino();
    ASSERT_FALSE(piece(0).pentominoUnitList.empty()) << "every piece has units";
  }
}

TEST_F(Flow, TheSoundAndMusicSwitchesOfTheSettingsPanel) {
  load();
  screens().ShowSettingsUI();
  frame();
  EXPECT_TRUE(shown(screens().soundOnBtn));
  EXPECT_FALSE(shown(screens().soundOffBtn));
  screens().ToggleSound();
  frame();
  // The two keys have opposite senses: this one stores 1 when the sound is off, while
  // MusicPreference stores 0 when the music is off.
  EXPECT_EQ(prefInt("MutePreference"), 1);
  EXPECT_FALSE(shown(screens().soundOnBtn));
  EXPECT_TRUE(shown(screens().soundOffBtn));
  screens().ToggleMusic();
  frame();
  EXPECT_EQ(prefInt("MusicPreference"), 0);
  EXPECT_TRUE(shown(screens().musicOffBtn));
}

}  // namespace
}  // namespace zv::games::blockpuzzle
