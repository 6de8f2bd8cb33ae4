// The operation registry with JSON in full: for sources that write operations by hand (the lambda
// form reads its arguments as JSON) and for those that invoke them (the automation driver's `call`,
// tests). Apart from operations.h, so that a source that only binds member functions does not
// compile JSON.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine/internal/operations.h"

namespace zv {

struct OperationOutcome {
  bool ok = false;
  std::string error;
  OperationResult result;
};

}  // namespace zv
