/*
 * Copies a text and adds the three-byte joiner after each "<", so "<b>" grows from 3 to 6 bytes.
 */
#include "app/settings/literal_text.h"

namespace zv::app {

namespace {
constexpr std::string_view kWordJoiner = "\xE2\x81\xA0";  // U+2060
}  // namespace

std::string literalText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    out += c;
    if (c == '<') out += kWordJoiner;
  }
  return out;
}

}  // namespace zv::app
