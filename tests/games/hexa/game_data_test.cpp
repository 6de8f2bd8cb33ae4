// The saved record "GameData.dat": the defaults of a first start written and read back at once,
// the encoding and what it refuses, an unreadable file kept aside, a save killed half-way, the
// reset and the star total logged at every scene load.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "games/hexa/game_data.h"
#include "platform/system/internal/file_io.h"
#include "tests/games/hexa/hexa_fixture.h"

namespace zv::games::hexa::testing {
namespace {

// Each test compares up to three views of the record: the one the manager holds in memory, the
// bytes on disk decoded on their own, and the log lines written since a mark. `open` builds a new
// world whose manager reads the file again, while `load` changes scene and keeps the manager.
// Bytes planted on disk must therefore be written before `open`, and a log mark has to be taken
// before the action it watches.
bool logHas(std::size_t since, const std::string& needle) {
  for (const std::string& line : log::linesSince(since))
    if (line.find(needle) != std::string::npos) return true;
  return false;
}

// A missing file reads as an empty string, which `decode` refuses, so it shows up as a failed
// check.
std::string fileBytes(const std::filesystem::path& file) { return sys::readFile(file).value_or(""); }

class GameDataTest : public HexaScene {
 protected:
  // Writes raw bytes past the encoder. The temporary stream closes at the end of the statement, so
  // the bytes are in the file before a following `open` reads it.
  void writeFile(const std::string& bytes) { std::ofstream(dataFile(), std::ios::binary) << bytes; }
  // Matches on the prefix only, since the rest of the name varies. Directory order is unspecified,
  // so callers rely on the count or on a single entry.
  std::vector<std::filesystem::path> keptAside() {
    std::vector<std::filesystem::path> out;
    for (const auto& entry : std::filesystem::directory_iterator(dataDir))
      if (entry.path().filename().string().starts_with(std::string(kGameDataFileName) + ".unreadable-"))
        out.push_back(entry.path());
    return out;
  }
};

TEST_F(GameDataTest, AFirstStartWritesTheDefaultsAndReadsThemBack) {
  open(kMenuSceneName);
  const GameData& d = gm().data;
  // The flag is true for a record that was never set up, so false here means the defaults have
  // been applied.
  EXPECT_FALSE(d.isGameStartedFirstTime);
  EXPECT_TRUE(d.isMusicOn);
  EXPECT_EQ(d.points, 10);
  EXPECT_EQ(d.selectedSkin, 0);
  EXPECT_EQ(d.bestScore, 0);
  EXPECT_EQ(d.lastScore, 0);
  EXPECT_TRUE(d.levels[0]);
  for (int i = 1; i < kTotalLevel; ++i) EXPECT_FALSE(d.levels[std::size_t(i)]) << i;
  EXPECT_TRUE(d.skinUnlocked[0]);
  for (int i = 1; i < kSkinCount; ++i) EXPECT_FALSE(d.skinUnlocked[std::size_t(i)]) << i;
  const auto stored = decode(fileBytes(dataFile()));
  ASSERT_TRUE(stored.has_value()) << "the defaults are on disk at once";
  EXPECT_EQ(*stored, d);
}

TEST_F(GameDataTest, ARecordNeverSetUpIsReplacedByTheDefaults) {
  GameData untouched;  // isGameStartedFirstTime still true
  // A value unlike the default 10, so a record wrongly accepted would be noticed.
  untouched.points = 999;
  GameDataFile(dataFile()).save(untouched);
  open(kMenuSceneName);
  EXPECT_EQ(gm().data, GameData::defaults());
  EXPECT_EQ(decode(fileBytes(dataFile())), GameData::defaults());
}

TEST_F(GameDataTest, ASavedRecordSurvivesARestartFieldByField) {
  open(kMenuSceneName);
  gm().data.bestScore = 1234;
  // A negative number checks that the sign survives the encoding.
  gm().data.lastScore = -5;
  gm().data.points = 77;
  gm().data.skinUnlocked[11] = true;
  gm().data.achievements[4] = true;
  gm().data.levels[3] = true;
  gm().data.starAchieved = {3, 2, 1, 0, 3};
  gm().data.selectedSkin = 11;
  gm().data.isMusicOn = false;
  gm().data.twitterBtnClicked = true;
  gm().Save();
  // A copy by value, because `open` destroys the world the manager lives in.
  const GameData saved = gm().data;
  open(kMenuSceneName);
  EXPECT_EQ(gm().data, saved);
}

TEST(GameDataEncoding, AnythingButOneWholeRecordIsRefused) {
  const std::string good = encode(GameData::defaults());
  ASSERT_TRUE(decode(good).has_value());
  std::string badFlag = good;
  // Offset 5 follows the four-byte tag and the one-byte version.
  badFlag[5] = 2;  // the first boolean
  std::string wrongLength = good;
  // Only one byte changes, so the total size stays right and a check of the size alone would not
  // catch it.
  wrongLength[5 + 4 + 8] = 13;  // the skin array's length
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"empty", ""},
      {"another tag", "ZARO" + good.substr(4)},
      {"another version", good.substr(0, 4) + '\x02' + good.substr(5)},
      {"cut short", good.substr(0, good.size() - 1)},
      {"a byte too many", good + '\0'},
      {"a boolean that is neither", badFlag},
      {"an array of the wrong length", wrongLength},
  };
  for (const auto& [name, bytes] : cases) EXPECT_FALSE(decode(bytes).has_value()) << name;
}

