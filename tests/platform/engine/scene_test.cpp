/*
 * Drives a World through scene loads and checks what survives them and when they take effect. Two
 * registered scenes are built by lambdas: menu holds a persistent singleton and a counted panel
 * with a child, game a single counted board. A load made between frames swaps the scene before the
 * call returns, while one requested during a frame or through loadSceneAsync waits for step to
 * carry it out.
 */
#include <gtest/gtest.h>

#include "platform/engine/internal/singleton.h"
#include "platform/engine/internal/world.h"

namespace zv {
namespace {

struct Keeper : Singleton<Keeper> {
  int value = 0;
  void awake() override {
    // The base awake has to run before isDuplicate is asked. A duplicate then returns before it
    // can mark its own object as kept over loads.
    Singleton::awake();
    if (isDuplicate()) return;
    world().dontDestroyOnLoad(&gameObject());
  }
};

struct Counter : Component {
  // Static because the components are gone by the time the count is read. It outlives a test, so
  // SetUp resets it.
  static inline int destroyed = 0;
  void onDestroy() override { ++destroyed; }
};

class Scenes : public ::testing::Test {
 protected:
  void SetUp() override {
    Counter::destroyed = 0;
    world.registerScene("menu", [](World& w) {
      w.createObject("keeper")->addComponent<Keeper>();
      auto* panel = w.createObject("panel");
      panel->addComponent<Counter>();
      w.createObject("button", &panel->transform());
    });
    world.registerScene("game", [](World& w) { w.createObject("board")->addComponent<Counter>(); });
  }
  World world;
};

TEST_F(Scenes, ReloadKeepsTheFirstSingletonAndDestroysTheOldScene) {
  world.loadScene("menu");
  Keeper* first = Keeper::instance();
  ASSERT_NE(first, nullptr);
  first->value = 7;

  world.loadScene("game");
  EXPECT_EQ(Counter::destroyed, 1);
  EXPECT_EQ(world.find("panel"), nullptr);
  EXPECT_EQ(world.find("keeper"), &first->gameObject()) << "the survivor lives on";

  world.loadScene("menu");
  world.step(0.01f);
  EXPECT_EQ(Keeper::instance(), first);
  EXPECT_EQ(Keeper::instance()->value, 7);
  EXPECT_EQ(world.findObjectsOfType<Keeper>().size(), 1u) << "the second keeper destroyed itself at once";
}

TEST_F(Scenes, LoadRequestedDuringAFrameHappensAtTheFrameBoundary) {
  world.loadScene("menu");
  // A local struct cannot use the test's automatic variables, and the loader is destroyed with its
  // scene, so the name is kept in a static.
  static std::string sceneDuringFrame;
  struct Loader : Component {
    void update() override {
      world().loadScene("game");
      sceneDuringFrame = world().activeSceneName();
    }
  };
  world.createObject("loader")->addComponent<Loader>();
  world.step(0.01f);
  EXPECT_EQ(sceneDuringFrame, "menu");
  EXPECT_EQ(world.activeSceneName(), "game");
  EXPECT_EQ(world.find("loader"), nullptr) << "the loader went with its scene";
}

TEST_F(Scenes, AsyncLoadCompletesAtTheNextFrame) {
  world.loadScene("menu");
  auto op = world.loadSceneAsync("game");
  bool completed = false;
  op->completed.subscribe([&] { completed = true; });
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(world.activeSceneName(), "menu");
  world.step(0.01f);
  EXPECT_TRUE(op->isDone());
  EXPECT_TRUE(completed);
  EXPECT_EQ(world.activeSceneName(), "game");
}

TEST_F(Scenes, UnknownSceneIsRefusedAndNothingChanges) {
  world.loadScene("menu");
  EXPECT_FALSE(world.loadScene("nowhere"));
  world.step(0.01f);
  EXPECT_EQ(world.activeSceneName(), "menu");
}

}  // namespace
}  // namespace zv
