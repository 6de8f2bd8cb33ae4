// The console's web files, built into the server from server/console/web/ (embed_web.cmake), so a
// running server needs no folder of its own for them.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace zv::server::console {

struct WebFile {
  std::string_view path;  // relative to web/, e.g. "pages/today.js"
  std::string_view bytes;
};

const std::vector<WebFile>& webFiles();

}  // namespace zv::server::console
