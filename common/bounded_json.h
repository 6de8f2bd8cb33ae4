// Parsing JSON that comes from outside the process (automation lines, backend requests, operator
// input, imported files, settings files, fetched pages) with a bound on its size and nesting.
//
// nlohmann's own parser and the code that walks a parsed value recurse once per nesting level, so
// a value nested a few thousand levels deep overflows the stack, and deep values cost quadratic
// time wherever a path is built per level. The nesting is measured here first, in one linear scan
// that reads strings and escapes correctly, so a hostile text is refused before any recursion.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace zv::common {

struct JsonLimits {
  std::size_t maxBytes = 1 << 20;  // 1 MiB
  int maxDepth = 64;               // objects and arrays inside each other
};

struct BoundedParse {
  std::optional<nlohmann::json> value;  // set when the text was accepted and parsed
  std::string error;                    // why it was refused, otherwise empty
  explicit operator bool() const { return value.has_value(); }
};

// The deepest nesting of objects and arrays in `text`; brackets inside strings do not count.
// Stops counting (and returns a value above `stopAbove`) as soon as that depth is passed.
inline int jsonNestingDepth(std::string_view text, int stopAbove) {
  int depth = 0, deepest = 0;
  bool inString = false, escaped = false;
  for (char c : text) {
    if (inString) {
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inString = false;
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '{' || c == '[') {
      if (++depth > deepest) deepest = depth;
      if (deepest > stopAbove) return deepest;
    } else if (c == '}' || c == ']') {
      if (depth > 0) --depth;
    }
  }
  return deepest;
}

// Parses `text` when it fits the limits; the error says which limit it broke or why it is not JSON.
inline BoundedParse parseBoundedJson(std::string_view text, const JsonLimits& limits = {}) {
  BoundedParse out;
  if (text.size() > limits.maxBytes) {
    out.error = "JSON text too large (over " + std::to_string(limits.maxBytes) + " bytes)";
    return out;
  }
  if (jsonNestingDepth(text, limits.maxDepth) > limits.maxDepth) {
    out.error = "JSON nested too deeply (over " + std::to_string(limits.maxDepth) + " levels)";
    return out;
  }
  auto parsed = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (parsed.is_discarded()) {
    out.error = "malformed JSON";
    return out;
  }
  out.value = std::move(parsed);
  return out;
}

// The nesting of a value already in memory (for values built by code from several parsed parts).
inline int jsonValueDepth(const nlohmann::json& value, int stopAbove) {
  if (!value.is_structured()) return 0;
  if (stopAbove <= 0) return 1;
  int deepest = 0;
  for (const auto& child : value) {
    const int d = jsonValueDepth(child, stopAbove - 1);
    if (d > deepest) deepest = d;
    if (deepest >= stopAbove) break;
  }
  return deepest + 1;
}

}  // namespace zv::common
