// The operator's commands, each working on an open backend and writing its report to `out`.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "backend/service.h"

namespace zv::admin {

struct CommandError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// args[0] is the command name. Throws CommandError on wrong usage, RequestError when the
// backend refuses.
void runCommand(backend::core::Service& service, const std::vector<std::string>& args, std::ostream& out);

// Whether the command needs the backend at all (help does not).
bool isKnownCommand(const std::string& name);

extern const char* const kUsage;

}  // namespace zv::admin
