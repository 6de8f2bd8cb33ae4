// Text placed in the world: numbers on tiles, labels over pieces. Its size is in world units (the
// em height), it turns and scales with its object, and it is rasterised at the size it shows on
// screen, so it stays sharp when the camera zooms.
#pragma once

#include <cstdint>
#include <string>

#include "platform/render/internal/scene/renderer.h"

namespace zv {

// Where the object's origin sits on the text's box.
enum class TextAnchor : std::uint8_t {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

class TextMesh : public Renderer, public Tintable {
 public:
  TextMesh() = default;
  TextMesh(const TextMesh& other);

  const std::string& text() const { return text_; }
  void setText(std::string text);
  float fontSize() const { return fontSize_; }  // world units
  void setFontSize(float size);
  bool bold() const { return bold_; }
  void setBold(bool bold);
  bool richText() const { return richText_; }
  void setRichText(bool rich);
  TextAnchor anchor = TextAnchor::MiddleCenter;
  render::HAlign alignment = render::HAlign::Center;  // of the lines within the box
  float lineSpacing = 1;

  Color color() const { return color_; }
  void setColor(const Color& color) { color_ = color; }
  Color tint() const override { return color_; }
  void setTint(const Color& color) override { color_ = color; }

  // The text's size in world units as last laid out (zero before its first draw).
  Vec2 measuredSize() const { return measured_; }

  Bounds localBounds() const override;
  void draw(RenderPass& pass) override;

 private:
  void invalidate() { measuredScale_ = -1; }
  Rect boxFor(Vec2 size) const;

  std::string text_;
  float fontSize_ = 1;
  bool bold_ = false;
  bool richText_ = false;
  Color color_ = Color::white();
  Vec2 measured_;
  float measuredScale_ = -1;  // screen scale the measure was taken at; -1: stale
};

}  // namespace zv
