// Which requests change nothing but the signed-in player's own record. A batch made only of such
// requests may run beside other instances' batches of other records on a shared store; anything
// that reaches further (a referral or promo credit, presence, a whole record, another player's
// record, the store's own values) needs the store to itself.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "backend/json.h"

namespace zv::backend::core {

// Reads and listens: they change nothing.
bool isReadOnlyOp(const std::string& op);

// The records `request` changes ("users/<uid>" or none) when it changes no other record and no
// shared value; nullopt when it might, or when it is not understood (it then runs as a writer of
// the whole store and fails there as it should).
std::optional<std::vector<std::string>> recordsChangedAlone(const Json& request, const std::optional<std::string>& uid);

}  // namespace zv::backend::core
