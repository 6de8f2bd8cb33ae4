// A small world drawn by the software driver: an orthographic camera at z = -10 looking at the
// z = 0 plane, frames of 108 x 192 pixels (a tenth of the canvas), and helpers to find the pixel
// under a world point.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "platform/engine/internal/game_object.h"
#include "platform/engine/internal/world.h"
#include "platform/render/internal/scene/camera.h"
#include "platform/render/internal/scene/render_system.h"
#include "platform/render/internal/devices/software_device.h"

namespace zv::testing {

inline constexpr int kFrameWidth = 108;
inline constexpr int kFrameHeight = 192;

class SceneFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    auto device = render::SoftwareDevice::create({kFrameWidth, kFrameHeight});
    ASSERT_NE(device, nullptr);
    system = &world.addSystem<RenderSystem>(std::move(device));
    cameraObject = world.createObject("Main Camera");
    cameraObject->setTag("MainCamera");
    cameraObject->transform().setPosition({0, 0, -10});
    camera = cameraObject->addComponent<Camera>();
    camera->backgroundColor = Color::black();
  }

  // Runs one frame and reads back what the window would show.
  render::Image frame() {
    world.step(1.0f / 60);
    return system->device().readPixels();
  }

  // The pixel that shows a world point (through the main camera).
  static render::Rgba8 at(const render::Image& image, const Camera& cam, Vec3 world) {
    const Vec3 s = cam.worldToScreenPoint(world);
    const float scale = float(image.width) / kScreenWidth;
    const int x = std::clamp(int(s.x * scale), 0, image.width - 1);
    const int y = std::clamp(int((kScreenHeight - s.y) * scale), 0, image.height - 1);
    return image.pixel(x, y);
  }

  World world;
  RenderSystem* system = nullptr;
  GameObject* cameraObject = nullptr;
  Camera* camera = nullptr;
};

// Channels within a tolerance (the software renderer rounds blends).
inline bool near(render::Rgba8 a, render::Rgba8 b, int tolerance = 8) {
  auto d = [](int x, int y) { return std::abs(x - y); };
  return d(a.r, b.r) <= tolerance && d(a.g, b.g) <= tolerance && d(a.b, b.b) <= tolerance;
}

// Pixels in `area` brighter than mid grey on any channel: ink on a black frame.
inline int countBright(const render::Image& image, render::PixelRect area) {
  int n = 0;
  for (int y = std::max(0, area.y); y < std::min(image.height, area.y + area.h); ++y)
    for (int x = std::max(0, area.x); x < std::min(image.width, area.x + area.w); ++x) {
      const render::Rgba8 p = image.pixel(x, y);
      if (std::max({p.r, p.g, p.b}) > 128) ++n;
    }
  return n;
}

}  // namespace zv::testing
