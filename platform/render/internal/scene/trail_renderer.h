// A trail behind a moving object: the path of its last `time` seconds, widest and most opaque at
// the object, thinning and fading towards the tail. Points are added when the object has moved
// at least minVertexDistance since the last one, so a resting object leaves no trail.
#pragma once

#include <deque>
#include <vector>

#include "platform/render/internal/draw/polygon.h"
#include "platform/render/internal/scene/renderer.h"

namespace zv {

class TrailRenderer : public Renderer, public Tintable {
 public:
  TrailRenderer() = default;
  TrailRenderer(const TrailRenderer& other);

  float time = 0.5f;  // seconds a point lives
  float startWidth = 0.2f;
  float endWidth = 0;
  Color startColor = Color::white();
  Color endColor = Color::white().withAlpha(0);
  float minVertexDistance = 0.1f;
  bool emitting = true;
  render::LineCap cap = render::LineCap::Round;

  // Forgets the path (after a jump, so the trail doesn't streak across the screen).
  void clear();
  int positionCount() const { return int(points_.size()); }
  Vec3 getPosition(int index) const;  // 0 = the oldest
  // Seconds between the oldest kept point and now.
  float length() const;

  void setColor(const Color& color);
  Color tint() const override { return startColor; }
  void setTint(const Color& color) override { setColor(color); }

  Bounds localBounds() const override;
  Bounds worldBounds() const override;
  void draw(RenderPass& pass) override;
  void lateUpdate() override;

 protected:
  void onRendererEnable() override { clear(); }

 private:
  struct Point {
    Vec3 position;
    double time;
  };
  double now() const;
  void dropOld(double now);

  std::deque<Point> points_;
  std::vector<Vec3> world_;
  std::vector<float> widths_;
  std::vector<Color> colors_;
  std::vector<Vec2> screen_;
  std::vector<float> screenWidths_;
};

}  // namespace zv
