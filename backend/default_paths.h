// Where a backend keeps its data when nobody says otherwise. The app and zorvana-admin both call
// this, so the operator's tool finds the app's backend without being told.
#pragma once

#include <filesystem>

namespace zv::backend::core {

// $XDG_DATA_HOME/zorvana/backend, else ~/.local/share/zorvana/backend, else ./zorvana-backend.
std::filesystem::path defaultBackendDir();

}  // namespace zv::backend::core
