#include "platform/render/internal/scene/text_mesh.h"

#include <cmath>

#include "platform/engine/internal/transform.h"

namespace zv {

TextMesh::TextMesh(const TextMesh& o)
    : Renderer(o),
      Tintable(o),
      anchor(o.anchor),
      alignment(o.alignment),
      lineSpacing(o.lineSpacing),
      text_(o.text_),
      fontSize_(o.fontSize_),
      bold_(o.bold_),
      richText_(o.richText_),
      color_(o.color_) {}

void TextMesh::setText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  invalidate();
}

void TextMesh::setFontSize(float size) {
  if (size == fontSize_) return;
  fontSize_ = size;
  invalidate();
}

void TextMesh::setBold(bool bold) {
  if (bold == bold_) return;
  bold_ = bold;
  invalidate();
}

void TextMesh::setRichText(bool rich) {
  if (rich == richText_) return;
  richText_ = rich;
  invalidate();
}

Rect TextMesh::boxFor(Vec2 size) const {
  const int a = int(anchor);
  const int column = a % 3, row = a / 3;  // row 0 = upper
  const float x = column == 0 ? 0 : column == 1 ? -size.x * 0.5f : -size.x;
  const float y = row == 0 ? -size.y : row == 1 ? -size.y * 0.5f : 0;
  return {x, y, size.x, size.y};
}

Bounds TextMesh::localBounds() const {
  // Before the first layout the text's size is guessed from its length, so culling is not fooled.
  Vec2 size = measured_;
  if (size == Vec2{}) size = {fontSize_ * 0.6f * float(text_.size()), fontSize_ * 1.2f};
  const Rect r = boxFor(size);
  return {{r.x, r.y, 0}, {r.x + r.w, r.y + r.h, 0}};
}

void TextMesh::draw(RenderPass& pass) {
  if (text_.empty() || color_.a <= 0 || fontSize_ <= 0) return;
  const Mat4& m = transform().localToWorld();
  render::Affine2D toScreen;
  if (pass.orthographic) {
    toScreen = pass.planeToScreen(m);
  } else {
    // The text is small against its distance: the map at its origin stands for the whole of it.
    Vec2 o, ox, oy;
    const float step = fontSize_;
    if (!pass.project(m.transformPoint({0, 0, 0}), o) || !pass.project(m.transformPoint({step, 0, 0}), ox) ||
        !pass.project(m.transformPoint({0, step, 0}), oy))
      return;
    toScreen = {(ox.x - o.x) / step, (ox.y - o.y) / step, (oy.x - o.x) / step, (oy.y - o.y) / step, o.x, o.y};
  }
  const float scale = std::sqrt(std::fabs(toScreen.a * toScreen.d - toScreen.b * toScreen.c));
  if (scale <= 0) return;

  render::TransformScope placed(pass.dc, toScreen);
  render::FontStyle style;
  style.size = fontSize_;
  style.bold = bold_;
  style.color = color_;
  render::TextOptions options;
  options.horizontal = alignment;
  options.vertical = render::VAlign::Top;
  options.richText = richText_;
  options.ellipsis = false;
  options.lineSpacing = lineSpacing;
  // Measured again only when the text changes or the zoom moves the font to another pixel size.
  if (measuredScale_ <= 0 || std::fabs(scale - measuredScale_) > measuredScale_ * 0.02f) {
    measured_ = pass.dc.measureText(text_, style, 0, options).size;
    measuredScale_ = scale;
  }
  pass.dc.drawText(text_, style, boxFor(measured_), options);
}

}  // namespace zv
