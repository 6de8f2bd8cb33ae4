/*
 * Plays a finger over buttons, images, canvases and lists, and checks which element gets the
 * press. The tests put overlapping elements under the fixture's root canvas or under canvases of
 * their own, then send presses that step the world by a frame after each event. The outcome is
 * read from click counters and from the UI system's own answers about covering and clickability.
 * The second half uses a list whose rows share the finger with scrolling, so a press there must
 * end as either a click or a drag.
 */
#include "platform/ui/internal/canvas.h"
#include "platform/ui/internal/image.h"
#include "platform/ui/internal/scroll_rect.h"
#include "platform/ui/internal/text.h"
#include "ui_fixture.h"

namespace zv::ui {
namespace {

using Routing = UiFixture;

// Spans 100..500 by 100..228, so its centre is 100 + 400 / 2 = 300 across and 100 + 128 / 2 = 164
// up.
constexpr Rect kButtonRect{100, 100, 400, 128};
constexpr Vec2 kButtonCentre{300, 164};

TEST_F(Routing, LaterSiblingOverAButtonTakesTheTapAndTheButtonIsCovered) {
  int under = 0, over = 0;
  Button* a = countingButton(rootObject(), "under", kButtonRect, under);
  // Spans 250..650 across: it takes in the lower button's centre at 300 but leaves 100..250 of
  // that button open, which is where the tap at 150 lands.
  Button* b = countingButton(rootObject(), "over", {250, 100, 400, 128}, over);
  EXPECT_TRUE(ui.isCovered(a->gameObject()));
  EXPECT_FALSE(ui.isCovered(b->gameObject()));
  EXPECT_FALSE(ui.isClickable(a->gameObject()));
  tap(kButtonCentre);
  EXPECT_EQ(under, 0);
  EXPECT_EQ(over, 1);
  tap({150, 164});  // only the lower button is there
  EXPECT_EQ(under, 1);
}

TEST_F(Routing, ModalDimBlocksEverythingUnderItUntilHidden) {
  int clicks = 0, dialogClicks = 0;
  Button* b = countingButton(rootObject(), "play", kButtonRect, clicks);
  Image* dim = modal(rootObject(), "dialog");
  // A child of the dim, so it lies above it and stays reachable. Its centre is (300, 1064), the
  // point of the second tap.
  countingButton(dim->gameObject(), "ok", {100, 1000, 400, 128}, dialogClicks);
  EXPECT_TRUE(ui.isCovered(b->gameObject()));
  EXPECT_TRUE(ui.isPointerOverUi(kButtonCentre));
  EXPECT_FALSE(ui.isPointerOverInteractive(kButtonCentre)) << "the dim blocks but is no control";
  tap(kButtonCentre);
  tap({300, 1064});
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(dialogClicks, 1);
  // Hiding the dim hides its dialog too, and the covering answer changes at once, without a frame
  // in between.
  dim->gameObject().setActive(false);
  EXPECT_FALSE(ui.isCovered(b->gameObject()));
  tap(kButtonCentre);
  EXPECT_EQ(clicks, 1);
}

TEST_F(Routing, ElementsWithoutRaycastTargetDoNotBlock) {
  int clicks = 0;
  countingButton(rootObject(), "b", kButtonRect, clicks);
  Image* overlay = image(rootObject(), "glow", Place::fill(), Color{1, 1, 1, 0.5f});
  overlay->raycastTarget = false;
  text(rootObject(), "label", "Yüksek skor", TextStyle::heading());  // texts are not targets by default
  tap(kButtonCentre);
  EXPECT_EQ(clicks, 1);
  // The same overlay in the same place now swallows the tap, so the count stays at 1: the flag
  // alone decides.
  overlay->raycastTarget = true;
  tap(kButtonCentre);
  EXPECT_EQ(clicks, 1);
}

TEST_F(Routing, TapOnALabelReachesItsButton) {
  int clicks = 0;
  Button* b = countingButton(rootObject(), "b", kButtonRect, clicks);
  // As a target the label is hit first, being the button's child. The press still goes to the
  // button, and a hit on its own child does not count as covering it.
  text(b->gameObject(), "label", "Oyna")->raycastTarget = true;
  EXPECT_FALSE(ui.isCovered(b->gameObject()));
  tap(kButtonCentre);
  EXPECT_EQ(clicks, 1);
}

TEST_F(Routing, HigherCanvasSortOrderIsOnTopWhateverTheCreationOrder) {
  int low = 0, high = 0;
  // Created first but with the higher order, so creation order and sort order disagree and only
  // the latter can explain the result.
  Canvas* top = canvas(world, "Top", 5);
  countingButton(top->gameObject(), "high", kButtonRect, high);
  Canvas* bottom = canvas(world, "Bottom", -1);
  countingButton(bottom->gameObject(), "low", kButtonRect, low);
  tap(kButtonCentre);
  EXPECT_EQ(high, 1);
  EXPECT_EQ(low, 0);
  // Now below the other canvas's -1; the next tap must already follow the new order.
  top->sortOrder = -5;
  tap(kButtonCentre);
  EXPECT_EQ(low, 1);
}

TEST_F(Routing, CanvasGroupThatStopsBlockingLetsTapsThrough) {
  int under = 0, over = 0;
  countingButton(rootObject(), "under", kButtonRect, under);
  GameObject* leaving = element(rootObject(), "leaving");
  countingButton(*leaving, "over", kButtonRect, over);
  auto* group = leaving->addComponent<CanvasGroup>();
  // Set on the parent, yet it takes the button inside out of the hit test as well.
  group->blocksRaycasts = false;
  tap(kButtonCentre);
  EXPECT_EQ(under, 1);
  EXPECT_EQ(over, 0);
}

TEST_F(Routing, ClickNeedsDownAndUpOnTheSameButton) {
  int a = 0, b = 0;
  countingButton(rootObject(), "a", kButtonRect, a);
  countingButton(rootObject(), "b", {100, 400, 400, 128}, b);
  down(kButtonCentre);
  // The second button spans 400..528 up, so the finger is pressed on one button and lifted on the
  // other; neither may count it.
  moveTo({300, 464});
  up({300, 464});
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 0);
  // Sliding off and back before lifting the finger still clicks, as on a phone.
  down(kButtonCentre);
  moveTo({300, 900});
  moveTo(kButtonCentre);
  up(kButtonCentre);
  EXPECT_EQ(a, 1);
}

TEST_F(Routing, DisabledButtonIgnoresPressesButStillBlocksWhatIsUnder) {
  int under = 0, clicks = 0;
  countingButton(rootObject(), "under", kButtonRect, under);
  // Same rect as the button before it and created later, so it lies fully on top.
  Button* b = countingButton(rootObject(), "b", kButtonRect, clicks);
  b->setInteractable(false);
  EXPECT_FALSE(ui.isClickable(b->gameObject()));
  down(kButtonCentre);
  EXPECT_FALSE(b->isPressed());
  EXPECT_FLOAT_EQ(b->gameObject().getComponent<RectTransform>()->feedbackScale, 1.0f);
  up(kButtonCentre);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(under, 0);
  // A click made from code is refused as well, not only one from a finger.
  EXPECT_FALSE(b->click());
  b->setInteractable(true);
  EXPECT_TRUE(ui.isClickable(b->gameObject()));
  tap(kButtonCentre);
  EXPECT_EQ(clicks, 1);
}

TEST_F(Routing, PressedButtonShrinksAboutItsPivotAndDarkensItsFace) {
  int clicks = 0;
  Button* b = countingButton(rootObject(), "b", kButtonRect, clicks);
  auto* face = b->gameObject().getComponent<Image>();
  auto* rt = b->gameObject().getComponent<RectTransform>();
  down(kButtonCentre);
  EXPECT_TRUE(b->isPressed());
  const Rect pressed = rt->screenBounds();
  // 400 * 0.96 = 384 wide, spanning 108..492. The centre stays at 300 because the shrinking works
  // from both sides.
  EXPECT_NEAR(pressed.w, 400 * 0.96f, 1e-3);
  EXPECT_NEAR(pressed.center().x, 300, 1e-3);
  EXPECT_NEAR(pressed.center().y, 164, 1e-3);
  EXPECT_FLOAT_EQ(face->drawColor().r, face->color.r * 0.9f) << "drawn darker; the stored colour is untouched";
  moveTo({300, 900});  // finger slid off: back to rest while still held
  EXPECT_FALSE(b->isPressed());
  EXPECT_NEAR(rt->screenBounds().w, 400, 1e-3);
  // Coming back while still held arms the button again, so lifting here counts as the one click.
  moveTo(kButtonCentre);
  up(kButtonCentre);
  EXPECT_FLOAT_EQ(face->shade, 1.0f);
  EXPECT_NEAR(rt->screenBounds().w, 400, 1e-3);
  EXPECT_EQ(clicks, 1);
}

TEST_F(Routing, AnyClickHookRunsBeforeTheHandler) {
  std::vector<std::string> order;
  // The hook belongs to no single button, so the subscription is held in a local that ends with
  // the test. The list is declared before it and therefore outlives it.
  auto sub = Button::onAnyClick().scoped([&](Button& b) { order.push_back("sound:" + b.name()); });
  button(rootObject(), "ok", "OK", [&] { order.push_back("click"); }, Place::absolute(kButtonRect));
  tap(kButtonCentre);
  EXPECT_EQ(order, (std::vector<std::string>{"sound:ok", "click"}));
}

TEST_F(Routing, InactiveElementsAreNotHitAndPointerOverUiFollowsThem) {
  int clicks = 0;
  Button* b = countingButton(rootObject(), "b", kButtonRect, clicks);
  // Feeds the input directly instead of stepping the world, so the pointer is still down while the
  // button is hidden below.
  world.input().press(0, kButtonCentre);
  world.input().beginFrame();
  EXPECT_TRUE(world.input().isPointerOverUI());
  b->gameObject().setActive(false);
  EXPECT_FALSE(world.input().isPointerOverUI());
  // An element that cannot be hit is reported as covered, even with nothing above it.
  EXPECT_TRUE(ui.isCovered(b->gameObject()));
  world.input().release(0, kButtonCentre);
}

TEST_F(Routing, ButtonHiddenByItsClickIsNotClickedTwice) {
  int clicks = 0;
  Button* b = countingButton(rootObject(), "b", kButtonRect, clicks);
  // A second handler next to the counting one. The first tap runs both, and the second tap finds
  // no button to press.
  b->onClick.subscribe([b] { b->gameObject().setActive(false); });
  tap(kButtonCentre);
  tap(kButtonCentre);
  EXPECT_EQ(clicks, 1);
}

TEST_F(Routing, ScaledParentScalesTheHitAreaOfItsChildren) {
  int clicks = 0;
  GameObject* group = element(rootObject(), "group", Place::center({1000, 1000}));
  countingButton(*group, "b", {0, 0, 100, 100}, clicks);  // bottom-left corner of the group
  // Halved about the group's centre, the button spans 290..340 by 710..760. Had only its corner
  // moved and not its size, it would reach 390 and wrongly take the tap at 380.
  group->transform().setLocalScale({0.5f, 0.5f, 1});
  // The group's 1000 x 1000 rect at the centre now covers 290..790 x 710..1210.
  tap({300, 720});
  EXPECT_EQ(clicks, 1);
  tap({380, 720});  // inside the unscaled button, outside the scaled one
  EXPECT_EQ(clicks, 1);
}

// Ten rows of 150 make 1500 units of content in a viewport of 600, which leaves 900 to scroll.
// Each row records its index when clicked, so a test sees which rows were hit and in what order.
class ScrollRouting : public UiFixture {
 protected:
  void SetUp() override {
    scroll = scrollView(rootObject(), "list", Place::absolute({0, 0, 1080, 600}));
    for (int i = 0; i < 10; ++i) {
      button(scroll->content->gameObject(), "row" + std::to_string(i), "", [this, i] { clicked.push_back(i); },
             Place::top(150));
    }
    // Without inertia the offset stays where the finger left it, so the tests can compare exact
    // numbers.
    scroll->inertia = false;
    ui.layoutNow();
  }
  ScrollRect* scroll = nullptr;
  std::vector<int> clicked;
};

TEST_F(ScrollRouting, TapOnARowClicksItButADragScrollsWithoutClicking) {
  tap({540, 525});  // row 0 fills 450..600
  EXPECT_EQ(clicked, std::vector<int>{0});
  down({540, 300});
  moveTo({540, 310});  // under the drag threshold: still a tap
  moveTo({540, 330});  // the drag starts here, without a jump
  // The offset counts from where the drag began, not from the press: 480 - 330 = 150, not 180.
  moveTo({540, 480});
  up({540, 480});
  EXPECT_EQ(clicked, std::vector<int>{0}) << "the drag cancelled the row's click";
  EXPECT_NEAR(scroll->scrollOffset().y, 150, 1e-3);
}

TEST_F(ScrollRouting, RowsScrolledOutOfTheViewportCannotBeHit) {
  GameObject* row6 = &scroll->content->transform().child(6)->gameObject();
  // Row 6 lies at 1500..1350 below the top, far under the viewport's bottom edge.
  EXPECT_TRUE(ui.isCovered(*row6));
  // At the bottom the offset is 900, so the viewport shows 900..1500 of the content: rows 6 to 9.
  // Row 6 is then the topmost visible one and row 0 is out of view.
  scroll->setVerticalNormalizedPosition(0);
  EXPECT_FALSE(ui.isCovered(*row6));
  EXPECT_TRUE(ui.isCovered(scroll->content->transform().child(0)->gameObject()));
}

TEST_F(ScrollRouting, SidewaysDragOnAnInnerVerticalListMovesTheOuterHorizontalOne) {
  ScrollRect* outer = scrollView(rootObject(), "pages", Place::absolute({0, 1000, 1080, 600}), /*horizontal=*/true);
  outer->inertia = false;
  // Each page is as wide as the outer viewport, so two of them leave 1080 units of sideways
  // scrolling.
  ScrollRect* inner = scrollView(outer->content->gameObject(), "page", Place::center({1080, 0}));
  inner->inertia = false;
  element(outer->content->gameObject(), "page2", Place::center({1080, 0}));
  for (int i = 0; i < 8; ++i) element(inner->content->gameObject(), "row", Place::top(150));
  down({700, 1300});
  // This first move passes the threshold and its direction picks the list. The outer one then
  // follows from here: 670 - 500 = 170.
  moveTo({670, 1300});
  moveTo({500, 1300});
  up({500, 1300});
  EXPECT_NEAR(outer->scrollOffset().x, 170, 1e-3);
  EXPECT_NEAR(inner->scrollOffset().y, 0, 1e-3);
  // The outer list is still shifted by 170, so the first page spans -170..910 and the press at 540
  // is on it. The upward drag is the inner list's: 1330 - 1230 = 100.
  down({540, 1200});
  moveTo({540, 1230});
  moveTo({540, 1330});
  up({540, 1330});
  EXPECT_NEAR(inner->scrollOffset().y, 100, 1e-3);
}

}  // namespace
}  // namespace zv::ui
