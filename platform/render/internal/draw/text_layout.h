// Lines of (rich) text broken to a width and aligned in a box: what a text element or a world
// text draws, run by run. Measuring is passed in, so layouts can be checked without a font.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/internal/draw/font.h"
#include "platform/render/internal/draw/rich_text.h"

namespace zv::render {

enum class HAlign : std::uint8_t { Left, Center, Right };
enum class VAlign : std::uint8_t { Top, Middle, Bottom };

// Width of a piece of text in layout units.
using MeasureText = std::function<float(std::string_view)>;
// A font's measure in pixels times `unitsPerPixel` (1 / the canvas scale when the font was opened
// at the on-screen pixel size).
MeasureText measureWith(const Font& font, float unitsPerPixel = 1.0f);

struct TextLayoutOptions {
  bool wrap = true;          // break lines at spaces (and inside words longer than the box)
  HAlign horizontal = HAlign::Left;
  VAlign vertical = VAlign::Top;
  float lineHeight = 0;      // baseline to baseline, in layout units
};

struct PlacedRun {
  std::string text;
  Color color;
  Vec2 position;  // top-left of the run's box, y down
  float width = 0;
  int line = 0;
};

struct TextLayout {
  std::vector<PlacedRun> runs;
  std::vector<float> lineWidths;
  Vec2 size;  // widest line by the lines' total height
};

// Lays the runs out in `box` (x, y = top-left). Explicit "\n" always breaks; with wrap, spaces at
// a break are dropped. A text taller than the box overflows it from the aligned edge.
TextLayout layoutText(std::span<const TextRun> runs, const Rect& box, const TextLayoutOptions& options,
                      const MeasureText& measure);
TextLayout layoutText(std::string_view plain, const Color& color, const Rect& box, const TextLayoutOptions& options,
                      const MeasureText& measure);

// `text` itself when it fits in maxWidth, else its longest start that fits with "…" appended
// (cut between letters, never inside one).
std::string fitWithEllipsis(std::string_view text, float maxWidth, const MeasureText& measure);

}  // namespace zv::render
