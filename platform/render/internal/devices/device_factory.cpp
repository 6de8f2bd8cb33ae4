/*
 * Turns a driver name into an enum value and an options struct into a running device. The two
 * steps are separate, so options can also be filled in without a name.
 */
#include "platform/render/internal/devices/device_factory.h"

#include "platform/render/internal/devices/null_device.h"
#include "platform/render/internal/devices/software_device.h"

namespace zv::render {

// The match is exact and case-sensitive: "Window" gives nothing.
std::optional<RenderDriver> parseRenderDriver(std::string_view name) {
  if (name == "window") return RenderDriver::Window;
  if (name == "software") return RenderDriver::Software;
  if (name == "null") return RenderDriver::Null;
  return std::nullopt;
}

std::unique_ptr<RenderDevice> createRenderDevice(const DeviceOptions& options) {
  switch (options.driver) {
    case RenderDriver::Window: return WindowDevice::create(options.window);
    case RenderDriver::Software: return SoftwareDevice::create(options.offscreenSize);
    case RenderDriver::Null: return std::make_unique<NullDevice>(options.offscreenSize);
  }
  // Reached just for a value outside the enum.
  return nullptr;
}

}  // namespace zv::render
