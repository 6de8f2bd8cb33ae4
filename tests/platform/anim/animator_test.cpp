/*
 * Exercises the Animator as a state machine whose states may carry clips: triggers, parameters and
 * clip ends choose the state, and the state's clip writes scale, rotation and alpha. The fixture
 * builds one unit with a child "face" and collects its clip events. Most tests move time by
 * stepping the world in frames of 0.05 s, so a clip of 0.2 s lasts four frames; others call
 * advance() directly to control a single step.
 */
#include "platform/anim/internal/animator.h"

#include <gtest/gtest.h>

#include "platform/engine/internal/game_object.h"
#include "platform/engine/internal/world.h"
#include "platform/render/internal/scene/sprite_renderer.h"

namespace zv {
namespace {

// A unit with the block puzzle's two animations: "New" grows it in, "Destroy" shrinks it away.
class AnimatorTest : public ::testing::Test {
 protected:
  // In the clips the path "" means the object that holds the Animator, and "face" is its child of
  // that name. Idle is added first, which makes it the state the animator starts in. The
  // transition with an empty source is not tied to one state, so the trigger "New" can be taken
  // from Idle without a transition of its own.
  void SetUp() override {
    unit = world.createObject("unit");
    GameObject* face = world.createObject("face", &unit->transform());
    face->addComponent<SpriteRenderer>();
    auto grow = std::make_shared<AnimationClip>("New");
    grow->tweenScale("", {0, 0, 0}, {1, 1, 1}, 0.2f, Ease::OutBack).event(0.2f, "grown");
    auto shrink = std::make_shared<AnimationClip>("Destroy");
    shrink->tweenScale("", {1, 1, 1}, {0, 0, 0}, 0.2f, Ease::InQuad)
        .alpha("face", {{0, 1.0f}, {0.2f, 0.0f}})
        .event(0.2f, "gone");
    animator = unit->addComponent<Animator>();
    animator->addState("Idle");
    animator->addState("New", grow);
    animator->addState("Destroy", shrink);
    animator->addTransition("", "New").onTrigger("New");
    animator->addTransition("New", "Idle").afterClip();
    animator->addTransition("Idle", "Destroy").onTrigger("Destroy");
    animator->onEvent = [this](Animator&, const std::string& e) { events.push_back(e); };
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world.step(0.05f);
  }
  World world;
  GameObject* unit = nullptr;
  Animator* animator = nullptr;
  std::vector<std::string> events;
};

TEST_F(AnimatorTest, TriggersMoveBetweenStatesAndAreUsedUp) {
  frames(1);
  EXPECT_EQ(animator->currentStateName(), "Idle");
  // Idle has no clip to write the scale, so this value stays until New takes over.
  unit->transform().setLocalScale({0, 0, 0});
  animator->setTrigger("New");
  frames(1);
  EXPECT_EQ(animator->currentStateName(), "New");
  EXPECT_FALSE(animator->isTriggerSet("New"));
  frames(2);
  const float mid = unit->transform().localScale().x;
  // Only a lower bound, because OutBack overshoots and the scale may already be above 1 here.
  EXPECT_GT(mid, 0.3f);
  frames(3);  // past the end of the clip: back to Idle, at full size
  EXPECT_EQ(animator->currentStateName(), "Idle");
  EXPECT_EQ(unit->transform().localScale(), (Vec3{1, 1, 1}));
  EXPECT_EQ(events, (std::vector<std::string>{"grown"}));

  // A trigger with no transition from the current state waits until one can take it.
  animator->setTrigger("Destroy");
  // Idle itself could take "Destroy", so New has to be forced before the next frame; otherwise the
  // trigger would be used up at once.
  animator->play("New");
  frames(1);
  EXPECT_EQ(animator->currentStateName(), "New");
  EXPECT_TRUE(animator->isTriggerSet("Destroy"));
  // With the frame above this makes six, or 0.3 s: New's clip ends at 0.2 s, Idle follows, and the
  // waiting trigger then leads on to Destroy.
  frames(5);
  EXPECT_EQ(animator->currentStateName(), "Destroy");
  frames(5);
  EXPECT_EQ(unit->transform().localScale(), (Vec3{0, 0, 0}));
  // The same clip fades the child while it shrinks the unit, so both tracks must have reached
  // their last key.
  EXPECT_EQ(unit->transform().find("face")->gameObject().getComponent<SpriteRenderer>()->color().a, 0);
  EXPECT_EQ(events.back(), "gone");
}

// Each row gets its own world, one transition from A to B and a single step. The states have no
// clips, so only the condition can cause the move. Greater-than is strict: 0.5 against a limit of
// 0.5 stays in A. A parameter that was never set compares as 0.
TEST_F(AnimatorTest, ParameterConditions) {
  struct Case {
    const char* what;
    std::function<void(Animator::Transition&)> condition;
    std::function<void(Animator&)> set;
    bool taken;
  };
  const Case cases[] = {
      {"bool true", [](auto& t) { t.whenBool("paused", true); }, [](Animator& a) { a.setBool("paused", true); }, true},
      {"bool false", [](auto& t) { t.whenBool("paused", true); }, [](Animator& a) { a.setBool("paused", false); }, false},
      {"float above", [](auto& t) { t.whenGreater("speed", 0.5f); }, [](Animator& a) { a.setFloat("speed", 0.6f); }, true},
      {"float not above", [](auto& t) { t.whenGreater("speed", 0.5f); }, [](Animator& a) { a.setFloat("speed", 0.5f); }, false},
      {"float below", [](auto& t) { t.whenLess("speed", 0.5f); }, [](Animator& a) { a.setFloat("speed", 0.1f); }, true},
      {"int equal", [](auto& t) { t.whenEquals("lives", 3); }, [](Animator& a) { a.setInteger("lives", 3); }, true},
      {"int other", [](auto& t) { t.whenNotEqual("lives", 3); }, [](Animator& a) { a.setInteger("lives", 3); }, false},
      {"unset reads as 0", [](auto& t) { t.whenEquals("never", 0); }, [](Animator&) {}, true},
  };
  for (const Case& c : cases) {
    World w;
    auto* a = w.createObject("o")->addComponent<Animator>();
    a->addState("A");
    a->addState("B");
    c.condition(a->addTransition("A", "B"));
    c.set(*a);
    a->advance(0.01f);
    EXPECT_EQ(a->isInState("B"), c.taken) << c.what;
  }
}

TEST_F(AnimatorTest, ShowingTheObjectAgainReplaysTheDefaultState) {
  // The hub's attention animation: switching the object off and on replays it.
  auto pulse = std::make_shared<AnimationClip>("Attention");
  pulse->localScale("", {{0, {1, 1, 1}}, {0.1f, {1.3f, 1.3f, 1}}, {0.2f, {1, 1, 1}}});
  auto* a = world.createObject("count")->addComponent<Animator>();
  a->addState("Attention", pulse);
  frames(10);
  // Ten frames are 0.5 s, well past the 0.2 s clip; it does not loop, so it rests at its end and
  // only a restart could move the scale again.
  EXPECT_GE(a->normalizedTime(), 1);
  a->gameObject().setActive(false);
  a->gameObject().setActive(true);
  // Checked before any frame runs: switching the object on resets the time by itself.
  EXPECT_EQ(a->stateTime(), 0);
  frames(2);
  // Two frames lead to the clip's peak of 1.3 at 0.1 s; without a replay the scale would still be
  // 1.
  EXPECT_GT(a->gameObject().transform().localScale().x, 1.1f);
}

TEST_F(AnimatorTest, CopiesOfATemplateAnimateAndCallBackAsThemselves) {
  GameObject* tmpl = world.createTemplate("unitTemplate");
  auto* a = tmpl->addComponent<Animator>();
  auto grow = std::make_shared<AnimationClip>("New");
  grow->tweenScale("", {0, 0, 0}, {1, 1, 1}, 0.1f, Ease::Linear);
  a->addState("Idle");
  a->addState("New", grow);
  a->addTransition("", "New").onTrigger("New");
  std::vector<GameObject*> ended;
  // The copy inherits this callback, so it must use `self`; the captured `a` would still be the
  // template's animator.
  a->onClipEnd = [&](Animator& self, const std::string&) { ended.push_back(&self.gameObject()); };
  GameObject* copy = world.instantiate(*tmpl);
  copy->getComponent<Animator>()->setTrigger("New");
  frames(5);
  // One entry only: the copy's clip ended once, and the template, which was never triggered,
  // reported nothing.
  ASSERT_EQ(ended.size(), 1u);
  EXPECT_EQ(ended[0], copy);
  EXPECT_EQ(copy->transform().localScale(), (Vec3{1, 1, 1}));
}

TEST_F(AnimatorTest, LoopingClipsRaiseTheirEventsOncePerPass) {
  auto spin = std::make_shared<AnimationClip>("Spin");
  spin->loop = true;
  spin->localEulerAngles("", {{0, {0, 0, 0}}, {0.2f, {0, 0, 360}}}).event(0.1f, "half");
  auto* a = world.createObject("spinner")->addComponent<Animator>();
  a->addState("Spin", spin);
  int halves = 0;
  a->onEvent = [&](Animator&, const std::string& e) { halves += e == "half"; };
  // 1.0 s over a 0.2 s clip crosses the event at 0.1, 0.3, 0.5, 0.7 and 0.9 s, so a long step must
  // not swallow passes.
  a->advance(1.0f);  // five passes in one step
  EXPECT_EQ(halves, 5);
  // An unknown state name is answered with false.
  EXPECT_FALSE(a->play("Missing"));
}

}  // namespace
}  // namespace zv
