#include "backend/access_rules.h"

#include <array>
#include <cstdint>
#include <iterator>
#include <limits>

#include "backend/error_texts.h"
#include "backend/record_fields.h"

namespace zv::backend::core {

namespace {

enum class ReadAccess { Anyone, SignedIn };

// Top-level nodes that may be read; anything not listed (the root itself, promo codes) is
// operator-only. The online count and the minimum version are public because the hub reads
// them before anyone has signed in.
struct ReadRule {
  std::string_view topNode;
  ReadAccess access;
};
constexpr ReadRule kReadRules[] = {
    {fields::kUsers, ReadAccess::SignedIn},
    {fields::kContests, ReadAccess::SignedIn},
    {fields::kOnlineUsers, ReadAccess::Anyone},
    {fields::kVersion, ReadAccess::Anyone},
};

enum class ValueRule {
  OneOrNothing,    // 1, or removed
  PresenceIndex,   // the hub's index, or a game's presence index from the game table
  Int32,           // counts, coins and scores
  Nickname,        // letters and digits, 3 or more
  PhotoShareName,  // letters, digits, "." and "_", 3 or more
  Reference,       // once, naming another existing player
  PromoCode,       // an existing, active code this player has not redeemed
  MessagingToken,  // non-empty text
};

struct FieldRule {
  std::string_view field;
  ValueRule rule;
};

// The children of users/<uid> that the app writes besides the game scores; every other child is
// the backend's.
constexpr FieldRule kRecordFields[] = {
    {"isOnline", ValueRule::OneOrNothing},
    {"where", ValueRule::PresenceIndex},
    {"dil", ValueRule::OneOrNothing},
    {"coin", ValueRule::Int32},
    {"nickname", ValueRule::Nickname},
    {"instagram", ValueRule::PhotoShareName},
    {"reference", ValueRule::Reference},
    {"promocode", ValueRule::PromoCode},
    {"token", ValueRule::MessagingToken},
    {"haftalik", ValueRule::OneOrNothing},
};

// The record fields, then one score field per game of the game table.
constexpr auto kWritableFields = [] {
  constexpr std::size_t kRecordCount = std::size(kRecordFields);
  std::array<FieldRule, kRecordCount + catalog::kGameCount> all{};
  for (std::size_t i = 0; i < kRecordCount; ++i) all[i] = kRecordFields[i];
  for (std::size_t i = 0; i < fields::kGameKeys.size(); ++i) all[kRecordCount + i] = {fields::kGameKeys[i], ValueRule::Int32};
  return all;
}();

bool isInt32(const Json& v) {
  if (!v.is_number_integer()) return false;
  if (v.is_number_unsigned()) return v.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT32_MAX);
  auto n = v.get<std::int64_t>();
  return n >= std::numeric_limits<std::int32_t>::min() && n <= std::numeric_limits<std::int32_t>::max();
}

// `where` holds the hub's index or one game's presence index from the table.
bool isPresenceIndex(const Json& v) {
  if (!isInt32(v)) return false;
  const int n = v.get<int>();
  return n == catalog::kHubPresenceIndex || catalog::gameByPresenceIndex(n).has_value();
}

bool textOf(const Json& v, std::size_t minLength, bool (*allowed)(unsigned char)) {
  if (!v.is_string()) return false;
  const auto& s = v.get_ref<const std::string&>();
  if (s.size() < minLength) return false;
  for (unsigned char c : s)
    if (!allowed(c)) return false;
  return true;
}

bool isAsciiAlnum(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }
bool isPhotoShareChar(unsigned char c) { return isAsciiAlnum(c) || c == '.' || c == '_'; }
bool isVisible(unsigned char c) { return c > 0x20 && c != 0x7F; }

Path usersPath() { return Path().child(fields::kUsers); }

bool validReference(const std::string& uid, const Json& v, TreeStore& store) {
  if (!v.is_string()) return false;
  const auto& referrer = v.get_ref<const std::string&>();
  if (referrer == uid || !Path::validKey(referrer)) return false;
  if (store.exists(usersPath().child(uid).child(fields::kReference))) return false;  // only once
  return store.exists(usersPath().child(referrer));
}

bool redeemablePromo(const std::string& uid, const Json& v, TreeStore& store) {
  if (!textOf(v, 1, isVisible)) return false;
  const auto& code = v.get_ref<const std::string&>();
  if (!Path::validKey(code)) return false;
  Path promo = Path().child(fields::kPromoCodes).child(code);
  Json active = store.read(promo.child(fields::kPromoActive));
  Json coins = store.read(promo.child(fields::kPromoCoins));
  if (active != Json(true) || !coins.is_number_integer()) return false;
  return !store.exists(promo.child(fields::kPromoRedeemed).child(uid));
}

bool valueAllowed(ValueRule rule, const std::string& uid, const Json& v, TreeStore& store) {
  switch (rule) {
    case ValueRule::OneOrNothing: return v.is_null() || (v.is_number_integer() && v.get<std::int64_t>() == 1);
    case ValueRule::PresenceIndex: return isPresenceIndex(v);
    case ValueRule::Int32: return isInt32(v);
    case ValueRule::Nickname: return textOf(v, 3, isAsciiAlnum);
    case ValueRule::PhotoShareName: return textOf(v, 3, isPhotoShareChar);
    case ValueRule::Reference: return validReference(uid, v, store);
    case ValueRule::PromoCode: return redeemablePromo(uid, v, store);
    case ValueRule::MessagingToken: return textOf(v, 1, isVisible) && v.get_ref<const std::string&>().size() <= 4096;
  }
  return false;
}

[[noreturn]] void deny() { throw RequestError(errors::kPermissionDenied); }

}  // namespace

bool AccessRules::mayRead(const std::optional<std::string>& uid, const Path& path) {
  if (path.isRoot()) return false;
  for (const ReadRule& r : kReadRules)
    if (path[0] == r.topNode) return r.access == ReadAccess::Anyone || uid.has_value();
  return false;
}

PermittedWrite AccessRules::checkWrite(const std::optional<std::string>& uid, const Path& path, const Json& value,
                                       TreeStore& store) {
  // Only single fields of one's own record: users/<own uid>/<field>, nothing above or below.
  if (!uid || path.depth() != 3 || path[0] != fields::kUsers || path[1] != *uid) deny();
  for (const FieldRule& f : kWritableFields) {
    if (path[2] != f.field) continue;
    if (!valueAllowed(f.rule, *uid, value, store)) deny();
    return {std::string(f.field)};
  }
  deny();
}

}  // namespace zv::backend::core
