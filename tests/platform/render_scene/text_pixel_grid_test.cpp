// One texel of a rasterised run lands on one device pixel, whatever the text's size. Otherwise
// every glyph is resampled by a few percent and small text shows strokes of uneven weight.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/internal/draw/draw_context.h"
#include "platform/render/internal/draw/font.h"
#include "platform/render/internal/devices/software_device.h"
#include "platform/render/internal/draw/text_cache.h"

namespace zv::render {
namespace {

class TextPixelGridTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The default window: half a device pixel per logical unit.
    device = SoftwareDevice::create({540, 960});
    ASSERT_NE(device, nullptr);
    texts = std::make_unique<TextCache>(*device);
  }
  void draw(float size) {
    device->beginFrame(Color::black());
    DrawContext dc(*device, {&fonts, texts.get(), nullptr});
    FontStyle style;
    style.size = size;
    last = dc.drawText("Hamburgefonstiv", style, {100, 1000, 1000, 60}, {});
    dc.flush();
  }

  std::unique_ptr<SoftwareDevice> device;
  FontCache fonts;
  std::unique_ptr<TextCache> texts;
  TextMetrics last;
};

TEST_F(TextPixelGridTest, ARunIsDrawnAtOneTexelPerDevicePixel) {
  // 37 units are 18.5 pixels; the font opens at 19. Whatever the size, the run is a whole number
  // of device pixels wide: its picture is not stretched to the nominal size.
  for (float size : {26.0f, 37.0f, 40.0f, 41.3f}) {
    draw(size);
    const float pixels = last.size.x * 0.5f;
    EXPECT_NEAR(pixels, std::round(pixels), 1e-3f) << "size " << size;
  }
}

}  // namespace
}  // namespace zv::render
