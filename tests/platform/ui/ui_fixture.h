// A world with the UI system and one canvas, and a finger to press it with.
#pragma once

#include <gtest/gtest.h>

#include "platform/engine/internal/world.h"
#include "platform/ui/internal/builders.h"
#include "platform/ui/internal/button.h"
#include "platform/ui/internal/canvas.h"
#include "platform/ui/internal/rect_transform.h"
#include "platform/ui/internal/ui_system.h"

namespace zv::ui {

class UiFixture : public ::testing::Test {
 protected:
  UiFixture() : ui(world.addSystem<UiSystem>(world)), root(canvas(world, "Canvas")) {}

  GameObject& rootObject() { return root->gameObject(); }
  void frame() { world.step(1.0f / 60.0f); }
  void down(Vec2 p) {
    world.input().press(0, p);
    frame();
  }
  void moveTo(Vec2 p) {
    world.input().move(0, p);
    frame();
  }
  void up(Vec2 p) {
    world.input().release(0, p);
    frame();
  }
  void tap(Vec2 p) {
    down(p);
    up(p);
  }
  // A button with a click counter, placed by a rect from the screen's bottom-left.
  Button* countingButton(GameObject& parent, const std::string& name, const Rect& r, int& clicks) {
    return button(parent, name, "", [&clicks] { ++clicks; }, Place::absolute(r));
  }

  World world;
  UiSystem& ui;
  Canvas* root;
};

}  // namespace zv::ui
