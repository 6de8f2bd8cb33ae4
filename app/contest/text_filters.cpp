/*
 * Copies the bytes that pass into a new string, without consulting the locale. The two name
 * filters drop both bytes of a letter such as "ü", as neither is ASCII.
 */
#include "app/contest/text_filters.h"

namespace zv::app {

namespace {

bool asciiAlnum(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

template <class Keep>
std::string keepOnly(std::string_view text, Keep keep) {
  std::string out;
  out.reserve(text.size());
  for (char c : text)
    if (keep(c)) out += c;
  return out;
}

}  // namespace

std::string nicknameCharacters(std::string_view text) { return keepOnly(text, asciiAlnum); }

std::string photoShareCharacters(std::string_view text) {
  return keepOnly(text, [](char c) { return asciiAlnum(c) || c == '.' || c == '_'; });
}

std::string withoutBlanks(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f') continue;
    // Both bytes go together. The first alone proves nothing: "£" also begins with C2 and has to
    // stay whole.
    if (c == '\xC2' && i + 1 < text.size() && text[i + 1] == '\xA0') {  // U+00A0 in UTF-8
      ++i;
      continue;
    }
    out += c;
  }
  return out;
}

}  // namespace zv::app
