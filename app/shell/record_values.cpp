/*
 * Reads texts and numbers from backend records and turns values of an unexpected kind into
 * nothing, so callers need one fallback for both missing and malformed fields. The nickname
 * helpers build on recordText, numberOr on recordNumber.
 */
#include "app/shell/record_values.h"

#include <cmath>

namespace zv::app {

std::optional<std::string> recordText(const backend::Snapshot& value) {
  if (value.json().is_string()) return value.valueText();
  return recordNumber(value);
}

std::optional<std::string> recordNumber(const backend::Snapshot& value) {
  const auto& json = value.json();
  if (!json.is_number()) return std::nullopt;
  // An infinity or NaN counts as absent; integers need no such test.
  if (json.is_number_float() && !std::isfinite(json.get<double>())) return std::nullopt;
  return value.valueText();
}

std::optional<std::string> nicknameText(const backend::Snapshot& nickname) {
  // A number passes too, so a nickname stored as 42 shows as "42"; an empty text becomes nothing
  // and shownNickname falls back to kNoNickname.
  std::optional<std::string> name = recordText(nickname);
  if (name && name->empty()) return std::nullopt;
  return name;
}

std::optional<std::string> nicknameIn(const backend::Snapshot& entry) { return nicknameText(entry.child("nickname")); }

std::string shownNickname(const backend::Snapshot& entry) {
  return nicknameIn(entry).value_or(std::string(kNoNickname));
}

std::string numberOr(const backend::Snapshot& record, std::string_view child, std::string_view fallback) {
  return recordNumber(record.child(child)).value_or(std::string(fallback));
}

}  // namespace zv::app
