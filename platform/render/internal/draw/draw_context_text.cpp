// DrawContext's texts: lines broken by text_layout, cut to the box with "…", drawn run by run
// from the device's text cache at the on-screen pixel size.
#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/render/internal/draw/draw_context.h"
#include "platform/render/internal/draw/font.h"
#include "platform/render/internal/devices/render_device.h"
#include "platform/render/internal/draw/rich_text.h"
#include "platform/render/internal/draw/text_cache.h"
#include "platform/render/internal/draw/utf8.h"

namespace zv::render {

namespace {

constexpr std::string_view kEllipsis = "\xE2\x80\xA6";  // …

// One line's runs in reading order. `width` is in logical units and has to be recomputed whenever
// the runs change, as ellipsize does.
struct Line {
  std::vector<TextRun> runs;
  float width = 0;
};

// What layOut hands to both measuring and drawing, so the two agree. lineHeight already includes
// the line spacing.
struct Laid {
  std::vector<Line> lines;
  float lineHeight = 0;
  bool truncated = false;
};

// Measures run by run, as drawText advances run by run, so nothing is accounted for across the
// border between two runs.
float widthOf(const Line& line, const MeasureText& measure) {
  float w = 0;
  for (const TextRun& r : line.runs) w += measure(r.text);
  return w;
}

// Cuts the line so that it and a trailing "…" fit in maxWidth; `force` adds the "…" even when the
// line fits (lines after it were dropped).
void ellipsize(Line& line, float maxWidth, const MeasureText& measure, bool force) {
  // The runs are joined so that the cut can be searched over the whole line, and split up again
  // below to keep their colours.
  std::string all;
  for (const TextRun& r : line.runs) all += r.text;
  if (!force && measure(all) <= maxWidth) return;
  // Byte offsets at which a cut doesn't split a UTF-8 sequence: a one-byte letter followed by a
  // two-byte one gives 0, 1, 3.
  std::vector<std::size_t> bounds{0};
  for (std::size_t pos = 0; pos < all.size();) {
    utf8::decode(all, pos);
    bounds.push_back(pos);
  }
  // The longest start (in whole letters) that fits with the ellipsis; binary search because each
  // measure asks the font.
  std::size_t lo = 0, hi = bounds.size() - 1;
  // When lines were dropped but this one has room for the ellipsis too, keep all of it and skip
  // the search.
  if (force && measure(all + std::string(kEllipsis)) <= maxWidth) lo = hi;
  while (lo < hi) {
    // Rounded up so that the range shrinks each time: with lo = 3 and hi = 4, rounding down would
    // pick 3 again and loop forever. If no letter fits, lo stays 0 and the ellipsis stands alone,
    // even in a box narrower than it.
    const std::size_t mid = (lo + hi + 1) / 2;
    if (measure(all.substr(0, bounds[mid]) + std::string(kEllipsis)) <= maxWidth) lo = mid;
    else hi = mid - 1;
  }
  std::size_t keep = bounds[lo];
  while (keep > 0 && all[keep - 1] == ' ') --keep;  // "word …" reads worse than "word…"
  std::vector<TextRun> runs;
  std::size_t at = 0;
  for (const TextRun& r : line.runs) {
    if (at >= keep) break;
    // Runs of 6 and 5 bytes with keep = 8 give 6 bytes of the first and 2 of the second.
    const std::size_t take = std::min(r.text.size(), keep - at);
    runs.push_back({r.text.substr(0, take), r.color});
    at += r.text.size();
  }
  // With nothing kept there is still need of a run to carry the ellipsis, in the line's first
  // colour.
  if (runs.empty()) runs.push_back({std::string(), line.runs.empty() ? Color::white() : line.runs.front().color});
  runs.back().text += kEllipsis;
  line.runs = std::move(runs);
  line.width = widthOf(line, measure);
}

// Breaks the text into lines in logical units. A boxW or boxH of 0 or less means no limit on that
// axis.
Laid layOut(const Font& font, float unitsPerPixel, std::string_view utf8, const FontStyle& style, float boxW,
            float boxH, const TextOptions& options) {
  const MeasureText measure = measureWith(font, unitsPerPixel);
  Laid laid;
  // The floor keeps the line height above zero for a spacing of 0 or less, as boxH is divided by
  // it below.
  laid.lineHeight = float(font.lineHeight()) * unitsPerPixel * std::max(options.lineSpacing, 0.01f);
  std::vector<TextRun> runs;
  if (options.richText) runs = parseRichText(utf8, style.color);
  else runs.push_back({std::string(utf8), style.color});

  TextLayoutOptions lo;
  lo.wrap = options.wrap && boxW > 0;
  lo.lineHeight = laid.lineHeight;
  // 1e9 stands for an unlimited size. Just the line widths and each run's line number are used
  // from the result; drawText works out the positions itself.
  const TextLayout tl = layoutText(runs, {0, 0, boxW > 0 ? boxW : 1e9f, 1e9f}, lo, measure);
  // At least one line, so an empty text still measures one line high.
  laid.lines.resize(std::max<std::size_t>(tl.lineWidths.size(), 1));
  for (std::size_t i = 0; i < tl.lineWidths.size(); ++i) laid.lines[i].width = tl.lineWidths[i];
  for (const PlacedRun& r : tl.runs)
    if (r.line >= 0 && std::size_t(r.line) < laid.lines.size()) laid.lines[std::size_t(r.line)].runs.push_back({r.text, r.color});

  if (!options.ellipsis) return laid;
  std::size_t maxLines = SIZE_MAX;
  // A box 100 high with lines of 40 holds 2. The small addition keeps a box of exactly 3 lines
  // from dropping to 2 through float rounding, and one line is kept however low the box is.
  if (boxH > 0) maxLines = std::max<std::size_t>(1, std::size_t(std::floor(boxH / laid.lineHeight + 1e-3f)));
  bool dropped = false;
  if (laid.lines.size() > maxLines) {
    laid.lines.resize(maxLines);
    dropped = true;
  }
  if (boxW > 0) {
    for (std::size_t i = 0; i < laid.lines.size(); ++i) {
      Line& line = laid.lines[i];
      const bool last = i + 1 == laid.lines.size();
      // The tolerance of 0.01 lets a text fit a box made to its own measured width. The last line
      // left gets its ellipsis even if it fits, to show that lines after it are gone.
      if (line.width > boxW + 0.01f || (dropped && last)) {
        ellipsize(line, boxW, measure, dropped && last);
        laid.truncated = true;
      }
    }
  } else if (dropped) {
    laid.truncated = true;
  }
  laid.truncated = laid.truncated || dropped;
  return laid;
}

TextMetrics metricsOf(const Laid& laid) {
  TextMetrics m;
  for (const Line& l : laid.lines) m.size.x = std::max(m.size.x, l.width);
  m.lineCount = int(laid.lines.size());
  m.size.y = float(laid.lines.size()) * laid.lineHeight;
  m.truncated = laid.truncated;
  return m;
}

// Average scale of the map, from its area factor: scaling by 2 and 8 gives 4. Rotation doesn't
// change it.
float transformScale(const Affine2D& t) { return std::sqrt(std::fabs(t.a * t.d - t.b * t.c)); }

Font* openFont(FontCache& fonts, const FontStyle& style, float pixelsPerUnit) {
  if (style.size <= 0 || pixelsPerUnit <= 0) return nullptr;
  // Size 40 at 0.5 pixels per unit opens a 20 pixel font; tiny texts stop at 1 pixel.
  const int px = std::max(1, int(std::lround(style.size * pixelsPerUnit)));
  return fonts.get(style.bold ? FontFace::Bold : FontFace::Regular, px);
}

// Logical units per texel of a font opened for `style`: exactly one device pixel per texel. The
// font's pixel size is rounded (and a best-fit size is any fraction), so scaling its picture to
// the nominal size would resample every glyph by a few percent and leave strokes uneven.
float unitsPerTexel(const FontStyle& style, const Font& font, float pixelsPerUnit) {
  return pixelsPerUnit > 0 ? 1.0f / pixelsPerUnit : style.size / float(font.pixelSize());
}

}  // namespace

Font* DrawContext::fontFor(const FontStyle& style) {
  if (!resources_.fonts) return nullptr;
  // The transform's scale is part of the pixel size, so enlarged text is rasterised larger instead
  // of being stretched. Callers must pass the same product to unitsPerTexel, or glyphs no longer
  // match device pixels.
  return openFont(*resources_.fonts, style, pixelsPerUnit() * transformScale(transforms_.back()));
}

float DrawContext::lineHeight(const FontStyle& style) {
  Font* font = fontFor(style);
  if (!font) return 0;
  const float u = unitsPerTexel(style, *font, pixelsPerUnit() * transformScale(transforms_.back()));
  return float(font->lineHeight()) * u;
}

TextMetrics DrawContext::measureText(std::string_view utf8, const FontStyle& style, float maxWidth,
                                     const TextOptions& options) {
  Font* font = fontFor(style);
  if (!font) return {};
  const float u = unitsPerTexel(style, *font, pixelsPerUnit() * transformScale(transforms_.back()));
  // A height of 0 means no line is dropped for lack of height; maxWidth alone can cut.
  return metricsOf(layOut(*font, u, utf8, style, maxWidth, 0, options));
}

TextMetrics DrawContext::drawText(std::string_view utf8, const FontStyle& style, const Rect& box,
                                  const TextOptions& options) {
  Font* font = fontFor(style);
  if (!font || !resources_.texts || utf8.empty()) return {};
  // One texel lands on one device pixel.
  const float u = unitsPerTexel(style, *font, pixelsPerUnit() * transformScale(transforms_.back()));
  TextCache& cache = *resources_.texts;
  // Read here just to skip invisible draws. endGeometry multiplies it into the vertices, so
  // drawRun passes colours on unchanged.
  const float alpha = opacity();

  // Draws one run hanging down from `top` and returns its width, by which the caller moves on; a
  // run without a texture takes no space.
  auto drawRun = [&](std::string_view text, const Color& color, float x, float top) -> float {
    const TextTexture* tex = cache.get(*font, text);
    if (!tex) return 0;
    const float w = float(tex->size.width) * u, h = float(tex->size.height) * u;
    const TextureHandle handle = tex->texture;
    TriangleBatch& b = beginGeometry(handle, BlendMode::Alpha);
    addImageQuad(b, {x, top - h, w, h}, {0, 0, 1, 1}, color);
    endGeometry();
    return w;
  };

  const bool plain = !options.richText && !options.wrap && utf8.find('\n') == std::string_view::npos;
  if (plain) {
    // The common case (labels, numbers): one run whose size the cache already knows.
    const TextTexture* tex = cache.get(*font, utf8);
    // A text too wide for the box falls through to layOut to be cut, unless the ellipsis is off,
    // in which case it may stick out.
    if (tex && (box.w <= 0 || float(tex->size.width) * u <= box.w + 0.01f || !options.ellipsis)) {
      const float w = float(tex->size.width) * u;
      const float lh = float(font->lineHeight()) * u * std::max(options.lineSpacing, 0.01f);
      float x = box.x;
      // A text of 120 in a box of 200 moves right by 40. One wider than the box gets a negative
      // shift and sticks out equally on both sides.
      if (options.horizontal == HAlign::Center) x += (box.w - w) * 0.5f;
      else if (options.horizontal == HAlign::Right) x += box.w - w;
      float top = box.y + box.h;
      // `top` is the line's upper edge, so it moves down by half the spare height: a box of 100
      // and a line of 40 give 30.
      if (options.vertical == VAlign::Middle) top -= (box.h - lh) * 0.5f;
      else if (options.vertical == VAlign::Bottom) top -= box.h - lh;
      if (alpha > 0) drawRun(utf8, style.color, x, top);
      TextMetrics m;
      m.size = {w, lh};
      m.lineCount = 1;
      return m;
    }
  }

  const Laid laid = layOut(*font, u, utf8, style, box.w, box.h, options);
  const TextMetrics metrics = metricsOf(laid);
  // Invisible text still reports its size, so a caller's layout doesn't depend on opacity.
  if (alpha <= 0) return metrics;
  float top = box.y + box.h;
  // The whole block is placed here, and the loop below then steps down one line height at a time.
  if (options.vertical == VAlign::Middle) top -= (box.h - metrics.size.y) * 0.5f;
  else if (options.vertical == VAlign::Bottom) top -= box.h - metrics.size.y;
  for (const Line& line : laid.lines) {
    float x = box.x;
    if (options.horizontal == HAlign::Center) x += (box.w - line.width) * 0.5f;
    else if (options.horizontal == HAlign::Right) x += box.w - line.width;
    for (const TextRun& r : line.runs) x += drawRun(r.text, r.color, x, top);
    top -= laid.lineHeight;
  }
  return metrics;
}

TextMetrics measureTextWith(FontCache& fonts, std::string_view utf8, const FontStyle& style, float maxWidth,
                            const TextOptions& options, float pixelsPerUnit) {
  Font* font = openFont(fonts, style, pixelsPerUnit);
  if (!font) return {};
  // No transform is involved, so pixelsPerUnit alone sets the font size, and the result matches
  // DrawContext::measureText for a context of that scale with an unscaled transform.
  return metricsOf(layOut(*font, unitsPerTexel(style, *font, pixelsPerUnit), utf8, style, maxWidth, 0, options));
}

}  // namespace zv::render
