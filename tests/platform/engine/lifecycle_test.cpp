/*
 * Checks the order in which a World calls its components, and when activation, destruction and
 * time scale take effect. Recorder components append each callback to one shared log, step
 * advances a frame by the given seconds, and tests compare the log with the expected sequence.
 * Tests often clear the log after a first step to leave the start-up calls out.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/internal/world.h"

namespace zv {
namespace {

// Global so that components created inside the world can reach it without being handed a pointer.
// SetUp empties it, as entries would otherwise carry over from one test to the next.
std::vector<std::string> calls;

struct Recorder : Component {
  // Read at each callback, so an id assigned after addComponent shows up in the calls that follow.
  std::string id = "r";
  void awake() override { calls.push_back(id + ".awake"); }
  void onEnable() override { calls.push_back(id + ".enable"); }
  void start() override { calls.push_back(id + ".start"); }
  void fixedUpdate() override { calls.push_back(id + ".fixed"); }
  void update() override { calls.push_back(id + ".update"); }
  void lateUpdate() override { calls.push_back(id + ".late"); }
  void onDisable() override { calls.push_back(id + ".disable"); }
  void onDestroy() override { calls.push_back(id + ".destroy"); }
};

class Lifecycle : public ::testing::Test {
 protected:
  void SetUp() override { calls.clear(); }
  World world;
};

TEST_F(Lifecycle, RunsInOrderOverAWholeLife) {
  auto* o = world.createObject("o");
  o->addComponent<Recorder>();
  world.step(0.02f);  // exactly one fixed step
  world.destroy(o);
  EXPECT_EQ(calls.back(), "r.late") << "destroy waits for the end of the frame";
  // A zero-length frame still runs update and lateUpdate but no fixed step, hence no second
  // "r.fixed" in the list.
  world.step(0.0f);
  std::vector<std::string> expected = {"r.awake", "r.enable", "r.start", "r.fixed", "r.update", "r.late",
                                       // the destroying frame still updates, then tears down
                                       "r.update", "r.late", "r.disable", "r.destroy"};
  EXPECT_EQ(calls, expected);
}

TEST_F(Lifecycle, SceneBuilderFieldsAreSetBeforeAwake) {
  std::string seenInAwake;
  struct Probe : Component {
    std::string* out = nullptr;
    std::string value = "default";
    void awake() override { *out = value; }
  };
  world.registerScene("s", [&](World& w) {
    // awake has to wait until the builder has returned. If it ran inside addComponent, it would
    // write through out while that is still null.
    auto* p = w.createObject("p")->addComponent<Probe>();
    p->out = &seenInAwake;
    p->value = "from scene data";
  });
  // awake has already run when loadScene returns; no step is needed before the check.
  world.loadScene("s");
  EXPECT_EQ(seenInAwake, "from scene data");
}

TEST_F(Lifecycle, InactiveObjectWaitsForActivationAndDisabledComponentSkipsUpdates) {
  auto* o = world.createObject("o");
  // Deactivated before the component is added, so that even awake is held back until activation.
  o->setActive(false);
  auto* r = o->addComponent<Recorder>();
  world.step(0.0f);
  EXPECT_TRUE(calls.empty());

  o->setActive(true);
  world.step(0.0f);
  EXPECT_EQ(calls, (std::vector<std::string>{"r.awake", "r.enable", "r.start", "r.update", "r.late"}));

  calls.clear();
  r->setEnabled(false);
  world.step(0.0f);
  EXPECT_EQ(calls, (std::vector<std::string>{"r.disable"}));

  calls.clear();
  r->setEnabled(true);
  world.step(0.0f);
  EXPECT_EQ(calls, (std::vector<std::string>{"r.enable", "r.update", "r.late"})) << "start runs once only";
}

TEST_F(Lifecycle, DeactivatingAParentDisablesTheWholeSubtree) {
  auto* parent = world.createObject("parent");
  auto* child = world.createObject("child", &parent->transform());
  child->addComponent<Recorder>()->id = "c";
  // Gets the start-up calls out of the way. 0.01 is less than the fixed step of 0.02.
  world.step(0.01f);
  calls.clear();
  parent->setActive(false);
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
  // No step has run since setActive, so onDisable is called right away, not at the end of a frame.
  EXPECT_EQ(calls, (std::vector<std::string>{"c.disable"}));
}

TEST_F(Lifecycle, DestroyedObjectStaysFindableUntilTheEndOfTheFrame) {
  struct Destroyer : Component {
    void update() override {
      auto* victim = world().find("victim");
      if (victim) world().destroy(victim);
      // Looks the victim up again right after destroy, within the same update, to catch a removal
      // that happens too early.
      stillFound = world().find("victim") != nullptr;
    }
    bool stillFound = false;
  };
  world.createObject("victim")->addComponent<Recorder>()->id = "v";
  auto* d = world.createObject("d")->addComponent<Destroyer>();
  world.step(0.01f);
  EXPECT_TRUE(d->stillFound);
  EXPECT_EQ(world.find("victim"), nullptr);
  EXPECT_EQ(calls.back(), "v.destroy");
}

TEST_F(Lifecycle, ComponentDestroyedAloneLeavesTheObject) {
  auto* o = world.createObject("o");
  auto* r = o->addComponent<Recorder>();
  world.step(0.01f);
  // r must not be used after the next step, which removes the component and leaves its object in
  // place.
  world.destroy(r);
  world.step(0.01f);
  EXPECT_EQ(o->getComponent<Recorder>(), nullptr);
  EXPECT_NE(world.find("o"), nullptr);
}

// The 0.5 s delay drops to 0.2 after the first step, stays there while timeScale is 0, and runs
// out during the last 0.3.
TEST_F(Lifecycle, DelayedDestroyUsesScaledTime) {
  auto* o = world.createObject("o");
  world.destroy(o, 0.5f);
  world.step(0.3f);
  EXPECT_NE(world.find("o"), nullptr);
  world.time().timeScale = 0;
  world.step(0.3f);
  EXPECT_NE(world.find("o"), nullptr) << "paused time does not run the delay down";
  world.time().timeScale = 1;
  world.step(0.3f);
  EXPECT_EQ(world.find("o"), nullptr);
}

TEST_F(Lifecycle, FixedStepsFollowScaledTime) {
  auto* o = world.createObject("o");
  o->addComponent<Recorder>();
  // Lets the start-up calls happen in a frame without fixed steps before counting begins.
  world.step(0.0f);
  calls.clear();
  world.step(0.1f);  // five steps of 0.02
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "r.fixed"), 5);
  calls.clear();
  world.time().timeScale = 0;
  world.step(0.1f);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "r.fixed"), 0);
}

}  // namespace
}  // namespace zv
