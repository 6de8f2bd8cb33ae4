// Whole-file reads and crash-safe whole-file writes.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace zv::sys {

std::optional<std::string> readFile(const std::filesystem::path& file);

// Why readRegularFile gave no bytes.
enum class ReadRefusal {
  None,
  Missing,     // no such file
  NotRegular,  // a folder, FIFO, device or socket, or a link where links are refused
  TooLarge,    // more than the bound
  Unreadable,  // any other error (permissions, I/O)
};

struct FileRead {
  std::optional<std::string> bytes;
  ReadRefusal refusal = ReadRefusal::None;
  std::string error;  // a sentence for the log when refused
};

enum class Links { Follow, Refuse };

// Reads a small file that another program or user may have replaced with something else: only a
// regular file is read (a FIFO would block the reader for ever, /dev/zero never ends), and never
// more than `maxBytes`. The file is opened without blocking and checked with fstat after opening,
// so what is checked is what is read. With Links::Refuse a symbolic link is refused too.
FileRead readRegularFile(const std::filesystem::path& file, std::size_t maxBytes, Links links = Links::Follow);

// Writes a temporary file beside `file`, syncs it and renames it over `file`: a reader, or a
// restart after a crash, finds the old content or the new one, whole. The file has `mode` from its
// creation on, whatever the umask, so a secret is never readable by others even for an instant.
// Without `syncToDisk` the write is still whole across a killed process, only not across a power
// cut; pictures do not need more and skip the cost of the disk sync.
bool writeFileAtomic(const std::filesystem::path& file, std::string_view bytes, mode_t mode = 0600,
                     std::string* error = nullptr, bool syncToDisk = true);

}  // namespace zv::sys
