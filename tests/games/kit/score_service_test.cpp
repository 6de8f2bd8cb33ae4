/*
 * Checks the four score services: how a rising score moves the best, when the best reaches the
 * preferences, what a reset keeps and who hears the events. Each service has its own preference
 * key and its own static events, so copies can live side by side in one world. A service reads its
 * best when it starts, which is why a stored record is set first and a frame is run before the
 * score changes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "games/kit/score_managers.h"
#include "platform/engine/internal/operations_json.h"
#include "tests/games/kit/kit_fixture.h"

namespace zv::tovik {
namespace {

class ScoreServices : public testing::KitTest {
 protected:
  // Every copy writes its own game key on each raising step, so leaving at any moment keeps the best.
  template <class S>
  void expectBestWrittenOnEveryRaisingStep(const char* key);
};

// Runs the same scenario on any of the copies. From a stored best of 3 the score goes 2, 4, 5, 6
// and then stays at 6, which covers below, above and equal to the best.
template <class S>
void ScoreServices::expectBestWrittenOnEveryRaisingStep(const char* key) {
  // Puts the key into failure messages, as one test runs this body for four types.
  SCOPED_TRACE(key);
  prefs().setInt(key, 3);
  S* scores = add<S>(std::string("score ") + key);
  frames(1);  // start: Reset reads the best back
  ASSERT_EQ(scores->HighScore(), 3);

  std::vector<int> announcedBests;
  auto sub = S::HighscoreUpdated.scoped([&](int best) { announcedBests.push_back(best); });
  scores->AddScore(2);
  EXPECT_FALSE(scores->HasNewHighScore());
  EXPECT_EQ(prefs().getInt(key), 3);
  for (int expected : {4, 5, 6}) {
    // AddScore takes a difference, so the first round adds 4 - 2 = 2 and the later ones add 1.
    scores->AddScore(expected - scores->Score());
    EXPECT_TRUE(scores->HasNewHighScore());
    EXPECT_EQ(prefs().getInt(key), expected) << "written at the step that raised it";
  }
  scores->AddScore(0);
  EXPECT_FALSE(scores->HasNewHighScore()) << "equal to the best is not a new best";
  EXPECT_EQ(announcedBests, (std::vector<int>{4, 5, 6}));
}

TEST_F(ScoreServices, EachCopyWritesItsGameKeyOnEveryRaisingStep) {
  expectBestWrittenOnEveryRaisingStep<ScoreManager>("ShootyClocks");
  expectBestWrittenOnEveryRaisingStep<ScoreManager5>("match3030");
  expectBestWrittenOnEveryRaisingStep<ScoreManager12>("mergechain");
  expectBestWrittenOnEveryRaisingStep<ScoreManage15>("spinbreakout");
}

TEST_F(ScoreServices, AddingZeroAtAnEqualBestWritesNothing) {
  auto* scores = add<ScoreManager>("scores");
  frames(1);
  int bests = 0;
  auto sub = ScoreManager::HighscoreUpdated.scoped([&](int) { ++bests; });
  scores->AddScore(0);
  EXPECT_FALSE(scores->HasNewHighScore());
  // The key must stay absent, not merely hold 0: a write of an equal best would create it.
  EXPECT_FALSE(prefs().hasKey("ShootyClocks")) << "0 = 0: no write at all";
  EXPECT_EQ(bests, 0);
  scores->UpdateHighScore(-5);
  EXPECT_FALSE(prefs().hasKey("ShootyClocks")) << "a lower best is ignored";
}

TEST_F(ScoreServices, ResetKeepsAContinuedRunsScoreButAlwaysReloadsTheBest) {
  struct Case {
    const char* flag;
    int flagValue;
    int scoreAfterReset;
  };
  auto* base = add<ScoreManager>("base");
  auto* puzzle = add<ScoreManager5>("puzzle");
  auto* merge = add<ScoreManager12>("merge");
  frames(1);
  base->AddScore(7);
  puzzle->AddScore(7);
  merge->AddScore(7);
  // A value of 1 tells Reset to keep the score. Each copy that supports this reads a flag of its
  // own.
  prefs().setInt("clock_sifirlama", 1);
  prefs().setInt("match3030_sifirlama", 1);
  // Written behind the service's back, whose own best is 7 by now. Reset has to read the store
  // again to find 50, and 7 is then no longer a new best.
  prefs().setInt("ShootyClocks", 50);  // the hub restored a higher record meanwhile
  base->Reset();
  puzzle->Reset();
  merge->Reset();
  EXPECT_EQ(base->Score(), 7) << "\"clock_sifirlama\" = 1 continues the run";
  EXPECT_EQ(base->HighScore(), 50);
  EXPECT_FALSE(base->HasNewHighScore());
  EXPECT_EQ(puzzle->Score(), 7);
  EXPECT_EQ(merge->Score(), 0) << "copy 12 has no continue flag";

  // With the flag at 0 the same call clears the 7 that it kept before.
  prefs().setInt("clock_sifirlama", 0);
  base->Reset();
  EXPECT_EQ(base->Score(), 0);
}

TEST_F(ScoreServices, EventsStartWithOneEmptyHandlerAndBelongToTheirCopy) {
  // The events are static and outlive each test, so a handler left behind by another test would
  // raise this count.
  EXPECT_EQ(ScoreManager::ScoreUpdated.handlerCount(), 1u);
  EXPECT_EQ(ScoreManager12::HighscoreUpdated.handlerCount(), 1u);
  auto* base = add<ScoreManager>("base");
  add<ScoreManager5>("puzzle");
  frames(1);
  int puzzleEvents = 0;
  std::vector<int> baseScores;
  auto a = ScoreManager5::ScoreUpdated.scoped([&](int) { ++puzzleEvents; });
  auto b = ScoreManager::ScoreUpdated.scoped([&](int s) { baseScores.push_back(s); });
  base->AddScore(2);
  base->AddScore(3);
  EXPECT_EQ(baseScores, (std::vector<int>{2, 5}));
  EXPECT_EQ(puzzleEvents, 0);
}

TEST_F(ScoreServices, TheFirstInstanceWinsAndSurvivesSceneLoads) {
  world->registerScene("game", [](World& w) { w.createObject("ScoreManager12")->addComponent<ScoreManager12>(); });
  world->loadScene("game");
  frames(1);
  ScoreManager12* first = ScoreManager12::Instance();
  ASSERT_NE(first, nullptr);
  first->AddScore(40);
  // The scene makes a second service on this load. The frame after it lets that one go, and the
  // first must keep both its place and its 40 points.
  world->loadScene("game");
  frames(1);
  EXPECT_EQ(ScoreManager12::Instance(), first);
  EXPECT_EQ(world->findObjectsOfType<ScoreManager12>().size(), 1u) << "the reload's copy removed itself";
  EXPECT_EQ(first->Score(), 40) << "a surviving service is not reset by the scene";
}

TEST_F(ScoreServices, MainMenuClearingKeepsTheBest) {
  auto* puzzle = add<ScoreManager5>("puzzle");
  frames(1);
  puzzle->AddScore(12);
  ASSERT_TRUE(puzzle->HasNewHighScore());
  // Clears the running score and the new-best mark, but leaves the best of 12 in the object and in
  // the store.
  puzzle->sifirla_anamenu_icin();
  EXPECT_EQ(puzzle->Score(), 0);
  EXPECT_FALSE(puzzle->HasNewHighScore());
  EXPECT_EQ(puzzle->HighScore(), 12);
  EXPECT_EQ(prefs().getInt("match3030"), 12);
}

TEST_F(ScoreServices, MergeCopyUpdateScoreAndCurrentScore) {
  auto* merge = add<ScoreManager12>("merge");
  frames(1);
  std::vector<int> scores;
  auto sub = ScoreManager12::ScoreUpdated.scoped([&](int s) { scores.push_back(s); });
  merge->UpdateScore(25);
  EXPECT_EQ(scores, std::vector<int>{25});
  EXPECT_EQ(prefs().getInt("mergechain"), 25);
  EXPECT_TRUE(merge->HasNewHighScore());
  // UpdateScore replaces the score instead of adding to it: a sum of 35 would have been a new
  // best.
  merge->UpdateScore(10);
  EXPECT_FALSE(merge->HasNewHighScore());
  EXPECT_EQ(prefs().getInt("mergechain"), 25) << "the best never goes down";

  // Still 0 after two calls of UpdateScore, because this value has a key of its own.
  EXPECT_EQ(merge->CurrentScore(), 0);
  merge->SetCurrentScore(10);
  EXPECT_EQ(prefs().getInt("CurrentScore"), 10);
}

TEST_F(ScoreServices, OperationsReachTheCopyByItsName) {
  auto* merge = add<ScoreManager12>("merge");
  frames(1);
  // The component and the method are found by name and the arguments come as a JSON array.
  // AddScore needs one, so the empty array below must be refused, while the same empty array suits
  // Score.
  auto outcome = Operations::invoke(merge->gameObject(), "ScoreManager12", "AddScore", nlohmann::json::array({30}));
  ASSERT_TRUE(outcome.ok) << outcome.error;
  EXPECT_EQ(merge->Score(), 30);
  auto wrong = Operations::invoke(merge->gameObject(), "ScoreManager12", "AddScore", nlohmann::json::array());
  EXPECT_FALSE(wrong.ok);
  auto read = Operations::invoke(merge->gameObject(), "ScoreManager12", "Score", nlohmann::json::array());
  ASSERT_TRUE(read.ok);
  EXPECT_EQ(read.result, nlohmann::json(30));
}

}  // namespace
}  // namespace zv::tovik
