// A filled shape, the building block of every panel, card, pill and dim layer: a colour (or a
// two-colour gradient) in a rect, rounded rect, pill or circle, with an optional outline, or a
// texture tinted by the colour. A raycast target unless told otherwise.
#pragma once

#include <memory>

#include "platform/render/internal/draw/material.h"
#include "platform/ui/internal/visual.h"

namespace zv::ui {

class Image : public Graphic {
 public:
  enum class Shape { Rect, RoundedRect, Pill, Circle };
  enum class Gradient { None, Vertical, Horizontal };

  Shape shape = Shape::Rect;
  float cornerRadius = 32;  // RoundedRect only

  // With a gradient, `color` is the top (vertical) or left (horizontal) end and gradientEnd the other.
  Gradient gradient = Gradient::None;
  Color gradientEnd = Color::white();

  Color outlineColor = Color::clear();
  float outlineWidth = 0;  // inside the shape's edge; 0: none

  // A texture replaces the fill (drawn in the rect, tinted by the colour); preserveAspect fits it
  // inside the rect without stretching.
  std::shared_ptr<Texture> texture;
  bool preserveAspect = false;

  void draw(render::DrawContext& dc, const Rect& rect) override;
  // Circles and pills are hit in their shape, not in their corners.
  bool hitTest(const Rect& rect, Vec2 local) const override;

  // The radius drawn for this rect (RoundedRect and Pill).
  float effectiveRadius(const Rect& rect) const;
};

}  // namespace zv::ui
