/*
 * Turns RGBA pixels into PNG bytes in memory, then hands them to the atomic file writer. Encoding
 * fully before touching the disk means a failed encode leaves an existing picture as it was.
 */
#include "platform/system/internal/png_write.h"

#include <string_view>

#include "platform/engine/internal/log.h"
#include "platform/system/internal/file_io.h"

// Static: the encoder stays private to this file, whatever else links stb.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace zv {

std::vector<std::uint8_t> encodePng(int width, int height, const std::uint8_t* rgba) {
  std::vector<std::uint8_t> out;
  if (!rgba || width <= 0 || height <= 0) return out;
  // The encoder takes a plain function pointer, so the lambda captures nothing and gets the vector
  // through `context`. It appends, so output arriving in several pieces still joins up.
  auto append = [](void* context, void* data, int size) {
    auto* bytes = static_cast<std::vector<std::uint8_t>*>(context);
    auto* begin = static_cast<std::uint8_t*>(data);
    bytes->insert(bytes->end(), begin, begin + size);
  };
  // The last argument is the row stride: rows are tightly packed, so 100 pixels take 400 bytes.
  if (!stbi_write_png_to_func(append, &out, width, height, 4, rgba, width * 4)) out.clear();
  return out;
}

bool writePng(const std::filesystem::path& file, int width, int height, const std::uint8_t* rgba) {
  std::vector<std::uint8_t> png = encodePng(width, height, rgba);
  if (png.empty()) {
    log::error("png: cannot encode a " + std::to_string(width) + "x" + std::to_string(height) + " picture for " + file.string());
    return false;
  }
  std::string error;
  if (!sys::writeFileAtomic(file, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()), 0644, &error, false)) {
    log::error("png: cannot write " + file.string() + ": " + error);
    return false;
  }
  return true;
}

}  // namespace zv
