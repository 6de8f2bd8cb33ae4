// The name of this installation, kept in the data folder: the backend gives each installation its
// own messaging token, so two devices must never share one. It is drawn from the system's random
// source, never from the game's seeded one: `--seed` makes a run replay, not two devices alike.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace zv::host {

inline constexpr const char* kInstallationIdFile = "installation_id";
inline constexpr std::size_t kInstallationIdLength = 32;

// The one form an id has: 32 characters of 0-9 and a-z.
bool isInstallationId(std::string_view text);
// A fresh id from libsodium's random source.
std::string newInstallationId();
// The id kept in `dataDir`; when there is none, or what is there is not an id (a FIFO, a device,
// a link, anything of another form), a new one is kept in its place and the replacement logged.
std::string loadOrCreateInstallationId(const std::filesystem::path& dataDir);

}  // namespace zv::host
