/*
 * Checks object lookup, cloning and transform parenting in a World, each test building a small
 * hierarchy of its own.
 */
#include <gtest/gtest.h>

#include "platform/engine/internal/world.h"

namespace zv {
namespace {

// Two rows share a name, and each holds a nickname, so lookups must choose between equal paths.
// Only the second nickname has the tag, and the inactive panel hides both from searches limited to
// active objects.
TEST(Objects, FindByNameTagAndPath) {
  World world;
  auto* canvas = world.createObject("Canvas");
  auto* panel = world.createObject("panel", &canvas->transform());
  auto* row = world.createObject("row", &panel->transform());
  auto* nick = world.createObject("nickname", &row->transform());
  auto* row2 = world.createObject("row", &panel->transform());
  auto* nick2 = world.createObject("nickname", &row2->transform());
  nick2->setTag("Name");
  panel->setActive(false);

  EXPECT_EQ(world.find("nickname"), nullptr) << "find by name sees only active objects";
  EXPECT_EQ(world.findByPath("Canvas/panel/row/nickname"), nick);
  EXPECT_EQ(world.findByPath("//nickname"), nick) << "first in scene order, inactive included";
  EXPECT_EQ(world.findByPath("//panel/row/nickname"), nick);
  EXPECT_EQ(world.findByPath("panel"), nullptr) << "a plain path starts at a root";
  EXPECT_EQ(world.findByPath("//missing"), nullptr);
  EXPECT_EQ(world.findWithTag("Name"), nullptr);
  panel->setActive(true);
  EXPECT_EQ(world.findWithTag("Name"), nick2);
  // Both nicknames have this same path, so a path does not identify an object: findByPath returns
  // the first one for it.
  EXPECT_EQ(world.pathOf(*nick2), "Canvas/panel/row/nickname");
}

struct Follower : Component {
  GameObject* target = nullptr;
  int speed = 1;
  // A copied component starts with the template's pointer. remap swaps it for the matching copy if
  // the target was cloned too, and otherwise returns it unchanged; without this, the clone would
  // follow the template's eye.
  void onCloned(const CloneMap& map) override { target = map.remap(target); }
};

TEST(Objects, InstantiateCopiesDeeplyAndRemapsInnerReferences) {
  World world;
  auto* tpl = world.createTemplate("Enemy");
  auto* eye = world.createObject("eye", &tpl->transform());
  eye->transform().setLocalPosition({1, 2, 0});
  auto* f = tpl->addComponent<Follower>();
  f->target = eye;
  f->speed = 5;
  auto* outside = world.createObject("outside");
  // This target lies outside the cloned tree, to cover the case where remap has no copy to offer.
  eye->addComponent<Follower>()->target = outside;

  EXPECT_EQ(world.find("Enemy"), nullptr) << "a template is not part of the scene";
  auto* copy = world.instantiate(*tpl, Vec3{10, 0, 0}, Vec3{});
  auto* cf = copy->getComponent<Follower>();
  ASSERT_NE(cf, nullptr);
  EXPECT_EQ(cf->speed, 5);
  ASSERT_EQ(copy->transform().childCount(), 1);
  GameObject* copiedEye = &copy->transform().child(0)->gameObject();
  EXPECT_EQ(cf->target, copiedEye) << "points at its own copy of the eye";
  EXPECT_EQ(copiedEye->getComponent<Follower>()->target, outside) << "outside references stay";
  // The root is placed at x = 10 and the eye keeps its local x of 1, which gives 11.
  EXPECT_FLOAT_EQ(copiedEye->transform().position().x, 11);
  EXPECT_TRUE(copy->activeInHierarchy());
}

TEST(Objects, TransformParentingKeepsWorldPose) {
  World world;
  auto* a = world.createObject("a");
  a->transform().setPosition({5, 0, 0});
  a->transform().setLocalEulerAngles({0, 0, 90});
  a->transform().setLocalScale({2, 2, 1});
  auto* b = world.createObject("b");
  b->transform().setPosition({5, 2, 0});
  // b sits (0, 2) away from a. Undoing the 90 degree turn gives (2, 0), and dividing by the scale
  // of 2 gives the local (1, 0).
  b->transform().setParent(&a->transform());
  Vec3 local = b->transform().localPosition();
  EXPECT_NEAR(local.x, 1, 1e-5);  // rotated 90 degrees and halved
  EXPECT_NEAR(local.y, 0, 1e-5);
  EXPECT_NEAR(b->transform().position().y, 2, 1e-5);
  // Moving the parent carries b along: its local (1, 0), scaled and turned, is again (0, 2) from
  // the new origin.
  a->transform().setPosition({0, 0, 0});
  EXPECT_NEAR(b->transform().position().x, 0, 1e-5);
  EXPECT_NEAR(b->transform().position().y, 2, 1e-5);
  EXPECT_NEAR(b->transform().eulerAngles().z, 0, 1e-4);
  // Detaching keeps the world pose too and makes b a root object again, next to a.
  b->transform().setParent(nullptr);
  EXPECT_NEAR(b->transform().position().y, 2, 1e-5);
  EXPECT_EQ(world.rootObjects().size(), 2u);
}

TEST(Objects, NoParentCycles) {
  World world;
  auto* a = world.createObject("a");
  auto* b = world.createObject("b", &a->transform());
  // b is already a child of a, so this request would close a loop. It is ignored, and both parent
  // links stay as they were.
  a->transform().setParent(&b->transform());
  EXPECT_EQ(a->transform().parent(), nullptr);
  EXPECT_EQ(b->transform().parent(), &a->transform());
}

}  // namespace
}  // namespace zv
