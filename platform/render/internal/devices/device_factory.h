// Picks a driver by name, for the app's options and for tests that run under any of them.
#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "platform/render/internal/devices/render_device.h"
#include "platform/render/internal/devices/window_device.h"

namespace zv::render {

enum class RenderDriver : std::uint8_t { Window, Software, Null };

// "window", "software", "null"; nothing for anything else.
std::optional<RenderDriver> parseRenderDriver(std::string_view name);

struct DeviceOptions {
  RenderDriver driver = RenderDriver::Window;
  WindowOptions window;              // for Window
  PixelSize offscreenSize{540, 960};  // for Software and Null
};

// Null when the driver cannot start (no display for a window, ...); the reason is in the log.
std::unique_ptr<RenderDevice> createRenderDevice(const DeviceOptions& options);

}  // namespace zv::render
