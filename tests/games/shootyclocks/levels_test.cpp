// The level file, the level lookup and its mends, the stored progress, and a solver that plays
// every shipped level to its end through the game's own logic.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "games/kit/coin_managers.h"
#include "games/shootyclocks/authoring_settings.h"
#include "games/shootyclocks/level_editor.h"
#include "games/shootyclocks/level_menu.h"
#include "platform/engine/internal/log.h"
#include "platform/ui/internal/button.h"
#include "platform/ui/internal/text.h"
#include "tests/games/shootyclocks/clocks_fixture.h"

namespace zv::games::shootyclocks::testing {
namespace {

// Builds one record as the level file holds it, with its closing ";" and newline. The first clock
// is the shooter and the second a WALL clock. Tests join several of these into a file and compare
// whole texts, so the ending matters.
std::string entry(int level, float star = 10) {
  LevelData d{level, star, {ClockData{true}, ClockData{false, ClockType::WALL}}};
  d.listClockData[1].position = {1, 1};
  return toJson(d).dump() + ";\n";
}

// Each record ends in ";", so a split always leaves one piece after the last record, be it empty
// or blank. Two entries followed by blanks give three pieces and so two levels; an empty text
// gives one piece and no level.
TEST(LevelFile, TheCountIsThePiecesLessTheTrailingOne) {
  const struct {
    std::string text;
    int levels;
  } cases[] = {{"", 0}, {entry(1), 1}, {entry(1) + entry(2) + entry(3), 3}, {entry(1) + entry(2) + "  \n", 2}};
  for (const auto& c : cases) EXPECT_EQ(levelCount(splitEntries(c.text)), c.levels) << c.text;
}

// Compares the offsets of the keys in the dumped text, then reads the text back. The keys are
// matched letter by letter, arrowRoratingDirection included, because that spelling is what stands
// in the file.
TEST(LevelFile, ARecordKeepsTheFileOrderOfItsFields) {
  const std::string text = toJson(LevelData{4, 12.5f, {ClockData{true, ClockType::SPEED_UP}}}).dump();
  EXPECT_LT(text.find("levelNumber"), text.find("getStarTime"));
  EXPECT_LT(text.find("getStarTime"), text.find("listClockData"));
  EXPECT_LT(text.find("isShootingClock"), text.find("clockType"));
  EXPECT_LT(text.find("arrowRoratingDirection"), text.find("arrowRotatingSpeed"));
  EXPECT_LT(text.find("\"position\""), text.find("\"scale\""));
  const auto back = levelFromJson(text);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->levelNumber, 4);
  EXPECT_EQ(back->listClockData.at(0).clockType, ClockType::SPEED_UP);
}

// Four records, two of them bad in different ways: the second lacks its clock list, the third has
// a clock type out of range. Each lookup must pass over the bad ones and still reach level 4.
TEST(LevelFile, AMalformedEntryIsSkippedWithItsReasonAndTheLevelsAfterItStillLoad) {
  // The 13 characters replaced are exactly "clockType":5, the WALL clock's type, which becomes 9.
  // The two calls to entry(3) build equal strings, so an offset found in one fits the other.
  const auto pieces = splitEntries(entry(1) + "{\"levelNumber\": 2, \"getStarTime\": 1};\n" +
                                   entry(3).replace(entry(3).find("\"clockType\":5"), 13, "\"clockType\":9") + entry(4));
  // Marks the present end of the log, so that only lines written by the lookups below are counted.
  const std::size_t logFrom = log::lineCount();
  EXPECT_FALSE(LevelManager::LoadLevelData(2, pieces)) << "no clock list: not a level";
  EXPECT_FALSE(LevelManager::LoadLevelData(3, pieces)) << "a clock type the game has no look for";
  const auto four = LevelManager::LoadLevelData(4, pieces);
  ASSERT_TRUE(four);
  EXPECT_EQ(four->listClockData.size(), 2u);
  int skipped = 0;
  for (const std::string& line : log::linesSince(logFrom)) skipped += line.find("skipped") != std::string::npos;
  // A minimum and not an exact count, so a lookup that meets a bad entry again may report it
  // again.
  EXPECT_GE(skipped, 2);
  EXPECT_FALSE(LevelManager::LoadLevelData(7, pieces)) << "a number the file does not hold";
}

TEST(LevelFile, StoredListsHoldTheirNumbersAndNothingElse) {
  // Numbers are matched as whole pieces between semicolons: 5 is in "1;2;5;", but 25 is not,
  // though its digits stand there side by side. As in the level file, the piece after the last ";"
  // does not count.
  EXPECT_TRUE(listHolds("1;2;5;", 5));
  EXPECT_FALSE(listHolds("1;2;5;", 25));
  EXPECT_FALSE(listHolds("", 1));
  EXPECT_FALSE(listHolds("3", 3)) << "one piece holds nothing";
  // The last argument is the highest level solved, and the one after it is open: with 2 solved, 3
  // opens and 4 does not. With nothing solved that rule gives level 1.
  EXPECT_TRUE(levelUnlocked(3, "1;2;", 2));
  EXPECT_FALSE(levelUnlocked(4, "1;2;", 2));
  EXPECT_TRUE(levelUnlocked(1, "", 0));
  EXPECT_FALSE(levelUnlocked(2, "", 0));
  // 25 levels at 12 to a page fill two pages and put one level on a third.
  EXPECT_EQ(pageCount(25, 12), 3);
  // The offset runs negative as the grid scrolls on. 1.5 pages goes to page 2 and 0.5 to page 0,
  // so a half goes to the even page; 9 pages is held to 2, the last index of three.
  EXPECT_EQ(snapPage(-1.5f * 960, 960, 3), 2);
  EXPECT_EQ(snapPage(-0.5f * 960, 960, 3), 0);
  EXPECT_EQ(snapPage(-9 * 960, 960, 3), 2);
}

TEST(LevelFile, OverwritingANumberTheFileLacksOnlyNormalisesIt) {
  // The blanks before the first record and the extra newline between the two are what normalising
  // has to take away.
  const std::string text = "  " + entry(1) + "\n" + entry(2);
  // No record has number 9, so the "{}" must not turn up anywhere in the result.
  const std::string out = LevelEditor::overwrittenFile(text, 9, "{}");
  EXPECT_EQ(out, entry(1) + entry(2));
  // The new text takes the place of record 2 and is given the ";" and newline itself; record 1 is
  // only trimmed.
  const std::string replaced = LevelEditor::overwrittenFile(text, 2, "{\"levelNumber\":2}");
  EXPECT_EQ(replaced, entry(1) + "{\"levelNumber\":2};\n");
}

TEST(AuthoringSettings, TheDataFoldersFileOverridesTheDefaultsAndRelativePathsLandInTheDataFolder) {
  // The process id in the name keeps test processes that run at the same time out of each other's
  // folder.
  const auto dir = std::filesystem::temp_directory_path() / ("clocks-authoring-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  // The stream is a temporary, so the file is flushed and closed at the end of the statement,
  // before loadFrom reads it.
  std::ofstream(dir / "defaults.json") << R"({"editorLevelFile": "LevelsData.txt", "snapshotDir": "LevelSnapshots", "playLevelFile": ""})";
  std::ofstream(dir / "overrides.json") << R"({"snapshotDir": "/srv/snaps", "playLevelFile": "mine.txt"})";
  // Shows three outcomes at once: a default that nothing overrides, an absolute path taken as it
  // is, and a relative one joined to "/data".
  const auto s = AuthoringSettings::loadFrom(dir / "defaults.json", dir / "overrides.json", "/data");
  EXPECT_EQ(s.editorLevelFile, std::filesystem::path("/data/LevelsData.txt"));
  EXPECT_EQ(s.snapshotDir, std::filesystem::path("/srv/snaps"));
  EXPECT_EQ(s.playLevelFile, std::filesystem::path("/data/mine.txt"));
  // A missing override file is no error, and an empty path stays empty instead of turning into the
  // data folder.
  const auto shipped = AuthoringSettings::loadFrom(dir / "defaults.json", dir / "missing.json", "/data");
  EXPECT_TRUE(shipped.playLevelFile.empty()) << "the game plays the shipped levels unless told otherwise";
  std::filesystem::remove_all(dir);
}

using Levels = ClocksTest;

TEST_F(Levels, ALevelTheFileDoesNotHoldGoesBackToTheGridWithAMessage) {
  // The level is looked up as the board scene starts, so the frames stepped here give the change
  // back to the menu time to happen.
  quest(9999);
  step(3);
  EXPECT_EQ(world->activeSceneName(), kMenuSceneName);
  GameObject* grid = world->findByPath("//LevelScrollView");
  ASSERT_NE(grid, nullptr);
  EXPECT_TRUE(grid->activeInHierarchy());
  GameObject* message = world->findByPath("//MessageText");
  ASSERT_NE(message, nullptr);
  EXPECT_TRUE(message->activeInHierarchy());
}

TEST_F(Levels, CompletingALevelStoresItAndTheFirstStarPaysOneCoin) {
  // Plays the same level twice: the second pass must add neither a second "1;" to the lists nor a
  // second coin.
  for (int round = 0; round < 2; ++round) {
    quest(1);
    seconds(0.4f);
    // The second condition accepts a false from hitOnce once the level has been passed.
    for (int shot = 0; shot < 20 && !game().passLevel; ++shot) ASSERT_TRUE(hitOnce() || game().passLevel);
    ASSERT_TRUE(game().passLevel);
    step();
    EXPECT_EQ(game().State(), GameState::LevelCompleted);
  }
  EXPECT_EQ(PrefsStore::instance().getString("LevelSolved"), "1;");
  EXPECT_EQ(PrefsStore::instance().getString("LevelHasStar"), "1;");
  EXPECT_EQ(PrefsStore::instance().getInt("MaxLevelSolved"), 1);
  EXPECT_EQ(tovik::CoinManager::Balance(), 1) << "the coin of a level's first star only";
  // The coins are kept in the game's own space of the store, while the solved and star lists above
  // are read without one.
  EXPECT_EQ(PrefsStore::instance().space("ShootyClocks").getInt("TOVIK_COINS"), 1);
  auto* done = world->findByPath("//LevelCompleteText")->getComponent<ui::Text>();
  EXPECT_EQ(done->text(), "Level 1 Completed!!!");
}

TEST_F(Levels, TheGridShowsEveryShippedLevelWithOnlyTheFirstOpenOnAFreshDevice) {
  load(kMenuSceneName);
  const int n = levelCount(LevelScroller::entries());
  ASSERT_GE(n, 30);
  auto* scroller = world->findObjectOfType<LevelScroller>(true);
  ASSERT_NE(scroller, nullptr);
  world->findObjectOfType<LevelSelectionUI>()->HandleLevelModeButton();
  // The grid is counted only after the level mode has been opened and two frames have run.
  step(2);
  ASSERT_EQ(int(scroller->buttons().size()), n);
  EXPECT_TRUE(scroller->buttons()[0]->interactable());
  EXPECT_FALSE(scroller->buttons()[1]->interactable());
}

TEST_F(Levels, TheGridLeavesOutAnEntryItCannotReadAndOffersTheLevelsAroundIt) {
  // The middle record lacks its closing brace, so it cannot be parsed, yet its ";" still sets it
  // apart from the next one.
  LevelScroller::data = splitEntries(entry(1) + "{\"levelNumber\": 2;\n" + entry(3));
  // The list is static and would outlast this test. A destructor clears it even when a failed
  // ASSERT returns early, so later tests do not read these three records.
  struct ShippedAgain {
    ~ShippedAgain() { LevelScroller::data.clear(); }
  } shippedAgain;
  // Stored before the menu is loaded. With 1 as the highest solved, the open level would be 2, the
  // very one that cannot be read.
  PrefsStore::instance().setString("LevelSolved", "1;");
  PrefsStore::instance().setInt("MaxLevelSolved", 1);
  load(kMenuSceneName);
  world->findObjectOfType<LevelSelectionUI>()->HandleLevelModeButton();
  step(2);
  auto* scroller = world->findObjectOfType<LevelScroller>(true);
  ASSERT_NE(scroller, nullptr);
  ASSERT_EQ(scroller->buttons().size(), 2u) << "the broken entry gets no button";
  EXPECT_EQ(scroller->buttons()[0]->gameObject().name(), "Level1");
  EXPECT_EQ(scroller->buttons()[1]->gameObject().name(), "Level3");
  EXPECT_FALSE(scroller->buttons()[1]->interactable()) << "3 is not the one after the highest solved";
}

// The editor against a level file of its own in a scratch folder.
class EditorFile : public ClocksTest {
 protected:
  // Prepares an editor that is ready to save: a file with levels 1 and 2, and a board of two
  // clocks, the last one the shooter. A failed ASSERT here makes the test framework skip the test
  // body, so the tests use the editor without checking it.
  void SetUp() override {
    ClocksTest::SetUp();
    dir = std::filesystem::temp_directory_path() / ("clocks-editor-" + std::to_string(::getpid()));
    // A folder left behind by an earlier process with the same id would bring its old files along.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    load(kEditorSceneName);
    editor = world->findObjectOfType<LevelEditor>();
    ASSERT_NE(editor, nullptr);
    // Points the editor at the scratch folder before anything is saved, so no test writes to the
    // level file it would otherwise use.
    editor->levelFile = dir / "levels.txt";
    editor->screenshotDir = dir / "snaps";
    std::ofstream(editor->levelFile) << entry(1) + entry(2);
    editor->AddClock();
    editor->AddClock();
    editor->MakeLastClockShooter();
    ASSERT_TRUE(editor->AllowSaveLevel());
  }
  // The world goes first, and the editor with it, so nothing is left that could use the folder
  // when it is removed.
  void TearDown() override {
    ClocksTest::TearDown();
    std::filesystem::remove_all(dir);
  }
  // Reads the file afresh at each call. An empty or missing file gives an empty string.
  std::string fileText() {
    std::stringstream ss;
    ss << std::ifstream(editor->levelFile).rdbuf();
    return ss.str();
  }
  std::filesystem::path dir;
  // Belongs to the world's scene; it is valid until another scene is loaded or the world is torn
  // down.
  LevelEditor* editor = nullptr;
};

TEST_F(EditorFile, SavingANumberTheFileHoldsIsRefusedAndANewOneIsAppended) {
  // Number 2 is taken, so the save must return false and leave every byte of the file as it was.
  EXPECT_FALSE(editor->SaveLevel(2));
  EXPECT_EQ(fileText(), entry(1) + entry(2)) << "the file keeps one level 2";
  EXPECT_TRUE(editor->SaveLevel(3));
  const auto pieces = splitEntries(fileText());
  EXPECT_EQ(levelCount(pieces), 3);
  const auto three = LevelManager::LoadLevelData(3, pieces);
  ASSERT_TRUE(three);
  EXPECT_EQ(three->listClockData.size(), 2u);
  std::vector<std::string> names;
  for (const auto& f : std::filesystem::directory_iterator(dir)) names.push_back(f.path().filename().string());
  // The comparison is exact, so it also says that no snaps folder exists yet: no frame has run
  // since the save.
  EXPECT_EQ(names, std::vector<std::string>{"levels.txt"}) << "no temporary file is left beside it";
}

TEST_F(EditorFile, OverwritingANumberTheFileLacksNormalisesItAndStillTakesTheSnapshot) {
  // Opening the stream empties the file first, so this text replaces the one from SetUp.
  std::ofstream(editor->levelFile) << "  " + entry(1) + "\n" + entry(2);
  editor->OverwriteLevel(9);
  // The file text is checked beside the picture, which needs frames to be drawn and is named after
  // the number asked for, though the file holds no level 9.
  step(3);
  EXPECT_EQ(fileText(), entry(1) + entry(2));
  EXPECT_TRUE(std::filesystem::exists(dir / "snaps" / "9.png"));
}

TEST_F(EditorFile, TheControlsSetTheSelectedClockAndADragMovesIt) {
  GameManager& g = game();
  editor->SelectClock(0);
  ClockController* clock = g.clocks()[0];
  // A copy, since the clock itself is changed by the steps below.
  const ClockData before = clock->data();
  editor->NextClockType();
  // There are six types, and the one after the last is the first again.
  EXPECT_EQ(int(clock->clockType), (int(before.clockType) + 1) % 6);
  // Thirty taps go well past the limit, so the exact value afterwards shows the size being held at
  // the bound.
  for (int i = 0; i < 30; ++i) editor->GrowClock();
  EXPECT_FLOAT_EQ(clock->data().scale.x, 1.0f) << "grown no further than full size";
  for (int i = 0; i < 30; ++i) editor->ShrinkClock();
  EXPECT_FLOAT_EQ(clock->data().scale.x, 0.3f) << "never shrunk out of reach";
  editor->FlipDirection();
  EXPECT_NE(clock->arrowRotatingDirection, before.arrowRoratingDirection);
  // Set straight to the top speed so that one tap has to wrap around.
  clock->arrowRotatingSpeed = 300;
  editor->NextSpeed();
  EXPECT_EQ(clock->arrowRotatingSpeed, 50) << "the fastest comes round to the slowest";
  editor->NextSpeed();
  EXPECT_EQ(clock->arrowRotatingSpeed, 100);

  // A drag from the clock's face to the middle of the view carries it there.
  Camera* camera = Camera::main(*world);
  // Pointer input is in screen pixels, so the clock's world position is converted. The press lands
  // on the clock's centre, and the drag therefore carries no offset.
  const Vec3 from = camera->worldToScreenPoint({clock->data().position.x, clock->data().position.y, 0});
  world->input().press(0, {from.x, from.y});
  // One step after each pointer event lets press, move and release be seen in frames of their own.
  step();
  world->input().move(0, {540, 960});
  step();
  world->input().release(0, {540, 960});
  step();
  EXPECT_NEAR(clock->data().position.x, 0, 0.05f);
  EXPECT_NEAR(clock->data().position.y, 0, 0.05f);

  editor->DeleteClock();
  EXPECT_EQ(g.clocks().size(), 1u);
  EXPECT_FALSE(editor->AllowSaveLevel()) << "one clock is no level";
}

// The solver aims at whatever clock the arrow is about to cross, as a patient player would.
TEST_F(Levels, EveryShippedLevelIsSolvedByASolverAndTheyGrowHarder) {
  // Plays the shipped levels in order within one world. The clock count may stay equal from one
  // level to the next but must not fall; that is all that growing harder means here.
  const int n = levelCount(LevelScroller::entries());
  ASSERT_GE(n, 30);
  std::size_t lastClocks = 0;
  for (int level = 1; level <= n; ++level) {
    const auto data = LevelManager::LoadLevelData(level, LevelScroller::entries());
    ASSERT_TRUE(data) << level;
    EXPECT_GE(data->listClockData.size(), lastClocks) << "level " << level << " has fewer clocks than the one before";
    lastClocks = data->listClockData.size();
    quest(level);
    ASSERT_FALSE(game().clocks().empty()) << level;
    seconds(0.4f);
    int shots = 0;
    while (!game().passLevel && shots < 80) {
      // hitOnce is also false when the arrow crossed no clock for 600 frames, about ten seconds,
      // so this message can mean that no shot was fired.
      ASSERT_TRUE(hitOnce() || game().passLevel) << "level " << level << " missed at shot " << shots;
      ++shots;
    }
    // The loop gives up after 80 shots, and a level still unfinished then fails here while the
    // later ones are still played.
    EXPECT_TRUE(game().passLevel) << "level " << level;
  }
}

}  // namespace
}  // namespace zv::games::shootyclocks::testing
