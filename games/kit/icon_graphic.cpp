/*
 * Draws each icon from shapes given in unit coordinates, which UnitBox maps onto the largest
 * square centred in the element's rect. The helpers take the colour as a parameter, so the muted
 * icons reuse the same pictures at 55% of their alpha. The strike is drawn after the picture
 * because later shapes cover earlier ones.
 */
#include "games/kit/icon_graphic.h"

#include <algorithm>
#include <array>

#include "platform/render/render.h"

namespace zv::tovik {
namespace {

// Icons are designed on a unit square, y up, centred in the element's rect.
struct UnitBox {
  Vec2 origin;
  float side;
  Vec2 at(float u, float v) const { return {origin.x + u * side, origin.y + v * side}; }
  // Takes two opposite corners, lower one first, and returns position and size: on a side of 100,
  // a pause bar from 0.31 to 0.44 is 13 wide.
  Rect rect(float u0, float v0, float u1, float v1) const {
    return {origin.x + u0 * side, origin.y + v0 * side, (u1 - u0) * side, (v1 - v0) * side};
  }
  float len(float units) const { return units * side; }
};

UnitBox boxFor(const Rect& r) {
  // The shorter edge sets the scale, so icons are never stretched. A 200 by 100 rect at the origin
  // gives a side of 100 starting at (50, 0).
  const float side = std::min(r.w, r.h);
  return {{r.x + (r.w - side) * 0.5f, r.y + (r.h - side) * 0.5f}, side};
}

void home(render::DrawContext& dc, const UnitBox& b, const Color& c) {
  // One outline with the door notched out of it, so no second colour is needed.
  const std::array<Vec2, 11> house = {b.at(0.28f, 0.22f), b.at(0.44f, 0.22f), b.at(0.44f, 0.4f), b.at(0.56f, 0.4f),
                                      b.at(0.56f, 0.22f), b.at(0.72f, 0.22f), b.at(0.72f, 0.52f), b.at(0.82f, 0.52f),
                                      b.at(0.5f, 0.8f),   b.at(0.18f, 0.52f), b.at(0.28f, 0.52f)};
  dc.fillPolygon(house, c);
}

void pause(render::DrawContext& dc, const UnitBox& b, const Color& c) {
  dc.fillRoundedRect(b.rect(0.31f, 0.27f, 0.44f, 0.73f), b.len(0.04f), c);
  dc.fillRoundedRect(b.rect(0.56f, 0.27f, 0.69f, 0.73f), b.len(0.04f), c);
}

// Each stem's right edge lines up with its note head's: 0.35 + 0.1 = 0.45 and 0.69 + 0.1 = 0.79.
// The beam climbs by 0.06 from left to right, as the heads do.
void music(render::DrawContext& dc, const UnitBox& b, const Color& c) {
  dc.fillCircle(b.at(0.35f, 0.3f), b.len(0.1f), c);
  dc.fillCircle(b.at(0.69f, 0.36f), b.len(0.1f), c);
  dc.fillRect(b.rect(0.39f, 0.3f, 0.45f, 0.76f), c);
  dc.fillRect(b.rect(0.73f, 0.36f, 0.79f, 0.82f), c);
  const std::array<Vec2, 4> beam = {b.at(0.39f, 0.68f), b.at(0.79f, 0.74f), b.at(0.79f, 0.84f), b.at(0.39f, 0.78f)};
  dc.fillPolygon(beam, c);
}

void speaker(render::DrawContext& dc, const UnitBox& b, const Color& c) {
  dc.fillRect(b.rect(0.18f, 0.4f, 0.32f, 0.6f), c);
  // The cone starts at 0.31, inside the box that ends at 0.32, so no seam shows between them.
  const std::array<Vec2, 4> cone = {b.at(0.31f, 0.4f), b.at(0.5f, 0.24f), b.at(0.5f, 0.76f), b.at(0.31f, 0.6f)};
  dc.fillPolygon(cone, c);
  dc.fillRing(b.at(0.52f, 0.5f), b.len(0.12f), b.len(0.18f), c, -48, 48);
  dc.fillRing(b.at(0.52f, 0.5f), b.len(0.25f), b.len(0.31f), c, -48, 48);
}

void strike(render::DrawContext& dc, const UnitBox& b, const Color& stroke, const Color& backdrop) {
  // The wide backdrop line must come first: the stroke on top is half as wide, which leaves a
  // clear margin of 0.04 on both sides.
  dc.drawLine(b.at(0.2f, 0.8f), b.at(0.8f, 0.2f), b.len(0.16f), backdrop, render::LineCap::Round);
  dc.drawLine(b.at(0.2f, 0.8f), b.at(0.8f, 0.2f), b.len(0.08f), stroke, render::LineCap::Round);
}

}  // namespace

void IconGraphic::draw(render::DrawContext& dc, const Rect& rect) {
  const UnitBox b = boxFor(rect);
  const Color c = drawColor();
  switch (icon) {
    case Icon::Home: home(dc, b, c); break;
    case Icon::Pause: pause(dc, b, c); break;
    case Icon::MusicOn: music(dc, b, c); break;
    case Icon::MusicOff:
      music(dc, b, c.withAlpha(c.a * 0.55f));
      strike(dc, b, strikeColor, backdropColor);
      break;
    case Icon::EfxOn: speaker(dc, b, c); break;
    case Icon::EfxOff:
      speaker(dc, b, c.withAlpha(c.a * 0.55f));
      strike(dc, b, strikeColor, backdropColor);
      break;
  }
}

}  // namespace zv::tovik
