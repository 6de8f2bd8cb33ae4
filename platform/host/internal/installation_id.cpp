#include "platform/host/internal/installation_id.h"

#include <sodium.h>

#include "platform/engine/internal/log.h"
#include "platform/system/internal/file_io.h"

namespace zv::host {

namespace {
constexpr std::string_view kDigits = "0123456789abcdefghijklmnopqrstuvwxyz";
}

bool isInstallationId(std::string_view text) {
  return text.size() == kInstallationIdLength && text.find_first_not_of(kDigits) == std::string_view::npos;
}

std::string newInstallationId() {
  if (sodium_init() < 0) log::error("installation id: libsodium did not start");
  std::string id;
  for (std::size_t i = 0; i < kInstallationIdLength; ++i)
    id += kDigits[randombytes_uniform(static_cast<std::uint32_t>(kDigits.size()))];
  return id;
}

std::string loadOrCreateInstallationId(const std::filesystem::path& dataDir) {
  const auto file = dataDir / kInstallationIdFile;
  // One byte more than an id may hold is enough to tell that the file is something else.
  sys::FileRead existing = sys::readRegularFile(file, kInstallationIdLength + 1, sys::Links::Refuse);
  if (existing.bytes && isInstallationId(*existing.bytes)) return *existing.bytes;
  if (existing.refusal != sys::ReadRefusal::Missing)
    log::warn("installation id: " + (existing.bytes ? file.string() + ": not an installation id" : existing.error) +
              "; a new one replaces it");
  std::string id = newInstallationId();
  // Renamed over whatever was there (a FIFO, a link); a folder in its place stays, and the id then
  // lasts this run only.
  std::string error;
  if (!sys::writeFileAtomic(file, id, 0600, &error)) log::warn("installation id not saved: " + error);
  return id;
}

}  // namespace zv::host
