// The SDL window: resizable, portrait by default, accelerated where the machine offers it and
// the software renderer otherwise. Vsync stays off because the frame loop paces itself.
#pragma once

#include <memory>
#include <string>

#include "platform/render/internal/devices/sdl_device.h"

struct SDL_Window;

namespace zv::render {

struct WindowOptions {
  std::string title = "Zorvana";
  PixelSize size{540, 960};  // in window points
  bool resizable = true;
  bool forceSoftware = false;  // skip the accelerated renderers
};

class WindowDevice final : public SdlDevice {
 public:
  // Starts SDL's video subsystem for as long as the window lives. Null (and a log line) when
  // there is no display or no renderer.
  static std::unique_ptr<WindowDevice> create(const WindowOptions& options = {});
  ~WindowDevice() override;

  std::string_view driverName() const override { return "window"; }

  SDL_Window* sdlWindow() const { return window_; }
  std::uint32_t windowId() const;
  // The window in points (what mouse events report); outputSize() is in pixels, larger on HiDPI.
  PixelSize windowSize() const;
  // Pixels per point on each axis, to turn pointer positions into output pixels.
  Vec2 pixelsPerPoint() const;
  void setTitle(const std::string& title);

 private:
  WindowDevice(SDL_Window* window, SDL_Renderer* renderer);
  SDL_Window* window_;
};

}  // namespace zv::render