TEST_F(GameDataTest, AnUnreadableFileIsKeptAsideAndLoggedBeforeTheDefaultsAreWritten) {
  // The first 20 bytes are genuine, tag and version included, so the refusal has to come from what
  // follows them.
  const std::string earned = encode(GameData::defaults()).substr(0, 20) + "damaged";
  writeFile(earned);
  const std::size_t since = log::lineCount();
  open(kMenuSceneName);
  const auto aside = keptAside();
  ASSERT_EQ(aside.size(), 1u) << "the unreadable file is kept, not overwritten";
  EXPECT_EQ(fileBytes(aside[0]), earned);
  EXPECT_TRUE(logHas(since, "GameData.dat unreadable, kept as " + aside[0].filename().string()));
  EXPECT_EQ(decode(fileBytes(dataFile())), GameData::defaults());
  EXPECT_EQ(gm().data, GameData::defaults());

  // A second damaged file does not replace the first kept copy.
  writeFile("again");
  // The previous start left a good file, which was damaged again just above; two copies show that
  // their names differ.
  open(kMenuSceneName);
  EXPECT_EQ(keptAside().size(), 2u);
}

// The system kills the app in the middle of saves: the file is always one whole record, the old
// one or the new one.
TEST_F(GameDataTest, AKillDuringASaveLeavesTheOldRecordOrTheNew) {
  // The records differ in points and best score, so a mixture of the two would equal neither.
  GameData a = GameData::defaults(), b = GameData::defaults();
  a.points = 111;
  b.points = 222;
  b.bestScore = 5000;
  const GameDataFile file(dataFile());
  // One complete save comes before the first fork, so a kill that lands before the child has saved
  // still finds a whole record.
  ASSERT_TRUE(file.save(a));
  for (int round = 0; round < 5; ++round) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Even turns write b and odd ones a, so the file keeps changing. The child leaves by
      // `_exit`, which skips the fixture's destructor and so keeps the data folder for the parent.
      for (int i = 0; i < 100000; ++i) file.save(i % 2 ? a : b);
      ::_exit(0);
    }
    // The delay grows from 20 to 48 ms over the five rounds, so the kills fall at different
    // moments of a save.
    std::this_thread::sleep_for(std::chrono::milliseconds(20 + 7 * round));
    ::kill(child, SIGKILL);
    // The child is waited for before the file is read, so nothing is still writing to it.
    int status = 0;
    ::waitpid(child, &status, 0);
    const auto stored = decode(fileBytes(dataFile()));
    ASSERT_TRUE(stored.has_value()) << "round " << round << ": a torn record";
    EXPECT_TRUE(*stored == a || *stored == b) << "round " << round;
  }
}

TEST_F(GameDataTest, ResetWritesTheDefaultsButKeepsTheChosenSkin) {
  open(kMenuSceneName);
  gm().data.points = 50;
  gm().data.skinUnlocked[4] = true;
  gm().data.selectedSkin = 4;
  gm().data.starAchieved[1] = 3;
  gm().Save();
  // Marked after the save, so only what the reset logs is searched.
  const std::size_t since = log::lineCount();
  gm().Reset();
  GameData expected = GameData::defaults();
  expected.selectedSkin = 4;
  EXPECT_EQ(gm().data, expected);
  EXPECT_EQ(decode(fileBytes(dataFile())), expected);
  EXPECT_TRUE(logHas(since, "GameManager Reset"));
}

TEST_F(GameDataTest, TheStarTotalIsRecomputedAndLoggedAtEverySceneLoad) {
  open(kMenuSceneName);
  // Changed in memory without a save, which is enough because `load` keeps the manager: 3 + 1
  // gives the 4 below.
  gm().data.starAchieved = {3, 1, 0, 0, 0};
  std::size_t since = log::lineCount();
  load(kLevelListSceneName);
  EXPECT_EQ(gm().totalStarsAchieved, 4);
  EXPECT_EQ(gm().sceneName, kLevelListSceneName);
  EXPECT_TRUE(logHas(since, "totalStarsAchieved 4"));
  // Adds 2 to the earlier 4, so the next load must log 6.
  gm().data.starAchieved[2] = 2;
  since = log::lineCount();
  load(kMenuSceneName);
  EXPECT_EQ(gm().totalStarsAchieved, 6);
  EXPECT_TRUE(logHas(since, "totalStarsAchieved 6"));
}

}  // namespace
}  // namespace zv::games::hexa::testing
