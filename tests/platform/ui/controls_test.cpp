/*
 * Checks toggles and sliders through simulated touches on a canvas, and rich text on a bare `Text`
 * object. The touch tests also cover which changes raise an event.
 */
#include "platform/ui/internal/slider.h"
#include "platform/ui/internal/text.h"
#include "platform/ui/internal/toggle.h"
#include "ui_fixture.h"

namespace zv::ui {
namespace {

using Controls = UiFixture;

TEST_F(Controls, ToggleFlipsOnTapAndReportsEachChange) {
  Toggle* t = toggle(rootObject(), "sound", Place::absolute({100, 100, 200, 100}));
  std::vector<bool> changes;
  t->onValueChanged.subscribe([&](bool on) { changes.push_back(on); });
  tap({200, 150});
  tap({200, 150});
  t->setIsOn(false);  // no change: no event
  t->setIsOnWithoutNotify(true);
  // Only the two taps are reported; the silent change to true is visible in `isOn()` alone.
  EXPECT_EQ(changes, (std::vector<bool>{true, false}));
  EXPECT_TRUE(t->isOn());
  t->setInteractable(false);
  tap({200, 150});
  EXPECT_TRUE(t->isOn());
}

TEST_F(Controls, SliderFollowsTheFingerAndClampsToItsRange) {
  Slider* s = slider(rootObject(), "volume", Place::absolute({100, 500, 880, 80}), 0, 10);
  s->wholeNumbers = true;
  // The knob (80 across) travels from x = 140 to x = 940.
  down({540, 540});
  // (540 - 140) / 800 of the range 0 to 10 gives 5.
  EXPECT_FLOAT_EQ(s->value(), 5);
  moveTo({600, 540});
  moveTo({2000, 540});
  EXPECT_FLOAT_EQ(s->value(), 10);
  up({2000, 540});
  s->setValue(-3);
  EXPECT_FLOAT_EQ(s->value(), 0);
}

TEST(TextElement, RichTextIsKeptVerbatimAndStrippedOnlyForReading) {
  Text t;
  const std::string rich = "Kazandın: <color=#C3C23C>150</color> <b>altın</b>";
  t.setText(rich);
  EXPECT_EQ(t.text(), rich);
  EXPECT_EQ(t.visibleText(), "Kazandın: 150 altın");
  t.richText = false;
  EXPECT_EQ(t.visibleText(), rich);
  // Tag names match in either case, while a lone `<` and the `<i>` tags stay as they are.
  EXPECT_EQ(stripRichText("a < b <i>c</i> <COLOR=red>d</COLOR>"), "a < b <i>c</i> d");
  EXPECT_FALSE(t.raycastTarget) << "labels don't steal taps";
}

}  // namespace
}  // namespace zv::ui
