// Which requests a shared store may run beside other instances' writers: only those that change
// the signed-in player's own record and nothing that reaches beyond it.
#include <gtest/gtest.h>

#include "backend/record_writes.h"

namespace zv::backend::core {
namespace {

// Feeds a table of requests to recordsChangedAlone and compares what comes back for a given uid.
// The table pairs near neighbours, so that one detail at a time flips the answer: the player's id,
// the depth of the path, a field name, or the missing sign-in. No service or store is involved, as
// the function is given just the request and the uid.
TEST(RecordWrites, OnlyTheSignedInPlayersOwnFieldsRunAlone) {
  const std::optional<std::string> me = "u1";
  // Records are named without the leading slash that the request paths carry.
  const std::vector<std::string> mine = {"users/u1"};
  const std::vector<std::string> none;
  struct Case {
    const char* what;
    Json request;
    std::optional<std::string> uid;
    // An empty list and nullopt differ: the first says the request changes no record as it runs,
    // the second that its effects can't be confined to named records.
    std::optional<std::vector<std::string>> expected;
  };
  // An update is judged by its path joined with each child key: /users with u1/hexa gives
  // users/u1, and adding u2/hexa gives nullopt. Setting /users/u1 whole also gives nullopt, though
  // updating plain fields there does not.
  const Case cases[] = {
      {"a score of one's own", {{"op", "db.set"}, {"path", "/users/u1/hexa"}, {"value", 5}}, me, mine},
      {"deeper in one's own record", {{"op", "db.set"}, {"path", "/users/u1/a/b"}, {"value", 5}}, me, mine},
      {"the hub's all-keys update",
       {{"op", "db.update"}, {"path", "/users/u1"}, {"children", {{"hexa", 1}, {"coin", 2}, {"where", 0}}}}, me, mine},
      {"an update naming deeper children",
       {{"op", "db.update"}, {"path", "/users"}, {"children", {{"u1/hexa", 1}}}}, me, mine},
      {"a read", {{"op", "db.get"}, {"path", "/users"}}, me, none},
      {"a listen", {{"op", "db.listen"}, {"id", 1}, {"path", "/users/u2"}}, me, none},
      {"an on-disconnect write, only registered",
       {{"op", "db.onDisconnect"}, {"path", "/users/u1/isOnline"}, {"value", 0}}, me, none},
      {"another player's record", {{"op", "db.set"}, {"path", "/users/u2/hexa"}, {"value", 5}}, me, std::nullopt},
      {"a whole record", {{"op", "db.set"}, {"path", "/users/u1"}, {"value", {{"hexa", 1}}}}, me, std::nullopt},
      {"all records", {{"op", "db.set"}, {"path", "/users"}, {"value", 1}}, me, std::nullopt},
      {"outside the records", {{"op", "db.set"}, {"path", "/OnlineUsers"}, {"value", 1}}, me, std::nullopt},
      {"a referral, crediting the referrer",
       {{"op", "db.set"}, {"path", "/users/u1/reference"}, {"value", "u2"}}, me, std::nullopt},
      {"a promo code, marking the code",
       {{"op", "db.set"}, {"path", "/users/u1/promocode"}, {"value", "GIFT"}}, me, std::nullopt},
      {"presence, changing the online count",
       {{"op", "db.set"}, {"path", "/users/u1/isOnline"}, {"value", 1}}, me, std::nullopt},
      {"an update with a referral among its children",
       {{"op", "db.update"}, {"path", "/users/u1"}, {"children", {{"hexa", 1}, {"reference", "u2"}}}}, me, std::nullopt},
      {"an update reaching another record",
       {{"op", "db.update"}, {"path", "/users"}, {"children", {{"u1/hexa", 1}, {"u2/hexa", 1}}}}, me, std::nullopt},
      {"an update without children", {{"op", "db.update"}, {"path", "/users/u1"}, {"children", 3}}, me, std::nullopt},
      {"a path refused", {{"op", "db.set"}, {"path", "/users/u1/../u2/hexa"}, {"value", 5}}, me, std::nullopt},
      {"a path of the wrong type", {{"op", "db.set"}, {"path", 7}, {"value", 5}}, me, std::nullopt},
      {"before sign-in", {{"op", "db.set"}, {"path", "/users/u1/hexa"}, {"value", 5}}, std::nullopt, std::nullopt},
      {"a sign-in", {{"op", "auth.signIn"}, {"email", "a@example.com"}, {"password", "x"}}, me, std::nullopt},
      {"not a request", Json::array({1, 2}), me, std::nullopt},
  };
  // An optional holding an empty vector never equals nullopt, so a read answered with nullopt
  // would fail here.
  for (const Case& c : cases) EXPECT_EQ(recordsChangedAlone(c.request, c.uid), c.expected) << c.what;
}

}  // namespace
}  // namespace zv::backend::core
