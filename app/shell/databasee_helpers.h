// What the files of `databasee` share: small null-safe setters, the integer parse of a record's
// text, and the running contest day.
#pragma once

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>

#include "app/settings/contest_clock.h"
#include "platform/engine/engine.h"
#include "platform/system/system.h"
#include "platform/ui/ui.h"

namespace zv::app::db_detail {

inline void setText(ui::Text* t, const std::string& s) {
  if (t) t->setText(s);
}
inline void setActive(GameObject* o, bool on) {
  if (o) o->setActive(on);
}

inline std::optional<std::int64_t> parseInteger(const std::string& text) {
  std::int64_t v = 0;
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, v);
  if (ec != std::errc() || p != end) return std::nullopt;
  return v;
}

inline std::int64_t today() { return contestDayOf(sys::SystemServices::instance().clock.nowMillis()); }

}  // namespace zv::app::db_detail
