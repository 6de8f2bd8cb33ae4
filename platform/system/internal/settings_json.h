// Settings files (the shipped defaults and an installation's override in the data folder) are
// JSON objects that anyone with access to the folder may have written: each is read only when it
// is a regular file of at most 1 MiB and parsed with the bounds of outside JSON (64 levels).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace zv::sys {

inline constexpr std::size_t kMaxSettingsFileBytes = 1u << 20;

// The object in `text`; nothing when it is refused, with the reason in `why`.
std::optional<nlohmann::json> parseSettingsObject(std::string_view text, std::string* why = nullptr);

// The object in `file`. Nothing when the file is missing (`why` left empty) or refused (`why`
// says why: not a regular file, too large, not a JSON object, nested too deeply).
std::optional<nlohmann::json> readSettingsFile(const std::filesystem::path& file, std::string* why = nullptr);

}  // namespace zv::sys
