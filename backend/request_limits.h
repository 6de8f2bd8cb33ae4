// Bounds on what reaches the core from outside. The tree store and the code that walks a value
// recurse once per nesting level and build one path per level, so a value nested thousands of
// levels deep overflows the stack and a deep value or a long path costs quadratic time and
// space. Everything is refused at these bounds with a clear text before any recursive walk.
#pragma once

#include <cstddef>

#include "backend/json.h"
#include "common/bounded_json.h"

namespace zv::backend::core {

inline constexpr std::size_t kMaxPathSegments = 32;
inline constexpr std::size_t kMaxPathBytes = 768;
// Objects and arrays inside each other in one stored value.
inline constexpr int kMaxValueDepth = 64;
// JSON texts from outside (operator input, imported trees are allowed more: see the admin tool).
inline constexpr common::JsonLimits kJsonTextLimits{1 << 20, kMaxValueDepth};
// A request carries its value at most two levels down (an update's children), and its strings
// and numbers add up to at most this many bytes.
inline constexpr int kMaxRequestDepth = kMaxValueDepth + 2;
inline constexpr std::size_t kMaxRequestBytes = 1 << 20;

// Throws RequestError when a request is nested deeper than a value may be or is too large.
void checkRequestBounds(const Json& request);
// Throws RequestError when a value to be stored nests deeper than kMaxValueDepth.
void checkValueDepth(const Json& value);

}  // namespace zv::backend::core
