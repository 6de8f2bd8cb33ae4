/*
 * Draws the hub's icons and game emblems from filled polygons, circles, rings and rectangles.
 * HubIcon::draw picks the picture by `kind`: a small icon is laid out in fractions of r, half the
 * shorter side, round the rectangle's centre, while a game emblem gets the whole rectangle. Later
 * shapes cover earlier ones, so the order of the calls is part of a picture. The y axis points up,
 * a rectangle's x and y are its lower left corner, and angles are degrees counter-clockwise from
 * the right. The lookups at the end turn a game key into its emblem and card colours.
 */
#include "app/scene/hub_icons.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "catalog/games.h"
#include "platform/render/render.h"
#include "platform/ui/ui.h"

namespace zv::app {

namespace {

constexpr float kPi = 3.14159265f;
using ui::theme::rgb;

// Converts to radians for cos and sin. With y up, 0 degrees is right of c and 90 above it:
// polar({0, 0}, 10, 90) is about {0, 10}. Angles beyond 360 need no wrapping.
Vec2 polar(Vec2 c, float r, float degrees) {
  const float a = degrees * kPi / 180.0f;
  return {c.x + r * std::cos(a), c.y + r * std::sin(a)};
}

// Walks ten corners 36 degrees apart, the even ones at r and the odd ones at 0.45r. Starting at 90
// puts the first tip straight up. The outline is concave, like the gear and the crown, so
// fillPolygon has to handle such shapes.
void star(render::DrawContext& dc, Vec2 c, float r, const Color& color) {
  std::array<Vec2, 10> p;
  for (int i = 0; i < 10; ++i) p[static_cast<std::size_t>(i)] = polar(c, i % 2 ? r * 0.45f : r, 90.0f + 36.0f * i);
  dc.fillPolygon(p, color);
}

// The first corner lies at `rotation` and the rest follow counter-clockwise. Six sides with
// rotation 30 give corners at 30, 90, 150 and so on: a hexagon standing on a point.
void regular(render::DrawContext& dc, Vec2 c, float r, int sides, float rotation, const Color& color) {
  std::vector<Vec2> p;
  for (int i = 0; i < sides; ++i) p.push_back(polar(c, r, rotation + 360.0f * i / sides));
  dc.fillPolygon(p, color);
}

// Scales red, green and blue but keeps alpha. Nothing is clamped, so a factor above 1 could push a
// channel past 1.
Color darker(const Color& c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

void coin(render::DrawContext& dc, Vec2 c, float r) {
  dc.fillCircle(c, r, rgb(0xC9931F));
  // The face is smaller than the rim and moved up so that their tops meet, 0.06r + 0.94r = r. At
  // the bottom 0.12r of the darker rim stays visible as the coin's thickness.
  const Vec2 face = c + Vec2{0, r * 0.06f};
  dc.fillCircle(face, r * 0.94f, ui::theme::kGold);
  dc.strokeCircle(face, r * 0.74f, std::max(2.0f, r * 0.09f), rgb(0xE0A82E));
  star(dc, face, r * 0.46f, rgb(0xFFF1B8));
}

void gear(render::DrawContext& dc, Vec2 c, float r, const Color& col) {
  std::vector<Vec2> p;
  // Each tooth adds four corners: root, two for the tip, root. Tooth 0 ends at 16 degrees and
  // tooth 1 starts at 45 - 16 = 29, which leaves a valley of 13 degrees.
  for (int i = 0; i < 8; ++i) {
    const float a = 45.0f * i;
    p.push_back(polar(c, r * 0.72f, a - 16));
    p.push_back(polar(c, r, a - 10));
    p.push_back(polar(c, r, a + 10));
    p.push_back(polar(c, r * 0.72f, a + 16));
  }
  dc.fillPolygon(p, col);
  // The hole is painted, not cut, so it shows kSurface whatever lies behind the gear.
  dc.fillCircle(c, r * 0.32f, ui::theme::kSurface);
}

void lock(render::DrawContext& dc, Vec2 c, float r, const Color& col) {
  // The upper half ring is the shackle and the two rectangles are its legs, as wide as the ring is
  // thick (0.34r to 0.52r). They reach from 0.05r to 0.17r, overlapping both the ring's ends and
  // the body's top at 0.15r, so no seam shows.
  dc.fillRing(c + Vec2{0, r * 0.15f}, r * 0.34f, r * 0.52f, col, 0, 180);
  dc.fillRect({c.x - r * 0.52f, c.y + r * 0.05f, r * 0.18f, r * 0.12f}, col);
  dc.fillRect({c.x + r * 0.34f, c.y + r * 0.05f, r * 0.18f, r * 0.12f}, col);
  dc.fillRoundedRect({c.x - r * 0.7f, c.y - r * 0.8f, r * 1.4f, r * 0.95f}, r * 0.18f, col);
  dc.fillCircle(c + Vec2{0, -r * 0.3f}, r * 0.13f, darker(col, 0.45f));
}

void emblemStack(render::DrawContext& dc, const Rect& b) {
  const Color tones[] = {rgb(0xFF8A3D), rgb(0xFFB347), rgb(0xFFD166), rgb(0xFF6B6B)};
  // Blocks of 0.17 of the height with gaps of 0.03 start at 0.12, so the fourth ends at 0.12 + 3 *
  // 0.2 + 0.17 = 0.89. Block 0 is the lowest and widest.
  const float h = b.h * 0.17f;
  for (int i = 0; i < 4; ++i) {
    const float w = b.w * (0.82f - 0.1f * i);
    const float x = b.x + (b.w - w) * 0.5f + (i % 2 ? b.w * 0.05f : -b.w * 0.03f);
    const Rect r{x, b.y + b.h * 0.12f + i * (h + b.h * 0.03f), w, h};
    dc.fillRoundedRect(r, h * 0.22f, tones[i]);
    dc.fillRect({r.x + 6, r.y + r.h - 8, r.w - 12, 5}, Color{1, 1, 1, 0.35f});
  }
}

void emblemSpinBreakout(render::DrawContext& dc, const Rect& b) {
  const Vec2 c = b.center();
  const float r = std::min(b.w, b.h) * 0.42f;
  dc.strokeCircle(c, r * 0.62f, 6, rgb(0x9BE7FF));
  for (int i = 0; i < 12; ++i) {
    const Color tile = i % 3 == 0 ? rgb(0x4CC9F0) : (i % 3 == 1 ? rgb(0x7B61FF) : rgb(0xF72585));
    // A tile fills 24 of its 30 degrees, with 3 left free at either end. Tile 0 spans 3 to 27 and
    // tile 1 spans 33 to 57, so the gap is 6.
    const float a0 = 30.0f * i + 3, a1 = a0 + 24;
    dc.fillRing(c, r * 0.8f, r, tile, a0, a1);
  }
  dc.fillCircle(polar(c, r * 0.62f, 230), r * 0.14f, Color::white());
}

void emblemHexa(render::DrawContext& dc, const Rect& b) {
  const Vec2 c = b.center() + Vec2{0, b.h * 0.1f};
  const float r = std::min(b.w, b.h) * 0.36f;
  // This copy, 4 units lower and drawn first, shows as a dark edge beneath the hexagon.
  regular(dc, c + Vec2{0, -4}, r, 6, 30, rgb(0x2A9D8F));
  regular(dc, c, r, 6, 30, rgb(0x3DDC97));
  regular(dc, c, r * 0.5f, 6, 30, rgb(0xB8F5DA));
  dc.fillRoundedRect({c.x - r * 0.8f, b.y + b.h * 0.06f, r * 0.7f, r * 0.34f}, 8, rgb(0xFFD166));
  dc.fillRoundedRect({c.x + r * 0.1f, b.y + b.h * 0.06f, r * 0.7f, r * 0.34f}, 8, rgb(0xFF6B6B));
}

void emblemBlockPuzzle(render::DrawContext& dc, const Rect& b) {
  const float s = std::min(b.w, b.h) * 0.22f;
  const Vec2 o{b.x + (b.w - 4 * s) * 0.5f, b.y + (b.h - 3 * s) * 0.5f};
  // Column and row of each cell on a board of 4 by 3, row 0 at the bottom. `tones` runs parallel
  // to it, so both arrays and the loop's 6 must change together.
  const int cells[][2] = {{0, 0}, {1, 0}, {1, 1}, {2, 1}, {3, 1}, {1, 2}};
  const Color tones[] = {rgb(0x06D6A0), rgb(0x06D6A0), rgb(0x118AB2), rgb(0x118AB2), rgb(0x118AB2), rgb(0xFFD166)};
  for (int i = 0; i < 6; ++i) {
    const Rect r{o.x + cells[i][0] * s + 3, o.y + cells[i][1] * s + 3, s - 6, s - 6};
    dc.fillRoundedRect(r, s * 0.18f, tones[i]);
    dc.fillRect({r.x + 6, r.y + r.h - 9, r.w - 12, 5}, Color{1, 1, 1, 0.3f});
  }
}

void emblemRoundBall(render::DrawContext& dc, const Rect& b) {
  const Vec2 c = b.center();
  const float r = std::min(b.w, b.h) * 0.34f;
  dc.strokeCircle(c, r, 8, rgb(0xFF5C7A));
  for (int i = 0; i < 10; ++i) {
    const float a = 36.0f * i;
    // The base sits just inside the rim and the tip at 0.68r, so the spikes point inwards.
    const std::array<Vec2, 3> t = {polar(c, r - 2, a - 9), polar(c, r - 2, a + 9), polar(c, r * 0.68f, a)};
    dc.fillPolygon(t, rgb(0xFF8FA3));
  }
  dc.fillCircle(c + Vec2{r * 0.1f, -r * 0.15f}, r * 0.22f, rgb(0xFFD166));
  dc.fillCircle(c + Vec2{r * 0.02f, -r * 0.07f}, r * 0.07f, Color{1, 1, 1, 0.7f});
}

void emblemMergeChain(render::DrawContext& dc, const Rect& b) {
  const float s = std::min(b.w, b.h) * 0.4f;
  const Vec2 o{b.x + (b.w - 2 * s) * 0.5f, b.y + (b.h - 2 * s) * 0.5f};
  const char* labels[] = {"2", "4", "8", "16"};
  const Color tones[] = {rgb(0xB388FF), rgb(0x7C4DFF), rgb(0xF06292), rgb(0xFFB74D)};
  for (int i = 0; i < 4; ++i) {
    // Because y grows upwards, `1 - i / 2` puts tiles 0 and 1 in the upper row, and the labels
    // read 2, 4 over 8, 16.
    const Rect r{o.x + (i % 2) * s + 4, o.y + (1 - i / 2) * s + 4, s - 8, s - 8};
    dc.fillRoundedRect(r, s * 0.2f, tones[i]);
    render::TextOptions opt;
    opt.horizontal = render::HAlign::Center;
    opt.vertical = render::VAlign::Middle;
    dc.drawText(labels[i], {s * 0.42f, true, Color::white()}, r, opt);
  }
}

void emblem720(render::DrawContext& dc, const Rect& b) {
  const Vec2 c = b.center();
  const float r = std::min(b.w, b.h) * 0.4f;
  // The arc sweeps 330 degrees, from 60 round to 390, which is 30 again. The arrowhead fills the
  // gap that is left: its base stands on the arc's start at 60 and its tip reaches 28.
  dc.fillRing(c, r * 0.78f, r, rgb(0x4CC9F0), 60, 390);
  const std::array<Vec2, 3> head = {polar(c, r * 1.12f, 60), polar(c, r * 0.66f, 60), polar(c, r * 0.9f, 28)};
  dc.fillPolygon(head, rgb(0x4CC9F0));
  render::TextOptions opt;
  opt.horizontal = render::HAlign::Center;
  opt.vertical = render::VAlign::Middle;
  dc.drawText("720", {r * 0.62f, true, Color::white()}, {c.x - r, c.y - r * 0.5f, 2 * r, r}, opt);
}

void emblemShootyClocks(render::DrawContext& dc, const Rect& b) {
  const Vec2 c = b.center();
  const float r = std::min(b.w, b.h) * 0.38f;
  dc.fillCircle(c, r, rgb(0xFFD166));
  dc.fillCircle(c, r * 0.84f, rgb(0xFFF4D6));
  // The larger dots, at 0, 90, 180 and 270 degrees, mark 3, 12, 9 and 6 o'clock. Dot sizes and the
  // hands' widths are fixed units and do not scale with r.
  for (int i = 0; i < 12; ++i) dc.fillCircle(polar(c, r * 0.7f, 30.0f * i), i % 3 == 0 ? 6.0f : 3.5f, rgb(0x6C4A00));
  dc.drawLine(c, polar(c, r * 0.5f, 120), 9, rgb(0x3A2A00), render::LineCap::Round);
  dc.drawLine(c, polar(c, r * 0.68f, 20), 6, rgb(0xE63946), render::LineCap::Round);
  dc.fillCircle(c, 8, rgb(0x3A2A00));
}

}  // namespace

// The coin and the game emblems bring their own colours and use neither `col` nor `accent`. The
// switch has no default, so a new kind draws nothing until it gets a case here.
void HubIcon::draw(render::DrawContext& dc, const Rect& rect) {
  const Color col = drawColor();
  const Vec2 c = rect.center();
  const float r = 0.5f * std::min(rect.w, rect.h);
  switch (kind) {
    case IconKind::Coin: coin(dc, c, r); break;
    case IconKind::Gear: gear(dc, c, r, col); break;
    case IconKind::Trophy: {
      dc.fillRoundedRect({c.x - r * 0.55f, c.y - r * 0.05f, r * 1.1f, r * 0.75f}, r * 0.3f, col);
      // The handles are half rings centred on the cup's side edges: 90 to 270 is the left half,
      // -90 to 90 the right.
      dc.fillRing(c + Vec2{-r * 0.55f, r * 0.35f}, r * 0.16f, r * 0.3f, col, 90, 270);
      dc.fillRing(c + Vec2{r * 0.55f, r * 0.35f}, r * 0.16f, r * 0.3f, col, -90, 90);
      dc.fillRect({c.x - r * 0.1f, c.y - r * 0.5f, r * 0.2f, r * 0.5f}, col);
      dc.fillRoundedRect({c.x - r * 0.42f, c.y - r * 0.8f, r * 0.84f, r * 0.28f}, 6, col);
      star(dc, c + Vec2{0, r * 0.32f}, r * 0.2f, accent);
      break;
    }
    case IconKind::Gift: {
      dc.fillRoundedRect({c.x - r * 0.75f, c.y - r * 0.8f, r * 1.5f, r * 1.0f}, 8, col);
      dc.fillRoundedRect({c.x - r * 0.85f, c.y + r * 0.15f, r * 1.7f, r * 0.35f}, 8, darker(col, 0.85f));
      // Drawn after box and lid, so that the ribbon runs unbroken over both.
      dc.fillRect({c.x - r * 0.12f, c.y - r * 0.8f, r * 0.24f, r * 1.3f}, accent);
      dc.fillCircle(c + Vec2{-r * 0.25f, r * 0.68f}, r * 0.2f, accent);
      dc.fillCircle(c + Vec2{r * 0.25f, r * 0.68f}, r * 0.2f, accent);
      break;
    }
    case IconKind::Calendar: {
      dc.fillRoundedRect({c.x - r * 0.8f, c.y - r * 0.8f, r * 1.6f, r * 1.45f}, r * 0.2f, col);
      dc.fillRoundedRect({c.x - r * 0.8f, c.y + r * 0.25f, r * 1.6f, r * 0.4f}, r * 0.2f, accent);
      dc.fillRect({c.x - r * 0.45f, c.y + r * 0.5f, r * 0.14f, r * 0.38f}, darker(col, 0.6f));
      dc.fillRect({c.x + r * 0.31f, c.y + r * 0.5f, r * 0.14f, r * 0.38f}, darker(col, 0.6f));
      // The three columns start at -0.55r, -0.13r and 0.29r and the last ends at 0.55r, so the day
      // cells are centred. The upper row ends at 0.02r, below the header band that starts at
      // 0.25r.
      for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 2; ++j)
          dc.fillRoundedRect({c.x - r * 0.55f + i * r * 0.42f, c.y - r * 0.6f + j * r * 0.38f, r * 0.26f, r * 0.24f}, 4,
                             darker(col, 0.7f));
      break;
    }
    case IconKind::Star: star(dc, c, r, col); break;
    case IconKind::StarOutline:
      star(dc, c, r, col);
      // The smaller star covers the middle, so the icon looks hollow only when `accent` matches
      // the background.
      star(dc, c, r * 0.7f, accent);
      break;
    case IconKind::Person:
      dc.fillCircle(c + Vec2{0, r * 0.35f}, r * 0.36f, col);
      dc.fillRoundedRect({c.x - r * 0.68f, c.y - r * 0.85f, r * 1.36f, r * 0.85f}, r * 0.42f, col);
      break;
    case IconKind::Lock: lock(dc, c, r, col); break;
    case IconKind::Info: {
      dc.fillCircle(c, r, col);
      dc.fillCircle(c + Vec2{0, r * 0.45f}, r * 0.13f, accent);
      dc.fillRoundedRect({c.x - r * 0.12f, c.y - r * 0.6f, r * 0.24f, r * 0.8f}, r * 0.1f, accent);
      break;
    }
    case IconKind::Home: {
      const std::array<Vec2, 3> roof = {c + Vec2{-r * 0.9f, r * 0.05f}, c + Vec2{r * 0.9f, r * 0.05f}, c + Vec2{0, r * 0.85f}};
      dc.fillPolygon(roof, col);
      dc.fillRect({c.x - r * 0.6f, c.y - r * 0.75f, r * 1.2f, r * 0.85f}, col);
      dc.fillRoundedRect({c.x - r * 0.18f, c.y - r * 0.75f, r * 0.36f, r * 0.5f}, 4, accent);
      break;
    }
    case IconKind::Play: {
      dc.fillCircle(c, r, col);
      // The corners run from -0.3r to 0.5r so that the triangle's centre of gravity, (-0.3 - 0.3 +
      // 0.5) / 3 = -0.03, falls almost on the circle's centre.
      const std::array<Vec2, 3> t = {c + Vec2{-r * 0.3f, r * 0.45f}, c + Vec2{-r * 0.3f, -r * 0.45f}, c + Vec2{r * 0.5f, 0}};
      dc.fillPolygon(t, accent);
      break;
    }
    case IconKind::WifiOff: {
      const Vec2 base = c + Vec2{0, -r * 0.6f};
      // The arcs span 0.45r to 0.62r, 0.87r to 1.04r and 1.29r to 1.46r; 45 to 135 degrees makes a
      // fan that opens upwards.
      for (int i = 0; i < 3; ++i) dc.fillRing(base, r * (0.45f + 0.42f * i), r * (0.62f + 0.42f * i), col, 45, 135);
      dc.fillCircle(base, r * 0.16f, col);
      dc.drawLine(c + Vec2{-r * 0.85f, r * 0.85f}, c + Vec2{r * 0.85f, -r * 0.85f}, r * 0.14f, accent, render::LineCap::Round);
      break;
    }
    case IconKind::Mail: {
      dc.fillRoundedRect({c.x - r * 0.85f, c.y - r * 0.6f, r * 1.7f, r * 1.2f}, 8, col);
      dc.drawPolyline(std::array<Vec2, 3>{c + Vec2{-r * 0.8f, r * 0.5f}, c + Vec2{0, -r * 0.1f}, c + Vec2{r * 0.8f, r * 0.5f}},
                      r * 0.12f, accent);
      break;
    }
    case IconKind::Link: {
      dc.strokeRoundedRect({c.x - r * 0.9f, c.y - r * 0.3f, r * 1.0f, r * 0.6f}, r * 0.3f, r * 0.14f, col);
      dc.strokeRoundedRect({c.x - r * 0.1f, c.y - r * 0.3f, r * 1.0f, r * 0.6f}, r * 0.3f, r * 0.14f, col);
      break;
    }
    case IconKind::Crown: {
      const std::array<Vec2, 7> p = {c + Vec2{-r * 0.8f, -r * 0.5f}, c + Vec2{-r * 0.85f, r * 0.45f}, c + Vec2{-r * 0.35f, 0},
                                     c + Vec2{0, r * 0.6f},          c + Vec2{r * 0.35f, 0},          c + Vec2{r * 0.85f, r * 0.45f},
                                     c + Vec2{r * 0.8f, -r * 0.5f}};
      dc.fillPolygon(p, col);
      dc.fillRect({c.x - r * 0.8f, c.y - r * 0.75f, r * 1.6f, r * 0.18f}, col);
      break;
    }
    case IconKind::Check:
      dc.fillCircle(c, r, col);
      dc.drawPolyline(std::array<Vec2, 3>{c + Vec2{-r * 0.45f, 0}, c + Vec2{-r * 0.1f, -r * 0.35f}, c + Vec2{r * 0.5f, r * 0.35f}},
                      r * 0.2f, accent, false, render::LineJoin::Round, render::LineCap::Round);
      break;
    case IconKind::Share:
      dc.fillCircle(c + Vec2{-r * 0.5f, 0}, r * 0.25f, col);
      dc.fillCircle(c + Vec2{r * 0.5f, r * 0.5f}, r * 0.25f, col);
      dc.fillCircle(c + Vec2{r * 0.5f, -r * 0.5f}, r * 0.25f, col);
      dc.drawLine(c + Vec2{-r * 0.5f, 0}, c + Vec2{r * 0.5f, r * 0.5f}, r * 0.1f, col);
      dc.drawLine(c + Vec2{-r * 0.5f, 0}, c + Vec2{r * 0.5f, -r * 0.5f}, r * 0.1f, col);
      break;
    case IconKind::Clock:
      dc.strokeCircle(c, r * 0.9f, r * 0.16f, col);
      dc.drawLine(c, c + Vec2{0, r * 0.5f}, r * 0.14f, col, render::LineCap::Round);
      dc.drawLine(c, c + Vec2{r * 0.35f, 0}, r * 0.14f, col, render::LineCap::Round);
      break;
    case IconKind::Heart:
      dc.fillCircle(c + Vec2{-r * 0.35f, r * 0.2f}, r * 0.42f, col);
      dc.fillCircle(c + Vec2{r * 0.35f, r * 0.2f}, r * 0.42f, col);
      // The triangle's upper corners at 0.76r nearly reach the circles' outer edges, 0.35r + 0.42r
      // = 0.77r, so the sides run on smoothly to the point.
      dc.fillPolygon(std::array<Vec2, 3>{c + Vec2{-r * 0.76f, r * 0.05f}, c + Vec2{r * 0.76f, r * 0.05f}, c + Vec2{0, -r * 0.8f}}, col);
      break;
    case IconKind::SignOut: {
      // An open door frame with an arrow leaving it to the right.
      dc.strokeRoundedRect({c.x - r * 0.85f, c.y - r * 0.8f, r * 0.95f, r * 1.6f}, r * 0.12f, r * 0.14f, col);
      dc.drawLine(c + Vec2{-r * 0.3f, 0}, c + Vec2{r * 0.75f, 0}, r * 0.16f, col, render::LineCap::Round);
      dc.drawPolyline(std::array<Vec2, 3>{c + Vec2{r * 0.42f, r * 0.33f}, c + Vec2{r * 0.8f, 0}, c + Vec2{r * 0.42f, -r * 0.33f}},
                      r * 0.16f, col, false, render::LineJoin::Round, render::LineCap::Round);
      break;
    }
    case IconKind::Trash: {
      // A bin with its lid and handle.
      dc.fillRoundedRect({c.x - r * 0.8f, c.y + r * 0.45f, r * 1.6f, r * 0.18f}, r * 0.08f, col);
      dc.fillRoundedRect({c.x - r * 0.22f, c.y + r * 0.6f, r * 0.44f, r * 0.2f}, r * 0.08f, col);
      const std::array<Vec2, 4> body = {c + Vec2{-r * 0.62f, r * 0.38f}, c + Vec2{r * 0.62f, r * 0.38f},
                                        c + Vec2{r * 0.5f, -r * 0.85f}, c + Vec2{-r * 0.5f, -r * 0.85f}};
      dc.fillPolygon(body, col);
      // The ribs move in from 0.26r at the top to 0.22r at the bottom, following the taper of the
      // bin.
      for (int i = -1; i <= 1; ++i)
        dc.drawLine(c + Vec2{i * r * 0.26f, r * 0.2f}, c + Vec2{i * r * 0.22f, -r * 0.65f}, r * 0.09f, accent,
                    render::LineCap::Round);
      break;
    }
    case IconKind::GameStack: emblemStack(dc, rect); break;
    case IconKind::GameSpinBreakout: emblemSpinBreakout(dc, rect); break;
    case IconKind::GameHexa: emblemHexa(dc, rect); break;
    case IconKind::GameBlockPuzzle: emblemBlockPuzzle(dc, rect); break;
    case IconKind::GameRoundBall: emblemRoundBall(dc, rect); break;
    case IconKind::GameMergeChain: emblemMergeChain(dc, rect); break;
    case IconKind::Game720: emblem720(dc, rect); break;
    case IconKind::GameShootyClocks: emblemShootyClocks(dc, rect); break;
  }
}

// The comparison is exact. A key that matches none of the names, an unknown one included, gets
// GameShootyClocks, so a new game needs its own line here to have its own emblem.
IconKind emblemFor(const std::string& key) {
  if (key == "stacktheblocks") return IconKind::GameStack;
  if (key == "spinbreakout") return IconKind::GameSpinBreakout;
  if (key == "hexa") return IconKind::GameHexa;
  if (key == "match3030") return IconKind::GameBlockPuzzle;
  if (key == "roundball") return IconKind::GameRoundBall;
  if (key == "mergechain") return IconKind::GameMergeChain;
  if (key == "720") return IconKind::Game720;
  return IconKind::GameShootyClocks;
}

// An unknown key takes the colour of the last catalog entry, so callers always get a colour; this
// relies on kGames not being empty.
Color gameColor(const std::string& key) {
  const auto game = catalog::gameByKey(key);
  return rgb(game ? game->colour : catalog::kGames.back().colour);
}

// The lower end of a card's gradient: the game's colour at 45% brightness, with the same fallback
// for unknown keys.
Color gameColorDark(const std::string& key) { return darker(gameColor(key), 0.45f); }

}  // namespace zv::app
