// Walking UTF-8 text by code point, for wrapping and cutting without splitting a letter.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zv::render::utf8 {

// The code point starting at `pos` and the position after it. A malformed byte decodes as U+FFFD
// and advances by one, so a walk always ends.
char32_t decode(std::string_view text, std::size_t& pos);

void append(std::string& out, char32_t codepoint);

// The start of the code point that ends just before `pos` (pos > 0).
std::size_t previousBoundary(std::string_view text, std::size_t pos);

}  // namespace zv::render::utf8
