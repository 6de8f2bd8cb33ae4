/*
 * Draws a string in a rect, at the set size or at one shrunk to fit. Each draw gets its size from
 * fittedSize, which measures with the same layoutFor options that drawText receives, so measuring
 * and drawing break lines alike. The last fit is kept and reused while text, box and starting size
 * stay the same.
 */
#include "platform/ui/internal/text.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/render/internal/draw/draw_context.h"

namespace zv::ui {

namespace {

render::TextOptions layoutFor(const Text& t) {
  render::TextOptions l;
  // Reads the alignment as a three by three grid, row by row: 5 gives column 5 % 3 = 2 and row 5 /
  // 3 = 1. Reordering Align's values would break this.
  const int i = static_cast<int>(t.alignment);
  l.horizontal = static_cast<render::HAlign>(i % 3);
  l.vertical = static_cast<render::VAlign>(i / 3);
  l.wrap = t.wrap;
  l.richText = t.richText;
  l.ellipsis = t.ellipsis;
  l.lineSpacing = t.lineSpacing;
  return l;
}

bool startsWithTag(std::string_view s, std::size_t at, std::string_view tag) {
  // Needs at <= s.size(), or the unsigned subtraction wraps. The unsigned char casts keep
  // std::tolower defined for UTF-8 bytes that are negative as char.
  return s.size() - at >= tag.size() && std::equal(tag.begin(), tag.end(), s.begin() + long(at),
                                                   [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b)); });
}

}  // namespace

std::string stripRichText(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    if (s[i] == '<') {
      const std::size_t close = s.find('>', i);
      // A '<' that is never closed or starts no known tag is copied as text, so "1 < 2" stays
      // whole.
      if (close != std::string_view::npos &&
          (startsWithTag(s, i, "<color=") || startsWithTag(s, i, "</color>") || startsWithTag(s, i, "<b>") ||
           startsWithTag(s, i, "</b>"))) {
        i = close + 1;
        continue;
      }
    }
    out += s[i++];
  }
  return out;
}

std::string Text::visibleText() const { return richText ? stripRichText(text_) : text_; }

float Text::fittedSize(render::DrawContext& dc, const Rect& rect) {
  if (!bestFit || text_.empty()) return fontSize;
  if (fitText_ == text_ && fitBox_ == Vec2{rect.w, rect.h} && fitFrom_ == fontSize) return fitResult_;
  render::TextOptions layout = layoutFor(*this);
  auto fits = [&](float size) {
    const render::TextMetrics m = dc.measureText(text_, {size, bold, color}, rect.w, layout);
    return !m.truncated && m.size.x <= rect.w + 0.5f && m.size.y <= rect.h + 0.5f;
  };
  // Whole sizes from the largest down: few steps, and a size that fits is never skipped.
  float size = fontSize;
  // A fontSize already below minFontSize is kept, not raised. Each step takes off 6 % rounded
  // down, at least 1: from 40 it goes 38, 36, 34, 32, 31. The floor itself is returned untested,
  // even if the text is still too big there.
  const float floor = std::min(minFontSize, fontSize);
  while (size > floor && !fits(size)) size = std::max(floor, size - std::max(1.0f, std::floor(size * 0.06f)));
  fitText_ = text_;
  fitBox_ = {rect.w, rect.h};
  fitFrom_ = fontSize;
  fitResult_ = size;
  return size;
}

void Text::draw(render::DrawContext& dc, const Rect& rect) {
  if (text_.empty() || color.a <= 0) return;
  const render::FontStyle style{fittedSize(dc, rect), bold, drawColor()};
  dc.drawText(text_, style, rect, layoutFor(*this));
}

}  // namespace zv::ui
