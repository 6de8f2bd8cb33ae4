// The rules of the field, played out by the physics: tiles worn down by hits and by long
// contacts, the border and stuck guards, the tile numbers and the container order.
#include <algorithm>
#include <cmath>
#include <vector>

#include "games/spinbreakout/spawner_break_contain.h"
#include "tests/games/spinbreakout/scene_fixture.h"

namespace zv::games::spinbreakout {
namespace {

constexpr float kTileHalfHeight = 0.28f;
constexpr float kBallRadius = 0.22f;
// Close enough to touch (the physics keeps a skin of 0.01 round a polygon), not overlapping.
constexpr float kTouchGap = 0.005f;

// Out to the right of the ring, clear of the bouncer and the spike on that side.
constexpr float kColumnX = 4.8f;

TEST_F(SpinBreakoutScene, ATileOfThreeBreaksOnItsThirdHitAndEveryHitScoresOne) {
  BreakableTile& tile = tileAt({kColumnX, 3.0f}, 3);
  ASSERT_EQ(tile.numberToBreak, 3);
  // The hits left as each point is scored (the tile is still there within the frame of its last).
  std::vector<int> leftAtEachPoint;
  std::vector<Color> colourAtEachPoint;
  Subscription points = tovik::ScoreManage15::ScoreUpdated.scoped([&](int) {
    leftAtEachPoint.push_back(tile.numberToBreak);
    colourAtEachPoint.push_back(tile.sprite->color());
  });
  // Up into the tile, down to the border, up again: 9 units a second.
  fly({kColumnX, 0}, {0, 1}, 9);
  for (int i = 0; i < 60 * 12 && leftAtEachPoint.size() < 3; ++i) frame();
  points.reset();
  frame();
  EXPECT_EQ(leftAtEachPoint, (std::vector<int>{2, 1, 0}));
  // The colour follows the hits left: entry n-1 of the tile colours (the broken tile keeps its last).
  const auto& colours = BreakTileColorManager::instance()->tileColorList;
  ASSERT_EQ(colourAtEachPoint.size(), 3u);
  EXPECT_EQ(colourAtEachPoint[0], colours[1]);
  EXPECT_EQ(colourAtEachPoint[1], colours[0]);
  EXPECT_EQ(score().Score(), 3);
  EXPECT_EQ(world->find("TestTile"), nullptr) << "broken on the third hit";
}

TEST_F(SpinBreakoutScene, ABallLyingAlongATileWearsItEveryThreeSecondsWithoutScoring) {
  BreakableTile& tile = tileAt({0, 4.5f}, 3);
  // Along the tile's underside, slowly (0.05 units a second): it stays in touch throughout.
  PlayerControlle15& b = fly({0.1f, 4.5f - kTileHalfHeight - kBallRadius - kTouchGap}, {-1, 0}, 0.05f);
  frame();
  ASSERT_EQ(tile.numberToBreak, 2) << "the first touch is a hit";
  ASSERT_EQ(score().Score(), 1);
  advance(2.8f);
  EXPECT_EQ(tile.numberToBreak, 2);
  EXPECT_LT(b.moveDirection.x, 0);
  advance(0.3f);
  EXPECT_EQ(tile.numberToBreak, 1) << "three seconds in touch wear one off";
  EXPECT_GT(b.moveDirection.x, 0) << "and turn the ball back";
  advance(3.1f);
  EXPECT_EQ(world->find("TestTile"), nullptr) << "and three more break it";
  EXPECT_EQ(score().Score(), 1) << "only a first contact scores";
}

TEST_F(SpinBreakoutScene, ABallSlidingAlongTheBorderForThreeSecondsIsTurnedBack) {
  advance(0.2f);  // the border is built a tenth of a second in
  ASSERT_TRUE(world->findObjectOfType<ResizeBoundary>()->isBuilt());
  const float top = 9.6f;
  PlayerControlle15& b = fly({4, top - kBallRadius - kTouchGap}, {-1, 0}, 0.5f);
  advance(2.9f);
  EXPECT_LT(b.moveDirection.x, 0) << "still sliding left";
  advance(0.3f);
  EXPECT_GT(b.moveDirection.x, 0) << "turned back after three seconds along the border";
}

TEST_F(SpinBreakoutScene, ABallSqueezedOutOfTheFieldIsPutBackFlyingIn) {
  advance(0.2f);
  // Above the top edge, flying on upwards, as a container sliding in over it could leave it.
  PlayerControlle15& b = fly({2, 10.4f}, {0.3f, 1}, 9);
  advance(0.1f);
  const Vec3 at = b.transform().position();
  EXPECT_LT(at.y, 9.6f) << "back inside the border";
  EXPECT_LT(b.moveDirection.y, 0) << "and flying into the field";
  EXPECT_GT(b.moveDirection.x, 0) << "its way across kept";
}

TEST_F(SpinBreakoutScene, TheBorderLeavesTheBannerStripFree) {
  advance(0.2f);
  const auto* edge = world->find("Boundary")->getComponent<EdgeCollider2D>();
  ASSERT_EQ(edge->points().size(), 5u);
  const auto& p = edge->points();
  EXPECT_NEAR(p[0].x, 5.4f, 1e-3);
  EXPECT_NEAR(p[0].y, 9.6f, 1e-3);
  EXPECT_NEAR(p[2].x, -5.4f, 1e-3);
  EXPECT_NEAR(p[2].y, -9.6f + kBannerStrip, 1e-3) << "1.7 units above the screen's bottom";
  EXPECT_EQ(p[4].x, p[0].x);
  EXPECT_EQ(p[4].y, p[0].y);
}

TEST_F(SpinBreakoutScene, FlyingStraightRightOrUpForOneAndAHalfSecondsDropsADeflector) {
  struct Case {
    Vec2 direction;
    bool drops;
  };
  for (const Case& c : {Case{{1, 0}, true}, Case{{0, 1}, true}, Case{{-1, 0}, false}, Case{{0.7f, 0.7f}, false}}) {
    SCOPED_TRACE(testing::Message() << "direction " << c.direction.x << "," << c.direction.y);
    PlayerControlle15* b = ball();
    ASSERT_NE(b, nullptr);
    // Kept still in the middle of nowhere, so only the way it points counts.
    b->moveDirection = {c.direction.x, c.direction.y, 0};
    b->canMove = false;
    const int before = deflectors();
    advance(1.4f);
    EXPECT_EQ(deflectors(), before);
    advance(0.2f);
    EXPECT_EQ(deflectors() > before, c.drops);
    b->moveDirection = {};
    advance(1.0f);  // the deflectors remove themselves
  }
}

TEST_F(SpinBreakoutScene, ABallBouncingToAndFroWithoutHittingATileGetsADeflector) {
  advance(0.2f);
  PlayerControlle15& b = *ball();
  GameObject* templ = b.changeDirObject;
  // Square on between the bottom and the top of the border, clear of the bouncers, fast enough
  // that no one way lasts the 1.5 s of the straight-line guard: a loop nothing else breaks.
  fly({kColumnX, 0}, {0, 1}, 20);
  b.changeDirObject = templ;
  advance(4.8f);
  EXPECT_EQ(deflectors(), 0);
  EXPECT_NEAR(b.transform().position().x, kColumnX, 0.01f) << "still in its loop";
  advance(0.4f);
  EXPECT_EQ(deflectors(), 1) << "five seconds without a tile";
}

TEST_F(SpinBreakoutScene, ADeflectorSendsTheBallOffAndGoesSoonAfter) {
  PlayerControlle15& b = *ball();
  GameObject* templ = b.changeDirObject;
  ASSERT_NE(templ, nullptr);
  fly({kColumnX, 0}, {0, -1}, 2);
  b.changeDirObject = templ;
  GameObject* d = b.DropDeflector();
  ASSERT_NE(d, nullptr);
  EXPECT_FLOAT_EQ(d->transform().localScale().x, 0.5f);
  advance(0.1f);
  EXPECT_NE(b.moveDirection.y, -1.0f) << "its way is drawn afresh";
  advance(0.9f);
  EXPECT_EQ(deflectors(), 0);
}

TEST_F(SpinBreakoutScene, ContainersSlideInOnlyInPlayAndTheBottomOneIsMirroredWithUprightNumbers) {
  auto* spawner = world->findObjectOfType<SpawnerBreakContain>();
  advance(1.0f);
  EXPECT_EQ(spawner->topSpawnerStart->childCount(), 1) << "nothing is sent in before play";
  play();
  ASSERT_EQ(spawner->topSpawnerStart->childCount(), 2);
  ASSERT_EQ(spawner->botSpawnerStart->childCount(), 2);
  Transform* top = spawner->topSpawnerStart->child(1);
  Transform* bottom = spawner->botSpawnerStart->child(1);
  advance(0.5f);
  // Half way through the slide (the curve overshoots and settles back).
  EXPECT_GT(std::abs(top->localPosition().y - spawner->topSpawnerEnd->localPosition().y), 0.05f) << "still on its way";
  advance(0.7f);
  EXPECT_EQ(top->localPosition().y, spawner->topSpawnerEnd->localPosition().y);
  EXPECT_EQ(bottom->localPosition().y, spawner->botSpawnerEnd->localPosition().y);
  EXPECT_FLOAT_EQ(bottom->eulerAngles().z, 180);
  for (Transform* t : bottom->children()) {
    const float z = std::fmod(t->eulerAngles().z + 360.0f, 360.0f);
    EXPECT_TRUE(z < 0.01f || z > 359.99f) << "a tile of the bottom container stands at " << z;
  }
  // One container at each point: no more are sent while they stand.
  advance(1.0f);
  EXPECT_EQ(spawner->topSpawnerStart->childCount(), 2);
}

TEST(TileNumbers, StartWithinTheColoursAndARangeOfOneIsOne) {
  Random::seed(7);
  struct Case {
    bool random;
    int byHand, maxRange, colours;
    int lowest, highest;
  };
  const Case cases[] = {
      {true, 1, 9, 4, 1, 3},  // four colours: never above 3
      {true, 1, 3, 4, 1, 3},
      {true, 1, 1, 4, 1, 1},  // a range of one is 1
      {true, 1, 1, 1, 1, 1},  // even with a single colour
      {false, 3, 1, 5, 3, 3},
      {false, 7, 1, 4, 3, 3},  // set by hand, still capped
  };
  for (const Case& c : cases) {
    int lo = 1000, hi = -1000;
    for (int i = 0; i < 400; ++i) {
      const int n = startingNumber(c.random, c.byHand, c.maxRange, c.colours);
      lo = std::min(lo, n);
      hi = std::max(hi, n);
    }
    EXPECT_EQ(lo, c.lowest) << c.maxRange << " / " << c.colours;
    EXPECT_EQ(hi, c.highest) << c.maxRange << " / " << c.colours;
  }
}

TEST(ContainerOrder, ACycleIsTheShuffledEntriesOneToNMinusOneThenTemplateZero) {
  Random::seed(11);
  ContainerOrder order;
  order.arrayIndex = {3, 1, 0, 2};
  EXPECT_EQ(order.next(4), 1);
  EXPECT_EQ(order.next(4), 0);
  EXPECT_EQ(order.next(4), 2);
  EXPECT_EQ(order.next(4), 0) << "the end of a cycle is template 0";
  EXPECT_EQ(order.countCallTime, 0);
  // Each later cycle walks a fresh shuffle from its second entry, then ends on template 0.
  for (int cycle = 0; cycle < 5; ++cycle) {
    const std::vector<int> shuffled = order.arrayIndex;
    std::vector<int> sorted = shuffled;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3}));
    for (std::size_t i = 1; i < 4; ++i) EXPECT_EQ(order.next(4), shuffled[i]);
    EXPECT_EQ(order.next(4), 0);
  }
}

TEST(ContainerOrder, WithOneTemplateEveryDrawIsTemplateZero) {
  ContainerOrder order;
  for (int i = 0; i < 5; ++i) EXPECT_EQ(order.next(1), 0);
}

}  // namespace
}  // namespace zv::games::spinbreakout
