/*
 * Converts between UTF-8 bytes and code points, keeping no state between calls. Reading validates
 * a sequence before the caller's position moves past it, while writing picks one to four bytes
 * from the value's size.
 */
#include "platform/render/internal/draw/utf8.h"

namespace zv::render::utf8 {

namespace {
constexpr char32_t kReplacement = 0xFFFD;
bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }
}  // namespace

// pos must be below text.size(), since the lead byte is read unchecked.
char32_t decode(std::string_view text, std::size_t& pos) {
  const auto lead = static_cast<unsigned char>(text[pos]);
  int length = 0;
  char32_t cp = 0;
  char32_t minimum = 0;
  if (lead < 0x80) {
    ++pos;
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2, cp = lead & 0x1F, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, cp = lead & 0x0F, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, cp = lead & 0x07, minimum = 0x10000;
  } else {
    ++pos;
    return kReplacement;
  }
  // Only the lead is consumed, so a trailing E2 82 yields two replacements.
  if (pos + std::size_t(length) > text.size()) {
    ++pos;
    return kReplacement;
  }
  for (int i = 1; i < length; ++i) {
    const auto c = static_cast<unsigned char>(text[pos + std::size_t(i)]);
    if (!isContinuation(c)) {
      ++pos;
      return kReplacement;
    }
    // Each continuation adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
    cp = (cp << 6) | (c & 0x3F);
  }
  // Rejects overlong forms (C0 80 gives 0, below 0x80), surrogates and values past Unicode's end.
  if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++pos;
    return kReplacement;
  }
  pos += std::size_t(length);
  return cp;
}

void append(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += char(cp);
  } else if (cp < 0x800) {
    out += char(0xC0 | (cp >> 6));
    out += char(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += char(0xE0 | (cp >> 12));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  } else {
    out += char(0xF0 | (cp >> 18));
    out += char(0x80 | ((cp >> 12) & 0x3F));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  }
}

std::size_t previousBoundary(std::string_view text, std::size_t pos) {
  std::size_t p = pos - 1;
  // Sequences span at most four bytes, so stray continuation bytes cannot pull the search back
  // further.
  const std::size_t limit = pos >= 4 ? pos - 4 : 0;
  while (p > limit && isContinuation(static_cast<unsigned char>(text[p]))) --p;
  return p;
}

}  // namespace zv::render::utf8
