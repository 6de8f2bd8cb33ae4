#include "backend/request_limits.h"

#include <string>
#include <vector>

#include "backend/error_texts.h"

namespace zv::backend::core {

namespace {
// Roughly the bytes of the value's JSON text: strings and keys by length, every other element a
// few bytes. Walks with its own stack (the depth is checked first anyway) and stops at the bound.
bool largerThan(const Json& value, std::size_t bound) {
  std::size_t bytes = 0;
  std::vector<const Json*> pending{&value};
  while (!pending.empty()) {
    const Json* v = pending.back();
    pending.pop_back();
    bytes += v->is_string() ? v->get_ref<const std::string&>().size() + 2 : 8;
    if (v->is_object()) {
      for (auto it = v->begin(); it != v->end(); ++it) {
        bytes += it.key().size() + 3;
        pending.push_back(&it.value());
      }
    } else if (v->is_array()) {
      for (const Json& child : *v) pending.push_back(&child);
    }
    if (bytes > bound) return true;
  }
  return false;
}

[[noreturn]] void refuseDepth() {
  throw RequestError("Bad request: the value is nested too deeply (over " + std::to_string(kMaxValueDepth) +
                     " levels).");
}
}  // namespace

void checkRequestBounds(const Json& request) {
  if (common::jsonValueDepth(request, kMaxRequestDepth) > kMaxRequestDepth) refuseDepth();
  if (largerThan(request, kMaxRequestBytes))
    throw RequestError("Bad request: the request is too large (over " + std::to_string(kMaxRequestBytes) + " bytes).");
}

void checkValueDepth(const Json& value) {
  if (common::jsonValueDepth(value, kMaxValueDepth) > kMaxValueDepth) refuseDepth();
}

}  // namespace zv::backend::core
