// The SDL software renderer drawing onto an off-screen surface: needs no display, so tests,
// automation screenshots and headless captures use it.
#pragma once

#include <memory>

#include "platform/render/internal/devices/sdl_device.h"

struct SDL_Surface;

namespace zv::render {

class SoftwareDevice final : public SdlDevice {
 public:
  // Null (and a log line) when SDL cannot make the surface or the renderer.
  static std::unique_ptr<SoftwareDevice> create(PixelSize size = {540, 960});
  ~SoftwareDevice() override;

  std::string_view driverName() const override { return "software"; }
  PixelSize outputSize() const override { return size_; }

 private:
  SoftwareDevice(SDL_Surface* surface, SDL_Renderer* renderer, PixelSize size);
  SDL_Surface* surface_;
  PixelSize size_;
};

}  // namespace zv::render
