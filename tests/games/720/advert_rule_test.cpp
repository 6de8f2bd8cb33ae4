// The full-screen advert every 50 points, through "games_ads".
#include <vector>

#include "tests/games/720/run720_fixture.h"

namespace zv::games::run720::testing {
namespace {

struct AdvertCase {
  const char* name;
  int start;
  std::vector<int> changes;  // points added; 0 sets the score back to 0 (a new run)
  int requests;
};

// The fixture supplies the loaded game and the parameter one row of the table below, so each row
// runs as a test of its own.
class AdvertRule : public Run720Test, public ::testing::WithParamInterface<AdvertCase> {};

TEST_P(AdvertRule, AsksOnEachNewMultipleOfFifty) {
  const AdvertCase& c = GetParam();
  load();
  FakeGamesAds& ads = addFakeAds();
  // Written to the field directly, so the starting score itself goes through neither SetScore nor
  // UpdateScore and cannot ask for an advert.
  score().currentScore = c.start;
  for (int change : c.changes) {
    if (change == 0) score().SetScore(0);
    else score().UpdateScore(change);
  }
  EXPECT_EQ(ads.fullScreenRequests, c.requests);
}

// EveryMultipleOnce runs 25, 50, 51, 75, 100, 125, 150 and asks at 50, 100 and 150. A perfect
// launch from 48 gives 51 and asks nothing; 49 more makes 100, which does. A reset to 0 asks again
// after an advert at 50, but not after a run that only reached 20.
INSTANTIATE_TEST_SUITE_P(
    Scores, AdvertRule,
    ::testing::Values(AdvertCase{"LandingOn50", 49, {1}, 1}, AdvertCase{"PerfectJumpsOver50", 48, {3}, 0},
                      AdvertCase{"NextAfterAJumpIs100", 48, {3, 49}, 1},
                      AdvertCase{"EveryMultipleOnce", 0, {25, 25, 1, 24, 25, 25, 25}, 3},
                      AdvertCase{"NewRunAfterAnAdvertAsksAgain", 49, {1, 0}, 2},
                      AdvertCase{"NewRunWithoutAnAdvertAsksNothing", 20, {0}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Run720Test, ALandingFrom49AsksAndAPerfectLaunchFrom48DoesNot) {
  load();
  FakeGamesAds& ads = addFakeAds();
  startPlaying();
  clearObstacles();
  Obstacle& first = placeObstacle(0, {1.5f, 0});
  Obstacle& second = placeObstacle(0, {5.5f, 0});
  score().currentScore = 49;
  // The first jump earns no points of its own, so the landing's single point is what turns 49 into
  // 50.
  tapPlayfield();
  ASSERT_TRUE(stepUntil([&] { return ball().obstacleHit == &first; }, 2));
  EXPECT_EQ(score().currentScore, 50);
  EXPECT_EQ(ads.fullScreenRequests, 1);
  EXPECT_EQ(score().gecici, 50);

  score().currentScore = 48;
  // Level with the ring's centre, at the ring's radius 1.15 plus the ball's 0.25, the ball
  // launches perfectly: 48 + 3 = 51, then 52 with the landing on the second ring.
  seatBall(first, 0, 1.4f);
  tapPlayfield();
  EXPECT_EQ(score().currentScore, 51);
  ASSERT_TRUE(stepUntil([&] { return ball().obstacleHit == &second; }, 2));
  EXPECT_EQ(score().currentScore, 52);
  EXPECT_EQ(ads.fullScreenRequests, 1) << "51 stepped over 50";
}

TEST_F(Run720Test, WithoutGamesAdsTheRunGoesOnAtFifty) {
  load();
  startPlaying();
  score().currentScore = 49;
  score().UpdateScore(1);
  EXPECT_EQ(score().currentScore, 50);
  // The multiple is recorded even though no fake adverts object was added to take the request.
  EXPECT_EQ(score().gecici, 50);
}

// A run begun from the main menu counts from 0, as after a restart, and asks for the advert a
// restart would: the previous run's points never carry over into the next.
TEST_F(Run720Test, ARunFromTheMainMenuStartsAtZeroLikeARestart) {
  load();
  FakeGamesAds& ads = addFakeAds();
  startPlaying();
  score().currentScore = 49;
  score().UpdateScore(1);
  ASSERT_EQ(ads.fullScreenRequests, 1);
  tapObject("//PauseButton");
  tapObject("//PauseMainMenuButton");
  EXPECT_EQ(score().currentScore, 0);
  EXPECT_EQ(ads.fullScreenRequests, 2);
  step(10);
  startPlaying();
  EXPECT_EQ(score().currentScore, 0);
  tapPlayfield();
  // One request came at 50 and one with the reset to 0; starting the next run and its first tap
  // add none.
  EXPECT_EQ(ads.fullScreenRequests, 2);
}

}  // namespace
}  // namespace zv::games::run720::testing
