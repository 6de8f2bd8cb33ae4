// Who may read and write what. The app's players read the shared nodes and write single fields
// of their own record, each field with its own value rule; everything the backend keeps itself
// is read-only to them. Operators (zorvana-admin, the automation driver) bypass these rules.
#pragma once

#include <optional>
#include <string>

#include "backend/json.h"
#include "backend/path.h"
#include "backend/tree_store.h"

namespace zv::backend::core {

// The record field a permitted write lands on, so the caller can run that field's follow-up work
// (a referral credit, a promo redemption).
struct PermittedWrite {
  std::string field;
};

class AccessRules {
 public:
  static bool mayRead(const std::optional<std::string>& uid, const Path& path);
  // Throws RequestError("Permission denied") unless uid may write value (null = remove) at path.
  // The store is consulted for rules that depend on the tree (a reference names an existing
  // player, a promo code exists and is unused).
  static PermittedWrite checkWrite(const std::optional<std::string>& uid, const Path& path, const Json& value,
                                   TreeStore& store);
};

}  // namespace zv::backend::core
