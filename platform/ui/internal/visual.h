// What draws in the UI and what the pointer can hit. Widgets implement Visual next to Component;
// the UI system calls them in drawing order with the draw context already set to the element's
// space (its layout rect in canvas units, transformed by the scales and rotations above it).
#pragma once

#include "platform/ui/internal/ui_component.h"
#include "platform/engine/internal/math.h"

namespace zv::render {
class DrawContext;
}

namespace zv::ui {

class Visual {
 public:
  virtual ~Visual() = default;
  // Before the element's children.
  virtual void draw(render::DrawContext&, const Rect& /*rect*/) {}
  // After them (a scroll view's scrollbar sits over its rows).
  virtual void drawAfterChildren(render::DrawContext&, const Rect& /*rect*/) {}
  // Whether a pointer at `local` (in the element's layout space) stops here instead of falling
  // through to what lies under the element.
  virtual bool blocksPointer(const Rect& /*rect*/, Vec2 /*local*/) const { return false; }
};

// A visual with a colour that can be a raycast target: images and texts.
class Graphic : public UiComponent, public Visual {
 public:
  Visual* asVisual() override { return this; }
  Color color = Color::white();
  bool raycastTarget = true;

  bool blocksPointer(const Rect& rect, Vec2 local) const override { return raycastTarget && hitTest(rect, local); }
  // The shape that is hit; the rect unless a shape says otherwise.
  virtual bool hitTest(const Rect& rect, Vec2 local) const { return rect.contains(local); }

  // The colour drawn: `color`, darkened while a button that owns this graphic is pressed.
  Color drawColor() const { return {color.r * shade, color.g * shade, color.b * shade, color.a}; }
  // Set by the control that uses this graphic as its face (1 = as is).
  float shade = 1;
};

}  // namespace zv::ui
