// The game around the board: adverts by score band, the power-ups and their costs, the dead
// board ending the game, restart and the way back to the hub.
#include <algorithm>
#include <limits>
#include <map>
#include <string>

#include "games/kit/icon_graphic.h"
#include "games/mergechain/game_texts.h"
#include "games/mergechain/max_number_manager.h"
#include "platform/engine/internal/log.h"
#include "platform/ui/internal/button.h"
#include "platform/ui/internal/text.h"
#include "tests/games/mergechain/scene_fixture.h"

namespace zv::games::mergechain {
namespace {

// SetUp presses play and runs one frame, so a Flow test begins on a dealt board with the state
// Playing. Tests that need the screen before that use StartScreen, the bare fixture, instead.
class Flow : public MergeChainScene {
 protected:
  void SetUp() override {
    MergeChainScene::SetUp();
    play();
  }
  // The checkerboard with a vertical triple of 16s on the right, so the board is never dead.
  ValueGrid liveBoard() {
    // Cells hold ids, not face values: id n shows 2 to the power n + 1, so id 3 is a 16, while the
    // checkerboard's ids 0 and 1 are 2 and 4. The 16s in rows 0 to 2 of column 4 are the board's
    // one chain of three; overwriting one of them makes the board dead.
    ValueGrid g = checkerboard();
    for (int r = 0; r < 3; ++r) g.set({r, 4}, 3);
    return g;
  }
  // A null object counts as not shown, and so does an active object under an inactive parent.
  bool shown(GameObject* o) { return o && o->activeInHierarchy(); }
  // Whole lines are compared, so a logged line with anything before or after the expected words is
  // not counted.
  int count(const std::vector<std::string>& lines, const std::string& line) {
    return int(std::count(lines.begin(), lines.end(), line));
  }
};

using StartScreen = MergeChainScene;

TEST_F(StartScreen, AFirstVisitShowsNoMaxNumbersUntilAGameSetsThem) {
  UIManager12& ui = screens();
  EXPECT_EQ(ui.maxNumberText->text(), "–") << "no game has made a 2 yet";
  EXPECT_EQ(ui.bestMaxNumberText->text(), "–");
  EXPECT_EQ(ui.playButtonLabel->text(), gameTexts(false).play) << "nothing saved to continue";
  EXPECT_EQ(ui.scoreText->text(), "0");
  play();
  // 8 is id 2, the top of the dealt range, which the restart test reads back as TMP_MAX_VALUE.
  EXPECT_EQ(ui.maxNumberText->text(), "8") << "the highest dealt value";
  EXPECT_EQ(ui.bestMaxNumberText->text(), "8");
}

TEST_F(StartScreen, SoundAndMusicWearDifferentPictures) {
  // A missing button gives null like a missing picture, so the ASSERTs below stop the test before
  // either pointer is read.
  auto pictureOf = [&](const char* path) -> const tovik::IconGraphic* {
    GameObject* button = world->findByPath(path);
    return button ? button->getComponentInChildren<tovik::IconGraphic>(true) : nullptr;
  };
  const tovik::IconGraphic* sound = pictureOf("//SoundButton");
  const tovik::IconGraphic* music = pictureOf("//MusicButton");
  ASSERT_NE(sound, nullptr);
  ASSERT_NE(music, nullptr);
  EXPECT_EQ(sound->icon, tovik::Icon::EfxOn) << "a speaker";
  EXPECT_EQ(music->icon, tovik::Icon::MusicOn) << "a pair of notes";
}

// A chain scores the sum of its tiles: 290 + 5 * 64 = 610, then 610 + 3 * 128 = 994. Bands are 300
// points wide, so the first chain goes from band 0 to band 2 and skips band 1, which gets no
// advert of its own; the second ends in band 3.
TEST_F(Flow, AScoreJumpingFrom290To610ShowsOneAdvertAndTheNextAtBandThree) {
  FakeGameAds& ads = addHubAds();
  ValueGrid g = checkerboard();
  for (int r = 2; r < 7; ++r) g.set({r, 0}, 5);  // five 64s
  for (int r = 4; r < 7; ++r) g.set({r, 4}, 6);  // three 128s
  layOut(g);
  score().UpdateScore(290);
  // Marked after the starting score is set, so the counts below cover just what the two chains
  // log.
  const std::size_t mark = log::lineCount();
  drag({{2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}});
  EXPECT_EQ(score().Score(), 610);
  EXPECT_EQ(ads.interstitials, 1);
  // The first chain empties cells in column 0 alone, so the 128s in column 4 have not moved and
  // their coordinates still hold.
  drag({{4, 4}, {5, 4}, {6, 4}});
  EXPECT_EQ(score().Score(), 994);
  EXPECT_EQ(ads.interstitials, 2);
  const auto lines = log::linesSince(mark);
  EXPECT_EQ(count(lines, "2 : new value"), 1);
  EXPECT_EQ(count(lines, "3 : new value"), 1);
  EXPECT_EQ(count(lines, "reklam_goster_tam_ekran"), 2);
  EXPECT_EQ(PrefsStore::instance().getInt("mergechain"), 994) << "the best follows the score";
}

TEST_F(Flow, AdvertsFollowTheScoreBandsAndTheLastBandOutlastsARestart) {
  FakeGameAds& ads = addHubAds();
  struct Step {
    int add;
    int adverts;  // asked for so far
  };
  // 290 asks nothing; 610 jumps into band 2 and asks once; 810 stays in band 2; 910 is band 3.
  for (Step step : {Step{290, 0}, Step{320, 1}, Step{200, 1}, Step{100, 2}}) {
    score().AddScore(step.add);
    EXPECT_EQ(ads.interstitials, step.adverts) << "at " << score().Score();
  }
  // From here on the reference ads points at a destroyed component and must not be read; the
  // second half counts on a new object.
  world->destroyImmediate(&ads.gameObject());
  // 910 + 300 = 1210, and 1210 / 300 gives band 4. The band counts as used although nobody was
  // there to show the advert, which is what the check after the restart relies on.
  score().AddScore(300);  // band 4 without the hub's object: logged, play goes on

  // A restart keeps the band of the last advert with the score keeper, as it always did: a new
  // game's first band 4 has already had its advert.
  screens().EndGame();
  screens().RestartGame();
  advance(0.3f);
  ASSERT_EQ(game().GameState(), GameState12::Playing);
  FakeGameAds& again = addHubAds();
  // 1200 is the lowest score of band 4, so adding 10 stays inside it, while 300 more makes 1510
  // and crosses into band 5.
  score().UpdateScore(1200);
  score().AddScore(10);
  EXPECT_EQ(again.interstitials, 0) << "band 4 again";
  score().AddScore(300);
  EXPECT_EQ(again.interstitials, 1) << "band 5";
}

// Above 2^24 = 16,777,216 a float holds just every second integer, so the first value is the kind
// that gets lost. Half a second after each change lets the rolling counter reach its target before
// the text is read.
TEST_F(Flow, TheScoreCounterShowsEveryPointOfBigScores) {
  // A float counter shows 16,777,221 as 16,777,220, and the highest score as one past it.
  for (int value : {16777221, 123456789, std::numeric_limits<int>::max()}) {
    score().UpdateScore(value);
    advance(0.5f);
    EXPECT_EQ(screens().scoreText->text(), std::to_string(value));
    EXPECT_EQ(screens().bestScoreText->text(), std::to_string(value));
  }
  // The score already stands at the largest int here, so a plain addition would overflow; the
  // total has to be clamped instead.
  score().AddScore(5);
  advance(0.5f);
  EXPECT_EQ(screens().scoreText->text(), std::to_string(std::numeric_limits<int>::max())) << "the score stops at the cap";
}

TEST_F(Flow, TheGameOverCardSaysHowTheGameEnded) {
  layOut(liveBoard());
  screens().EndGame();
  advance(1.1f);
  EXPECT_EQ(screens().gameOverReasonText->text(), gameTexts(false).gameEnded) << "chains were left: the player ended it";
  screens().RestartGame();
  advance(0.3f);
  layOut(checkerboard());
  // Two waits add up: about a second until the dead board ends the game, and another until the
  // card appears. The EndGame call above skips the first, so 1.1 seconds were enough there.
  advance(2.1f);
  EXPECT_EQ(screens().gameOverReasonText->text(), gameTexts(false).noMoreChains);
  EXPECT_NE(gameTexts(true).gameEnded, gameTexts(false).gameEnded) << "said in Turkish too";
}

TEST_F(Flow, SettingsAndTheBackKeyLeaveForTheHubAndTheNextVisitContinues) {
  // Both ways run in one world, the second pass starting from the scene that the first one
  // reloaded. Each pass therefore removes its hub object before the next adds another.
  for (const char* way : {"settings", "back key"}) {
    SCOPED_TRACE(way);
    FakeGameAds& hub = addHubAds();
    ValueGrid g = liveBoard();
    // Id 7 is a 256, far above the dealt range, so a fresh deal cannot be mistaken for the saved
    // board.
    g.set({6, 0}, 7);
    layOut(g);
    score().UpdateScore(420);
    score().SetCurrentScore(420);
    // Copied by value before leaving, because loading the scene again replaces the grid it came
    // from.
    const ValueGrid before = grid().Values();
    if (std::string(way) == "settings") {
      screens().ToggleSettingMenu();
      frame();
      GameObject* home = world->findByPath("//SettingsHomeButton");
      ASSERT_NE(home, nullptr);
      ASSERT_TRUE(home->activeInHierarchy());
      ASSERT_TRUE(home->getComponent<ui::Button>()->click());
    } else {
      // The key stays down for one whole frame so that the game's update sees the press.
      world->input().keyDown(Key::Back);
      frame();
      world->input().keyUp(Key::Back);
    }
    EXPECT_EQ(hub.menus, 1) << "through the hub's goto_menu";
    EXPECT_FALSE(game().isPaused);
    EXPECT_EQ(PrefsStore::instance().getInt("IS_NEW_GAME"), 0) << "the game is not ended";

    // The next visit: a new scene of the game, as the hub loads it.
    world->destroyImmediate(&hub.gameObject());
    world->loadScene("mergechain");
    frame();
    play();
    EXPECT_EQ(grid().Values().ids, before.ids) << "the saved board comes back";
    EXPECT_EQ(score().Score(), 420);
  }
}

TEST_F(Flow, ASavedGameOffersToContinueAtItsScore) {
  ValueGrid g = liveBoard();
  g.set({6, 0}, 7);
  layOut(g);
  score().UpdateScore(420);
  score().SetCurrentScore(420);
  screens().GoBackToMenu();  // no hub in this scene: its start screen
  EXPECT_EQ(screens().playButtonLabel->text(), gameTexts(false).continueGame);
  world->loadScene("mergechain");  // the next visit
  frame();
  EXPECT_EQ(screens().playButtonLabel->text(), gameTexts(false).continueGame);
  // Read before play is pressed: the start screen has to take the score and the highest tile from
  // the saved game. Id 7 shows as 2^8 = 256.
  EXPECT_EQ(screens().scoreText->text(), "420") << "the saved game's score, not the keeper's 0";
  EXPECT_EQ(screens().maxNumberText->text(), "256") << "and its highest tile";
  play();
  EXPECT_EQ(score().Score(), 420);
  screens().EndGame();
  advance(1.1f);
  screens().GoBackToMenu();
  EXPECT_EQ(screens().playButtonLabel->text(), gameTexts(false).play) << "an ended game has nothing to continue";
}

TEST_F(Flow, APowerUpButtonPressedAgainDeselects) {
  screens().DestroyPowerUp();
  EXPECT_EQ(powerups().currentType, PowerupType::DestroyCell);
  EXPECT_TRUE(shown(screens().destroyNotice));
  screens().DestroyPowerUp();
  EXPECT_EQ(powerups().currentType, PowerupType::None);
  EXPECT_FALSE(shown(screens().notificationBoard));
  screens().SwapPowerUp();
  // Destroy is pressed while swap is selected. That press is ignored rather than switching the
  // selection, so the type stays SwapCells.
  screens().DestroyPowerUp();
  EXPECT_EQ(powerups().currentType, PowerupType::SwapCells) << "another selection stays until it is backed out of";
}

TEST_F(Flow, WithOneEnergyDestroyWorksOnceAndSwapIsRefused) {
  layOut(liveBoard());
  // Leaves a balance of exactly 1 whatever the starting balance is, enough for one destroy and too
  // little for a swap afterwards.
  powerups().RemovePowerUps(powerups().PowerUps() - 1);
  screens().DestroyPowerUp();
  ASSERT_EQ(powerups().currentType, PowerupType::DestroyCell);
  // Kept for its address alone: the tile is gone after the drag, so the pointer is compared with
  // the list and never dereferenced.
  MatchItem* touched = grid().ItemAt({3, 3});
  // A path of one point is a press and a release on the same tile. The destroy power-up skips the
  // minimum chain length, so this single tile resolves.
  drag({{3, 3}});
  EXPECT_EQ(std::count(grid().itemsList.begin(), grid().itemsList.end(), touched), 0) << "the touched tile is gone";
  EXPECT_EQ(grid().itemsList.size(), 35u) << "and its column refilled";
  EXPECT_EQ(powerups().PowerUps(), 0);
  EXPECT_EQ(PrefsStore::instance().getInt("TOVIK_POWERUPS"), 0);
  EXPECT_EQ(powerups().currentType, PowerupType::None);
  EXPECT_EQ(score().Score(), 0) << "a destroyed tile scores nothing";

  screens().SwapPowerUp();
  EXPECT_EQ(powerups().currentType, PowerupType::None);
  EXPECT_TRUE(shown(screens().notEnoughEnergyNotice));
  advance(5.1f);
  EXPECT_FALSE(shown(screens().notificationBoard)) << "the refusal hides itself";
}

// One drag from a to b with swap selected. The flag exchanges says whether the tiles should trade
// places and the cost be taken.
struct SwapCase {
  const char* name;
  ItemPoint a, b;
  bool exchanges;
};

class Swaps : public Flow, public ::testing::WithParamInterface<SwapCase> {};

TEST_P(Swaps, DifferentTilesTradePlacesForTheCostEqualOnesForNothing) {
  const SwapCase& c = GetParam();
  layOut(liveBoard());
  MatchItem* a = grid().ItemAt(c.a);
  MatchItem* b = grid().ItemAt(c.b);
  const ValueGrid before = grid().Values();
  const int balance = powerups().PowerUps();
  screens().SwapPowerUp();
  drag({c.a, c.b});
  EXPECT_EQ(powerups().currentType, PowerupType::None);
  // The tiles are followed by pointer, so their points show who moved where, which the values
  // alone could not tell for an equal pair.
  EXPECT_EQ(a->point, c.exchanges ? c.b : c.a);
  EXPECT_EQ(b->point, c.exchanges ? c.a : c.b);
  EXPECT_EQ(powerups().PowerUps(), balance - (c.exchanges ? powerups().swapCellsCost : 0));
  EXPECT_EQ(grid().itemsList.size(), 35u) << "a swap merges nothing";
  EXPECT_EQ(score().Score(), 0);
  if (!c.exchanges) {
    EXPECT_EQ(grid().Values().ids, before.ids);
  }
  advance(0.5f);
  // The grid points change at once but the tiles travel there, so the position on screen is
  // compared after half a second.
  EXPECT_NEAR((a->transform().localPosition() - grid().CellAt(a->point).positionInParent).length(), 0, 1e-3);
}

// On the checkerboard (3,1) has id 0 and (3,2) has id 1, so they differ; (0,4) and (1,4) are two
// of the 16s. After the first swap (3,1) holds a 4 with 4s to its left, above and below, and still
// nothing may merge.
INSTANTIATE_TEST_SUITE_P(Pairs, Swaps,
                         ::testing::Values(SwapCase{"DifferentValues", {3, 1}, {3, 2}, true},
                                           SwapCase{"EqualValues", {0, 4}, {1, 4}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Flow, ScramblingAnOddBoardLeavesOneTileUnpairedAndLocksTheBoard) {
  layOut(liveBoard());
  // Keyed by tile, so a tile that trades places with one of equal value still counts as moved.
  // With 35 tiles, 17 pairs move 34 and one keeps its point.
  std::map<MatchItem*, ItemPoint> before;
  for (MatchItem* item : grid().itemsList) before[item] = item->point;
  const int balance = powerups().PowerUps();
  screens().ScramblePowerUp();
  int moved = 0;
  for (auto [item, point] : before) moved += item->point == point ? 0 : 1;
  EXPECT_EQ(moved, 34) << "35 tiles make 17 pairs";
  EXPECT_EQ(powerups().PowerUps(), balance - powerups().scrambleCost);
  EXPECT_TRUE(grid().isScrambling);
  EXPECT_FALSE(screens().scrambleButton->interactable());
  // The finger is left down so that the drag state can be checked mid-press; it is lifted before
  // the lock runs out.
  drag({{3, 3}}, false);
  EXPECT_FALSE(grid().isDraggingItem) << "no drawing while the tiles fly";
  releasePointer();
  advance(grid().scrambleLockTime + 0.1f);
  EXPECT_FALSE(grid().isScrambling);
  EXPECT_EQ(powerups().currentType, PowerupType::None);
  EXPECT_TRUE(screens().scrambleButton->interactable());
}

TEST_F(Flow, ADeadBoardEndsTheGameAfterASecond) {
  layOut(checkerboard());
  EXPECT_FALSE(grid().canPlayGame);
  // The stored flag turns to 1 as soon as the board is dead, while the state stays Playing for
  // about another second.
  EXPECT_EQ(PrefsStore::instance().getInt("IS_NEW_GAME"), 1);
  EXPECT_EQ(game().GameState(), GameState12::Playing);
  // Each wait runs slightly past a whole second: the game is over after one, its screen is up
  // after two and the board is hidden after three, all counted from the dead layout.
  advance(1.05f);
  EXPECT_EQ(game().GameState(), GameState12::GameOver);
  EXPECT_EQ(GameManager12::_gameCount, 1);
  EXPECT_FALSE(shown(&screens().restartButton->gameObject()));
  advance(1.0f);
  EXPECT_TRUE(shown(&screens().restartButton->gameObject())) << "the game-over screen comes a second later";
  EXPECT_TRUE(shown(screens().gameOverPanel));
  EXPECT_FALSE(shown(screens().powerUpGroup));
  EXPECT_TRUE(grid().gridItem->activeSelf());
  advance(1.0f);
  EXPECT_FALSE(grid().gridItem->activeSelf()) << "three seconds after the end the board goes";
}

TEST_F(Flow, AGameStartedRightAfterTheEndKeepsItsBoard) {
  layOut(checkerboard());
  // Stops between the game-over screen at about two seconds and the hiding of the board at about
  // three, so that hiding is still pending when the new game starts. The 1.5 seconds further down
  // run to about 3.6, past the moment it was due.
  advance(2.1f);
  screens().GoBackToMenu();  // no hub in this scene: back to the start screen
  EXPECT_EQ(game().GameState(), GameState12::Prepare);
  screens().PlayGame();
  advance(1.5f);
  EXPECT_TRUE(grid().gridItem->activeSelf()) << "the last game's end does not hide the new board";
  EXPECT_TRUE(grid().canPlayGame);
  EXPECT_EQ(grid().itemsList.size(), 35u);
}

TEST_F(Flow, RestartGoesStraightIntoPlayingWithANewBoard) {
  layOut(liveBoard());
  screens().EndGame();
  EXPECT_EQ(game().GameState(), GameState12::GameOver);
  advance(1.1f);
  screens().RestartGame();
  advance(0.3f);
  EXPECT_EQ(game().GameState(), GameState12::Playing);
  EXPECT_FALSE(GameManager12::isRestart);
  EXPECT_FALSE(shown(&screens().playButton->gameObject())) << "no start screen on a restart";
  EXPECT_TRUE(shown(screens().powerUpGroup));
  EXPECT_EQ(grid().itemsList.size(), 35u);
  // The live board holds 16s, id 3, and a deal goes no higher than id 2, so the two can never
  // match by chance.
  EXPECT_NE(grid().Values().ids, liveBoard().ids) << "a fresh deal";
  EXPECT_EQ(score().Score(), 0);
  // The first start left its copies of the configuration.
  PrefsStore& prefs = PrefsStore::instance();
  EXPECT_TRUE(prefs.hasKey("IsGameStartTheFirstTime"));
  EXPECT_EQ(prefs.getInt("Row_Count"), 7);
  EXPECT_EQ(prefs.getInt("Column_Count"), 5);
  EXPECT_EQ(prefs.getInt("MinCellMustCombine"), 3);
  EXPECT_EQ(prefs.getInt("TMP_MAX_VALUE"), 2);
}

TEST_F(Flow, NewGameDealsAfreshAndResetsTheMaxNumber) {
  ValueGrid g = liveBoard();
  g.set({6, 0}, 9);
  layOut(g);
  // MaxNumber holds an id rather than a face value: 9 stands for a 1024. After the new game it
  // falls back to the highest id that can be dealt, while HighMaxNumber keeps the 9.
  ASSERT_EQ(MaxNumberManager::instance()->MaxNumber, 9);
  screens().ToggleSettingMenu();
  EXPECT_TRUE(game().isPaused);
  frame();
  EXPECT_TRUE(shown(screens().settingsPanel));
  screens().NewGame();
  frame();
  frame();
  EXPECT_EQ(game().GameState(), GameState12::Playing);
  EXPECT_FALSE(game().isPaused);
  EXPECT_EQ(MaxNumberManager::instance()->MaxNumber, grid().maxValueRandom);
  EXPECT_EQ(MaxNumberManager::instance()->HighMaxNumber, 9) << "the best stays";
  // Id 9 cannot be dealt, so finding it here would mean that the old board had survived.
  EXPECT_NE(idAt({6, 0}), 9);
}

TEST_F(Flow, TheHomeControlGoesBackThroughTheHub) {
  FakeGameAds& hub = addHubAds();
  screens().EndGame();
  // The home button belongs to the game-over screen, which appears a second after the end.
  advance(1.1f);
  ASSERT_TRUE(shown(&screens().homeButton->gameObject()));
  ASSERT_TRUE(screens().homeButton->click());
  EXPECT_EQ(hub.menus, 1);
  EXPECT_EQ(game().GameState(), GameState12::Prepare);
}

}  // namespace
}  // namespace zv::games::mergechain
