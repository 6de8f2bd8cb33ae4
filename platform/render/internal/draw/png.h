// PNG encoding for frame captures, render-target snapshots and shared pictures. There is one
// encoder, beside the crash-safe file writers in the system layer; the render layer names it here
// so that its callers keep writing `render::writePng` / `render::encodePng`.
#pragma once

#include "platform/system/internal/png_write.h"

namespace zv::render {

// `rgba` holds w * h * 4 bytes, rows top to bottom. A file is written whole or not at all.
using ::zv::encodePng;
using ::zv::writePng;

}  // namespace zv::render
