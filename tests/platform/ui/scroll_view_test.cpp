/*
 * Checks how a list's scroll offset answers to positions set from code, to drags and to flings.
 * The offset is 0 at the top or left and grows towards the other end, while the normalized
 * position expresses the same place as a fraction of the scrollable range. Tests that compare
 * exact offsets after a drag switch inertia off first.
 */
#include "platform/ui/internal/scroll_rect.h"

#include "ui_fixture.h"

namespace zv::ui {
namespace {

// A vertical list of 10 rows of 100 in a 400-tall viewport: 600 units of scrolling.
class ScrollViewTest : public UiFixture {
 protected:
  void SetUp() override {
    scroll = scrollView(rootObject(), "leaderboard", Place::absolute({0, 500, 1080, 400}));
    for (int i = 0; i < 10; ++i) element(scroll->content->gameObject(), "row" + std::to_string(i), Place::top(100));
  }
  // Leaves the finger down, so the caller can look at the list in mid-drag and must call up
  // itself. The first 30 units only start the drag: from 600 to 1400 the list is moved by 770, not
  // 800.
  void drag(Vec2 from, Vec2 to, int steps = 4) {
    down(from);
    moveTo(from + Vec2{0, 30 * (to.y > from.y ? 1.0f : -1.0f)});  // past the threshold: the drag starts here
    const Vec2 start = from + Vec2{0, 30 * (to.y > from.y ? 1.0f : -1.0f)};
    // One frame per step, ending exactly on the target. Fewer steps over the same distance make a
    // faster finger, which matters for inertia.
    for (int i = 1; i <= steps; ++i) moveTo(lerp(start, to, float(i) / float(steps)));
  }
  ScrollRect* scroll = nullptr;
};

TEST_F(ScrollViewTest, NormalizedPositionMapsTopToOneAndBottomToZero) {
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
  EXPECT_NEAR(scroll->maxScrollOffset().y, 600, 1e-3) << "rows added just now are laid out on demand";
  scroll->setVerticalNormalizedPosition(0);
  EXPECT_NEAR(scroll->scrollOffset().y, 600, 1e-3);
  // The position counts from the bottom, so the offset is (1 - 0.25) * 600 = 450.
  scroll->setVerticalNormalizedPosition(0.25f);
  EXPECT_NEAR(scroll->scrollOffset().y, 450, 1e-3);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.25f, 1e-5);
  scroll->setVerticalNormalizedPosition(1);  // "scroll to top"
  EXPECT_NEAR(scroll->scrollOffset().y, 0, 1e-3);
  // Row 0 is now at the viewport's top edge.
  EXPECT_NEAR(layoutRectOf(scroll->content->transform().child(0)->gameObject()).y, 800, 1e-3);
}

TEST_F(ScrollViewTest, ContentShorterThanTheViewportStaysAtTheTop) {
  // Runs from the last row down, so the remaining indices stay valid while children disappear. Two
  // rows are left, 200 units in a viewport of 400.
  for (int i = 9; i >= 2; --i) world.destroyImmediate(&scroll->content->transform().child(i)->gameObject());
  scroll->setVerticalNormalizedPosition(0);
  EXPECT_NEAR(scroll->scrollOffset().y, 0, 1e-3);
  // With no range to divide by, the position reads as the top.
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
}

TEST_F(ScrollViewTest, ClampedListStopsAtItsEnds) {
  scroll->movement = ScrollRect::Movement::Clamped;
  scroll->inertia = false;
  drag({540, 600}, {540, 1400});  // 800 up: further than the list goes
  EXPECT_NEAR(scroll->scrollOffset().y, 600, 1e-3);
  up({540, 1400});
  // Begins at offset 600 and pulls down by 850 - 100 = 750, more than the whole range. The end
  // holds while the finger is still down.
  drag({540, 880}, {540, 100});
  EXPECT_NEAR(scroll->scrollOffset().y, 0, 1e-3);
  up({540, 100});
}

TEST_F(ScrollViewTest, ElasticListOverscrollsLessThanTheFingerAndSpringsBack) {
  scroll->inertia = false;
  drag({540, 600}, {540, 500});  // pulling down at the top
  const float pulled = scroll->scrollOffset().y;
  EXPECT_LT(pulled, 0);
  EXPECT_GT(pulled, -100) << "rubber band: the content lags the finger";
  up({540, 500});
  // One second of frames. The spring works even though inertia is off.
  for (int i = 0; i < 60; ++i) frame();
  EXPECT_NEAR(scroll->scrollOffset().y, 0, 1e-3);
}

TEST_F(ScrollViewTest, InertiaKeepsAFlingGoingAndDecays) {
  // Two steps of 105 units each, so the finger is fast when lifted and the list still has room to
  // run on.
  drag({540, 520}, {540, 760}, 2);  // quick flick up
  up({540, 760});
  const float released = scroll->scrollOffset().y;
  frame();
  const float next = scroll->scrollOffset().y;
  EXPECT_GT(next, released);
  // Four seconds, after which the velocity must have reached zero rather than merely become small.
  for (int i = 0; i < 240; ++i) frame();
  EXPECT_FLOAT_EQ(scroll->velocity().y, 0);
  EXPECT_LE(scroll->scrollOffset().y, 600 + 1e-3) << "an elastic list settles inside its range";
  scroll->setVerticalNormalizedPosition(1);
  EXPECT_FLOAT_EQ(scroll->velocity().y, 0);
}

TEST_F(ScrollViewTest, HorizontalListCountsFromTheLeft) {
  ScrollRect* h = scrollView(rootObject(), "cards", Place::absolute({0, 0, 500, 300}), /*horizontal=*/true);
  // Four cards of 250 make 1000 units in a viewport of 500. At the right end the last card starts
  // at 750 - 500 = 250.
  for (int i = 0; i < 4; ++i) element(h->content->gameObject(), "card" + std::to_string(i), Place::center({250, 0}));
  EXPECT_FLOAT_EQ(h->horizontalNormalizedPosition(), 0);
  h->setHorizontalNormalizedPosition(1);
  EXPECT_NEAR(h->scrollOffset().x, 500, 1e-3);
  EXPECT_NEAR(layoutRectOf(h->content->transform().child(3)->gameObject()).x, 250, 1e-3);
}

}  // namespace
}  // namespace zv::ui
