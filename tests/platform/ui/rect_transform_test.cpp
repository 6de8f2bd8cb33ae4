/*
 * Checks how anchors, pivot, position and size turn into a rectangle inside a parent, first on
 * single objects and then in a scene. A `Place` writes its settings into a `RectTransform`, and
 * `rectIn` resolves them against a given parent. In the scene, rectangles are resolved down the
 * chain of parents. Local scale, rotation and position are applied on top for what is seen and
 * hit, and leave the layout rectangle alone.
 */
#include "platform/ui/internal/rect_transform.h"

#include <gtest/gtest.h>

#include "ui_fixture.h"

namespace zv::ui {
namespace {

// Allows for float rounding on each side; `what` tells which table row or step failed.
void expectRect(const Rect& got, const Rect& want, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, 1e-3) << what;
  EXPECT_NEAR(got.y, want.y, 1e-3) << what;
  EXPECT_NEAR(got.w, want.w, 1e-3) << what;
  EXPECT_NEAR(got.h, want.h, 1e-3) << what;
}

// A placement, the parent it is resolved in, and the rectangle expected in the parent's own
// coordinate space.
struct PlacementCase {
  const char* name;
  Place place;
  Rect parent;
  Rect expected;
};

TEST(RectTransformPlacement, AnchorsPivotPositionAndSizeTable) {
  const Rect screen{0, 0, 1080, 1920};
  const Rect card{100, 200, 800, 400};
  // Two parents are used because `card` does not start at the origin, which exposes a forgotten
  // parent offset. The `fill` margins run left, bottom, right, top: in `card` 48, 10, 20 and 30
  // give x = 100 + 48, y = 200 + 10, width 800 - 68 and height 400 - 40.
  const PlacementCase cases[] = {
      {"stretch", Place::fill(), screen, screen},
      {"stretch with margins", Place::fill(48, 10, 20, 30), card, {148, 210, 732, 360}},
      {"centred", Place::center({200, 100}), card, {400, 350, 200, 100}},
      {"centred and moved", Place::center({200, 100}, {10, -20}), card, {410, 330, 200, 100}},
      {"top-left corner", Place::at(Align::TopLeft, {112, 112}, {48, -48}), screen, {48, 1760, 112, 112}},
      {"bottom-right corner", Place::at(Align::BottomRight, {100, 50}), card, {800, 200, 100, 50}},
      {"top edge middle", Place::at(Align::Top, {300, 60}), card, {350, 540, 300, 60}},
      {"top bar", Place::top(150, 48), screen, {48, 1770, 984, 150}},
      {"bottom bar lifted", Place::bottom(128, 0, 48), card, {100, 248, 800, 128}},
      {"absolute", Place::absolute({10, 20, 30, 40}), card, {110, 220, 30, 40}},
  };
  for (const auto& c : cases) {
    RectTransform rt;
    c.place.applyTo(rt);
    expectRect(rt.rectIn(c.parent), c.expected, c.name);
  }
}

TEST(RectTransformPlacement, OffsetsAndSetRectRoundTrip) {
  const Rect parent{0, 0, 1000, 500};
  RectTransform rt;
  rt.anchorMin = {0.2f, 0};
  rt.anchorMax = {0.8f, 1};
  // Off-centre on purpose: edges set through offsets must not move with the pivot.
  rt.pivot = {0.25f, 0.75f};
  rt.setOffsetMin({10, 20});
  rt.setOffsetMax({-30, -40});
  // The anchors span x 200 to 800 and y 0 to 500. The offsets move the edges to 210 and 770, and
  // to 20 and 460.
  expectRect(rt.rectIn(parent), {210, 20, 560, 440}, "offsets");
  EXPECT_NEAR(rt.offsetMin().x, 10, 1e-4);
  EXPECT_NEAR(rt.offsetMax().y, -40, 1e-4);
  const Rect target{123, 45, 67, 89};
  rt.setRectIn(parent, target);
  expectRect(rt.rectIn(parent), target, "setRectIn keeps anchors and pivot");
  EXPECT_EQ(rt.anchorMin, (Vec2{0.2f, 0}));
  EXPECT_EQ(rt.pivot, (Vec2{0.25f, 0.75f}));
}

using RectTransformInScene = UiFixture;

TEST_F(RectTransformInScene, NestedRectsFollowTheirParents) {
  GameObject* panelObj = element(rootObject(), "panel", Place::fill(48));
  GameObject* bar = element(*panelObj, "bar", Place::top(100));
  GameObject* icon = element(*bar, "icon", Place::at(Align::Right, {80, 80}, {-10, 0}));
  // A plain object without a RectTransform passes its parent's rect through.
  GameObject* group = world.createObject("group", &bar->transform());
  // The 100 is the right margin, so the label is 984 - 100 = 884 wide, measured from the bar and
  // not from the plain group.
  GameObject* label = element(*group, "label", Place::fill(0, 0, 100, 0));
  expectRect(layoutRectOf(*panelObj), {48, 48, 984, 1824}, "panel");
  expectRect(layoutRectOf(*bar), {48, 1772, 984, 100}, "bar");
  expectRect(layoutRectOf(*icon), {942, 1782, 80, 80}, "icon");
  expectRect(layoutRectOf(*label), {48, 1772, 884, 100}, "label under a plain group");
}

TEST_F(RectTransformInScene, LocalScaleAndRotationActAboutThePivot) {
  GameObject* o = element(rootObject(), "o", Place::absolute({100, 100, 200, 100}));
  auto* rt = o->getComponent<RectTransform>();  // an absolute place pivots at its bottom-left
  o->transform().setLocalScale({0.5f, 2, 1});
  expectRect(rt->screenBounds(), {100, 100, 100, 200}, "scaled about the bottom-left pivot");
  EXPECT_TRUE(rt->containsScreenPoint({190, 290}));
  // This point lies in the unscaled rectangle but not in the scaled one, so hits follow what is
  // seen.
  EXPECT_FALSE(rt->containsScreenPoint({250, 150}));
  // Undoes the scale so that the rotation is measured by itself.
  o->transform().setLocalScale({1, 1, 1});
  o->transform().setLocalEulerAngles({0, 0, 90});
  // The turn is counter-clockwise about (100, 100): the 200 long side now points up and the 100
  // side points left, to x = 0.
  expectRect(rt->screenBounds(), {0, 100, 100, 200}, "quarter turn about the corner");
  o->transform().setLocalEulerAngles({0, 0, 0});
  o->transform().setLocalPosition({5, -5, 0});
  // The unmoved centre is (200, 150), and the local position adds (5, -5).
  EXPECT_NEAR(rt->screenCenter().x, 205, 1e-3) << "local position is an extra offset";
  EXPECT_NEAR(rt->screenCenter().y, 145, 1e-3);
  expectRect(rt->rect(), {100, 100, 200, 100}, "layout ignores the visual transform");
}

}  // namespace
}  // namespace zv::ui
