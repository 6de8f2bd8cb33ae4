// PNG encoding for frame captures, render-target snapshots and shared pictures.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zv::render {

// `rgba` holds w * h * 4 bytes, rows top to bottom. False when the file cannot be written.
bool writePng(const std::string& path, int width, int height, const std::uint8_t* rgba);

// The same PNG in memory (for sending a screenshot over a pipe or hashing it). Empty on failure.
std::vector<std::uint8_t> encodePng(int width, int height, const std::uint8_t* rgba);

}  // namespace zv::render
