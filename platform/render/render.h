// Rendering: what a scene shows and how it is drawn.
//
// Scene components (internal/scene/), what app and game code builds scenes from:
//   Camera          orthographic or perspective; world / viewport / screen conversion (camera.h)
//   SpriteRenderer, LineRenderer, TrailRenderer, ParticleSystem, MeshRenderer (textured box
//                   meshes), TextMesh: the drawn components, all sorted and culled as Renderers
//   RenderTarget    an off-screen picture a camera renders into, read back to an Image
//   RenderSystem    the world system that draws a frame; screenshots; fades and blur
//                   (render_system.h, screen_effects.h)
// The drawing layer (internal/draw/), for components that draw for themselves (the UI):
//   DrawContext     the one 2D drawing API in logical screen units (draw_context.h)
//   Image, Texture, Material  pictures in memory, PNG files, textures and materials with named
//                   colour properties (image.h, material.h)
// The device drivers (internal/devices/: SDL2 window, SDL2 software renderer, null) are chosen by
// the host and are not part of this face.
#pragma once

#include "platform/render/internal/draw/draw_context.h"
#include "platform/render/internal/draw/image.h"
#include "platform/render/internal/draw/material.h"
#include "platform/render/internal/draw/types.h"
#include "platform/render/internal/scene/camera.h"
#include "platform/render/internal/scene/line_renderer.h"
#include "platform/render/internal/scene/mesh.h"
#include "platform/render/internal/scene/mesh_renderer.h"
#include "platform/render/internal/scene/particle_system.h"
#include "platform/render/internal/scene/render_system.h"
#include "platform/render/internal/scene/render_target.h"
#include "platform/render/internal/scene/renderer.h"
#include "platform/render/internal/scene/screen_effects.h"
#include "platform/render/internal/scene/sprite_renderer.h"
#include "platform/render/internal/scene/text_mesh.h"
#include "platform/render/internal/scene/trail_renderer.h"
