// A UTF-8 text in the element's rect, drawn in DejaVu Sans (Turkish letters included): size, bold,
// colour, nine-way alignment, wrapping, "…" where it does not fit, and optionally shrinking to fit
// down to a minimum size. Rich-text colour tags such as <color=#C3C23C>150</color> are drawn
// coloured, and text() gives the string back exactly as it was set, tags and all.
// Not a raycast target unless told: labels don't steal taps from what they sit on.
#pragma once

#include <string>
#include <string_view>

#include "platform/ui/internal/align.h"
#include "platform/ui/internal/theme.h"
#include "platform/ui/internal/visual.h"

namespace zv::ui {

class Text : public Graphic {
 public:
  Text() { raycastTarget = false; }

  const std::string& text() const { return text_; }
  void setText(std::string_view text) { text_ = std::string(text); }

  float fontSize = theme::kBodySize;
  bool bold = false;
  Align alignment = Align::Center;
  bool wrap = false;
  bool ellipsis = true;
  bool richText = true;
  float lineSpacing = 1;
  // Shrinks the size (never below minFontSize) until the whole text fits the rect.
  bool bestFit = false;
  float minFontSize = theme::kMinTextSize;

  // The text without its rich-text tags: what a reader sees.
  std::string visibleText() const;

  void draw(render::DrawContext& dc, const Rect& rect) override;

 private:
  float fittedSize(render::DrawContext& dc, const Rect& rect);

  std::string text_;
  // The last best-fit result, so an unchanged text is not measured again every frame.
  std::string fitText_;
  Vec2 fitBox_{-1, -1};
  float fitFrom_ = 0, fitResult_ = 0;
};

// Removes <color=…>, </color>, <b> and </b> tags; anything else that looks like a tag stays.
std::string stripRichText(std::string_view text);

}  // namespace zv::ui
