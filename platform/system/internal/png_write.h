// PNG encoding of RGBA pictures: share images, screenshots, render-target read-backs.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace zv {

// `rgba` holds width × height pixels, 4 bytes each, rows from the top. The file is written whole
// or not at all (temporary file and rename).
bool writePng(const std::filesystem::path& file, int width, int height, const std::uint8_t* rgba);
// The encoded file bytes; empty on failure (no pixels, sizes not positive).
std::vector<std::uint8_t> encodePng(int width, int height, const std::uint8_t* rgba);

}  // namespace zv
