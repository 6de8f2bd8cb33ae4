// The result of one read ({"value": v} or {"children": [[key, v], ...]}), made once by the core
// and shared by every reply to the same read until a write touches it (read_cache.h). It never
// changes once made; its text forms are built by whichever thread first needs one, and are then
// shared as well, so a repeated read costs neither the rows nor the serialising again.
#pragma once

#include <array>
#include <functional>
#include <mutex>
#include <string>

#include "backend/json.h"

namespace zv::backend::core {

class SharedRead {
 public:
  // The text forms the hosts send: the link's value as JSON, and a REST body.
  enum class Form { Link, Rest };

  explicit SharedRead(Json result) : result_(std::move(result)) {}
  SharedRead(const SharedRead&) = delete;
  SharedRead& operator=(const SharedRead&) = delete;

  const Json& result() const { return result_; }
  // The result as compact JSON text (invalid UTF-8 replaced), built on first use.
  const std::string& linkText() const;
  // The text of `form`, made by `make` from the result for the first caller of that form.
  const std::string& text(Form form, const std::function<std::string(const Json&)>& make) const;

 private:
  struct Memo {
    std::once_flag once;
    std::string text;
  };
  Json result_;
  mutable std::array<Memo, 2> memos_;
};

}  // namespace zv::backend::core
