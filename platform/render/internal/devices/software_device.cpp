/*
 * Makes an off-screen surface and a software renderer that draws onto it, then hands both to a
 * device that owns them until its destructor runs.
 */
#include "platform/render/internal/devices/software_device.h"

#include <SDL2/SDL.h>

#include "platform/engine/internal/log.h"

namespace zv::render {

std::unique_ptr<SoftwareDevice> SoftwareDevice::create(PixelSize size) {
  if (size.empty()) {
    log::error("software renderer: empty size");
    return nullptr;
  }
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (surface == nullptr) {
    log::error(std::string("software renderer: no surface: ") + SDL_GetError());
    return nullptr;
  }
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  if (renderer == nullptr) {
    log::error(std::string("software renderer: ") + SDL_GetError());
    SDL_FreeSurface(surface);
    return nullptr;
  }
  return std::unique_ptr<SoftwareDevice>(new SoftwareDevice(surface, renderer, size));
}

SoftwareDevice::SoftwareDevice(SDL_Surface* surface, SDL_Renderer* renderer, PixelSize size)
    : SdlDevice(renderer), surface_(surface), size_(size) {}

SoftwareDevice::~SoftwareDevice() {
  // The base destructor runs after this body, too late for a renderer whose surface is already
  // freed. Its own call then finds a null renderer and returns.
  releaseRenderer();
  SDL_FreeSurface(surface_);
}

}  // namespace zv::render
