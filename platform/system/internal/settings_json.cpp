/*
 * Turns text or a file into a JSON object or nothing: readSettingsFile hands the bytes it read to
 * parseSettingsObject, and both report refusals through the optional `why`.
 */
#include "platform/system/internal/settings_json.h"

#include "common/bounded_json.h"
#include "platform/system/internal/file_io.h"

namespace zv::sys {

std::optional<nlohmann::json> parseSettingsObject(std::string_view text, std::string* why) {
  common::BoundedParse parsed = common::parseBoundedJson(text);
  if (parsed && parsed.value->is_object()) return std::move(parsed.value);
  // Valid JSON such as [1, 2] gets the fixed message; text that fails to parse passes on the
  // parser's own error.
  if (why) *why = parsed ? "not a JSON object" : parsed.error;
  return std::nullopt;
}

std::optional<nlohmann::json> readSettingsFile(const std::filesystem::path& file, std::string* why) {
  if (why) why->clear();
  if (file.empty()) return std::nullopt;
  FileRead read = readRegularFile(file, kMaxSettingsFileBytes);
  if (!read.bytes) {
    if (why && read.refusal != ReadRefusal::Missing) *why = read.error;
    return std::nullopt;
  }
  return parseSettingsObject(*read.bytes, why);
}

}  // namespace zv::sys
