// The pool outlives the play scene; what it lends goes into that scene. Game after game, and
// through a trip to the hub in the middle of one, it must never hand out a destroyed object,
// show nothing of the game before, and keep the same number of copies.
#include <gtest/gtest.h>

#include "tests/games/roundball/roundball_fixture.h"

namespace zv::games::roundball::testing {
namespace {

using PoolOverGames = RoundBallTest;

TEST_F(PoolOverGames, TenGamesAndAHubRoundTripKeepThePoolWholeAndTheSameSize) {
  startGame();
  dieAndReachMenu();
  const std::size_t owned = pool().ownedCount();
  EXPECT_EQ(pool().lentCount(), 0u) << "everything is back before the menu";
  EXPECT_EQ(pool().waitingCount(), owned);
  GameObject* container = world->findByPath("ObjectPool");
  ASSERT_NE(container, nullptr);
  EXPECT_EQ(container->transform().childCount(), static_cast<int>(owned));

  // Copies lent when the hub took the game went with its scene; the pool makes what it then
  // lacks and holds steady again from the game after.
  std::size_t afterTrip = 0;
  for (int g = 0; g < 10; ++g) {
    SCOPED_TRACE("game " + std::to_string(g + 2));
    startGame();
    // The new game shows only its own ring and point.
    EXPECT_EQ(spikesOnArena(), 5);
    for (Spike* s : game().ActiveSpikes) EXPECT_FALSE(s->gameObject().isDestroyed());
    for (int i = 0; i < g; ++i) collectPoint();
    game().WallHit({0, -2.3f, 0});
    if (g == 4) {
      // Off to the hub in the middle of a game, and back in through the game's menu.
      ads->goto_menu();
      step();
      ASSERT_EQ(world->activeSceneName(), kHubScene);
      EXPECT_EQ(world->findByPath("//spike"), world->findByPath("ObjectPool/spike"))
          << "no spike is left anywhere but in the pool";
      loadMenu();
      continue;
    }
    dieAndReachMenu();
    EXPECT_EQ(pool().lentCount(), 0u);
    if (g < 4) {
      EXPECT_EQ(pool().ownedCount(), owned) << "the pool does not grow from game to game";
    }
    if (g == 5) afterTrip = pool().ownedCount();
    if (g > 5) {
      EXPECT_EQ(pool().ownedCount(), afterTrip);
    }
    EXPECT_LE(pool().ownedCount(), owned);
  }
  EXPECT_EQ(container->transform().childCount(), static_cast<int>(pool().ownedCount()));
  for (Transform* c : container->transform().children()) EXPECT_FALSE(c->gameObject().activeSelf());
}

TEST_F(PoolOverGames, ASecondPoolGivesWayAndTheTemplatesStay) {
  startGame();
  ObjectPool* first = &pool();
  dieAndReachMenu();
  startGame();
  EXPECT_EQ(&pool(), first);
  EXPECT_EQ(world->findObjectsOfType<ObjectPool>(true).size(), 1u);
  EXPECT_NE(pool().GetObjectForType("Dead", false), nullptr);
  EXPECT_EQ(pool().GetObjectForType("nothing", false), nullptr);
}

TEST_F(PoolOverGames, OnlyPooledGivesNullWhenNoneWaits) {
  startGame();
  std::vector<GameObject*> taken;
  while (GameObject* o = pool().GetObjectForType("WallHit", true)) taken.push_back(o);
  EXPECT_EQ(taken.size(), 3u) << "the preload count";
  GameObject* extra = pool().GetObjectForType("WallHit", false);
  ASSERT_NE(extra, nullptr);
  EXPECT_EQ(extra->name(), "WallHit");
  EXPECT_EQ(extra->transform().parent(), nullptr);
  EXPECT_TRUE(extra->activeSelf());
  pool().PoolObject(extra);
  EXPECT_EQ(pool().GetObjectForType("WallHit", true), extra);
}

}  // namespace
}  // namespace zv::games::roundball::testing
