// What a value of another player's record shows where the screen expects a text or a number.
// Records are written by other devices and by operators, so a value may be of another kind than
// its field holds (an object where a nickname belongs, a text where a score belongs); such a value
// counts as absent, exactly as if the field were missing.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/backend/backend.h"

namespace zv::app {

// The name shown for a player whose record has no usable nickname.
inline constexpr std::string_view kNoNickname = "ZUVuser";

// A text as stored, a number in decimal; nothing for an object, a list, true/false or an absent value.
std::optional<std::string> recordText(const backend::Snapshot& value);
// A number in decimal; nothing for anything else, a text of digits included: the database orders
// texts above every number, so such a value cannot take part in a ranking by number.
std::optional<std::string> recordNumber(const backend::Snapshot& value);

// A nickname's value when it is a text that is not empty.
std::optional<std::string> nicknameText(const backend::Snapshot& nickname);
// The entry's nickname when it is a text that is not empty.
std::optional<std::string> nicknameIn(const backend::Snapshot& entry);
// The same, or "ZUVuser".
std::string shownNickname(const backend::Snapshot& entry);

// The child as a number, or `fallback` ("0", "0d", ...) when it is absent or not a number.
std::string numberOr(const backend::Snapshot& record, std::string_view child, std::string_view fallback);

}  // namespace zv::app
