/*
 * Checks how raw presses, moves and key changes become per-frame state: events are collected
 * between frames, and beginFrame turns them into what the queries report until the next call.
 */
#include <gtest/gtest.h>

#include "platform/engine/internal/input.h"

namespace zv {
namespace {

TEST(Input, TapBetweenTwoFramesShowsDownThenUp) {
  Input in;
  in.press(0, {10, 20});
  in.release(0, {10, 20});
  in.beginFrame();
  EXPECT_TRUE(in.pointerDown());
  EXPECT_TRUE(in.pointerHeld());
  EXPECT_FALSE(in.pointerUp());
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.touch(0).phase, TouchPhase::Began);
  // No new event came in; the release was held back from the previous frame. Applying both at once
  // would hide the tap from code that polls once per frame.
  in.beginFrame();
  EXPECT_FALSE(in.pointerDown());
  EXPECT_TRUE(in.pointerUp());
  EXPECT_EQ(in.touch(0).phase, TouchPhase::Ended);
  in.beginFrame();
  EXPECT_FALSE(in.pointerUp());
  EXPECT_EQ(in.touchCount(), 0);
}

TEST(Input, TouchPhasesAndSeveralFingers) {
  Input in;
  in.press(0, {0, 0});
  in.beginFrame();
  in.press(1, {100, 100});
  in.move(0, {5, 0});
  in.beginFrame();
  ASSERT_EQ(in.touchCount(), 2);
  EXPECT_EQ(in.touch(0).phase, TouchPhase::Moved);
  EXPECT_FLOAT_EQ(in.touch(0).deltaPosition.x, 5);
  EXPECT_EQ(in.touch(1).phase, TouchPhase::Began);
  // Finger 0 has not moved since the last frame, so it goes from Moved to Stationary while still
  // being held.
  in.beginFrame();
  EXPECT_EQ(in.touch(0).phase, TouchPhase::Stationary);
  in.release(1, {100, 100});
  // A lifted finger stays in the list for one frame as Ended, so touch(1) is still valid here.
  in.beginFrame();
  EXPECT_EQ(in.touch(1).phase, TouchPhase::Ended);
  EXPECT_TRUE(in.pointerHeld()) << "the second finger is not the primary pointer";
}

TEST(Input, KeysAndAxis) {
  Input in;
  in.keyDown(Key::Left);
  in.beginFrame();
  EXPECT_TRUE(in.getKeyDown(Key::Left));
  EXPECT_FLOAT_EQ(in.horizontalAxis(), -1);
  in.keyDown(Key::Right);
  in.beginFrame();
  EXPECT_FALSE(in.getKeyDown(Key::Left));
  // Opposite keys add up: -1 for Left plus 1 for Right gives 0, and releasing Left leaves 1.
  EXPECT_FLOAT_EQ(in.horizontalAxis(), 0);
  in.keyUp(Key::Left);
  in.beginFrame();
  EXPECT_TRUE(in.getKeyUp(Key::Left));
  EXPECT_FLOAT_EQ(in.horizontalAxis(), 1);
}

}  // namespace
}  // namespace zv
