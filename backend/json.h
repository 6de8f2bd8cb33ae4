// The tree's values and the wire messages are JSON; one alias keeps the spelling short.
#pragma once

#include <nlohmann/json.hpp>

namespace zv::backend::core {
using Json = nlohmann::json;
}  // namespace zv::backend::core
