/*
 * Turns a finished read into text, once per form, for all its callers.
 */
#include "backend/shared_read.h"

namespace zv::backend::core {

const std::string& SharedRead::linkText() const {
  return text(Form::Link, [](const Json& r) { return r.dump(-1, ' ', false, Json::error_handler_t::replace); });
}

const std::string& SharedRead::text(Form form, const std::function<std::string(const Json&)>& make) const {
  Memo& memo = memos_[static_cast<std::size_t>(form)];
  // If make throws, the flag stays unset and the next caller tries again.
  std::call_once(memo.once, [&] { memo.text = make(result_); });
  return memo.text;
}

}  // namespace zv::backend::core
