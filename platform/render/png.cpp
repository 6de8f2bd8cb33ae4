/*
 * Encodes RGBA pixels as PNG in memory through stb_image_write, and writes files from that same
 * buffer. Encoding finishes before the file is opened, so a failed encode leaves an existing file
 * untouched.
 */
#include "platform/render/png.h"

#include <cstdio>

#include "platform/engine/log.h"

// Static so that another library of the app may carry its own stb_image_write without a clash.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace zv::render {

namespace {
// Called by stb with encoded bytes; context is the vector encodePng passes in, and appending keeps
// earlier chunks.
void appendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(context);
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}
}  // namespace

std::vector<std::uint8_t> encodePng(int width, int height, const std::uint8_t* rgba) {
  std::vector<std::uint8_t> out;
  if (width <= 0 || height <= 0 || rgba == nullptr) return out;
  // Four channels and a stride of width * 4 mean the rows must be tightly packed.
  if (!stbi_write_png_to_func(appendBytes, &out, width, height, 4, rgba, width * 4)) out.clear();
  return out;
}

bool writePng(const std::string& path, int width, int height, const std::uint8_t* rgba) {
  const std::vector<std::uint8_t> bytes = encodePng(width, height, rgba);
  if (bytes.empty()) {
    log::error("PNG encoding failed for " + path);
    return false;
  }
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) {
    log::error("cannot write " + path);
    return false;
  }
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // Buffered data may reach the disk only at close, so a full disk can show up here. The close
  // runs even after a short write, which releases the handle.
  const bool closed = std::fclose(file) == 0;
  if (!written || !closed) {
    log::error("short write to " + path);
    return false;
  }
  return true;
}

}  // namespace zv::render
