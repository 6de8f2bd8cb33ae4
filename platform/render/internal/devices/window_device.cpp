/*
 * Opens a window, puts an SDL renderer on it and gives both to a device that releases them in
 * reverse order. Creation tries an accelerated renderer first unless software is forced, and each
 * failure undoes the steps before it. The size queries relate window points to output pixels.
 */
#include "platform/render/internal/devices/window_device.h"

#include <SDL2/SDL.h>

#include "platform/engine/internal/log.h"

namespace zv::render {

std::unique_ptr<WindowDevice> WindowDevice::create(const WindowOptions& options) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    log::error(std::string("window: no video: ") + SDL_GetError());
    return nullptr;
  }
  std::uint32_t flags = SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        options.size.width, options.size.height, flags);
  if (window == nullptr) {
    log::error(std::string("window: ") + SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  // SDL reads this hint while creating a renderer, so it must be set first; "0" keeps present from
  // waiting for the display's refresh.
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  SDL_Renderer* renderer = nullptr;
  if (!options.forceSoftware) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
  if (renderer == nullptr) {
    if (!options.forceSoftware) log::warn(std::string("window: no accelerated renderer (") + SDL_GetError() + "), using software");
    // Reached when software is forced or acceleration failed; only a failure here gives up.
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  }
  if (renderer == nullptr) {
    log::error(std::string("window: no renderer: ") + SDL_GetError());
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  auto device = std::unique_ptr<WindowDevice>(new WindowDevice(window, renderer));
  log::info("window: " + std::to_string(options.size.width) + "x" + std::to_string(options.size.height) + " with the " +
            std::string(device->rendererName()) + " renderer");
  return device;
}

WindowDevice::WindowDevice(SDL_Window* window, SDL_Renderer* renderer) : SdlDevice(renderer), window_(window) {}

WindowDevice::~WindowDevice() {
  // The renderer goes before its window, and the video subsystem last, balancing the one
  // successful init in create.
  releaseRenderer();
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::uint32_t WindowDevice::windowId() const { return SDL_GetWindowID(window_); }

PixelSize WindowDevice::windowSize() const {
  PixelSize size;
  SDL_GetWindowSize(window_, &size.width, &size.height);
  return size;
}

// A 540x960 window with a 1080x1920 output gives {2, 2}. An empty size on either side gives {1,
// 1}, which avoids dividing by zero or returning a zero scale.
Vec2 WindowDevice::pixelsPerPoint() const {
  const PixelSize points = windowSize(), pixels = outputSize();
  if (points.empty() || pixels.empty()) return {1, 1};
  return {float(pixels.width) / float(points.width), float(pixels.height) / float(points.height)};
}

void WindowDevice::setTitle(const std::string& title) { SDL_SetWindowTitle(window_, title.c_str()); }

}  // namespace zv::render
