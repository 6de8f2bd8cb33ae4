// Whole-file reads and crash-safe whole-file writes.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace zv::sys {

std::optional<std::string> readFile(const std::filesystem::path& file);

// Writes a temporary file beside `file`, syncs it and renames it over `file`: a reader, or a
// restart after a crash, finds the old content or the new one, whole. The file has `mode` from its
// creation on, whatever the umask, so a secret is never readable by others even for an instant.
// Without `syncToDisk` the write is still whole across a killed process, only not across a power
// cut; pictures do not need more and skip the cost of the disk sync.
bool writeFileAtomic(const std::filesystem::path& file, std::string_view bytes, mode_t mode = 0644,
                     std::string* error = nullptr, bool syncToDisk = true);

}  // namespace zv::sys
