#include "backend/record_writes.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "backend/path.h"
#include "backend/record_fields.h"

namespace zv::backend::core {

namespace {
// Fields whose writes reach beyond the record: a referral credits the referrer and recounts,
// a promo code credits from and marks the code, isOnline changes the online count.
constexpr std::array<std::string_view, 3> kFieldsReachingFurther = {fields::kReference, fields::kPromoCode,
                                                                     fields::kIsOnline};

bool withinOwnRecord(const Path& target, const std::string& uid) {
  if (target.depth() < 3 || target[0] != fields::kUsers || target[1] != uid) return false;
  return std::find(kFieldsReachingFurther.begin(), kFieldsReachingFurther.end(), target[2]) ==
         kFieldsReachingFurther.end();
}
}  // namespace

bool isReadOnlyOp(const std::string& op) { return op == "db.get" || op == "db.listen" || op == "db.unlisten"; }

std::optional<std::vector<std::string>> recordsChangedAlone(const Json& request, const std::optional<std::string>& uid) {
  if (!request.is_object()) return std::nullopt;
  const std::string op = request.value("op", std::string());
  // An on-disconnect write is only registered now; it runs when the connection ends, on its own.
  if (isReadOnlyOp(op) || op == "db.onDisconnect") return std::vector<std::string>{};
  if ((op != "db.set" && op != "db.update") || !uid) return std::nullopt;
  try {
    const auto path = request.find("path");
    if (path == request.end() || !path->is_string()) return std::nullopt;
    const Path base = Path::parse(path->get<std::string>());
    if (op == "db.set") {
      if (!withinOwnRecord(base, *uid)) return std::nullopt;
    } else {
      const auto children = request.find("children");
      if (children == request.end() || !children->is_object() || children->empty()) return std::nullopt;
      for (auto it = children->begin(); it != children->end(); ++it)
        if (!withinOwnRecord(base.join(Path::parse(it.key())), *uid)) return std::nullopt;
    }
  } catch (const std::exception&) {  // a path the request will be refused for
    return std::nullopt;
  }
  return std::vector<std::string>{std::string(fields::kUsers) + "/" + *uid};
}

}  // namespace zv::backend::core
