/*
 * Checks which database paths a client may write and read, and which values each field accepts.
 * Two signed-up players share one embedded backend: `me` makes the requests, while `other`
 * supplies a foreign record and a valid id to refer to. Tables of cases go through the ordinary
 * client, and `rawSet` covers values that the client's own type cannot hold. A refusal has to
 * arrive as a faulted result reading "Permission denied", not as silence.
 */
#include <gtest/gtest.h>

#include <future>

#include "tests/platform/backend/backend_fixture.h"

namespace zv::testing {
namespace {

class AccessRulesTest : public BackendFixture {
 protected:
  // The base class comes first because it creates the backend that `connect` uses. The promo code
  // is written through the backend itself, since clients are refused there, as the last row of
  // `kWrites` shows.
  void SetUp() override {
    BackendFixture::SetUp();
    me = &connect();
    other = &connect();
    otherId = signUpWithRecord(*other, "other@example.com", "other");
    myId = signUpWithRecord(*me, "me@example.com", "mine");
    backend->write("/promocodes/WELCOME", Json{{"coins", 100}, {"active", true}});
  }

  // Writes a raw JSON value as the signed-in "me", past what the client API can express.
  Json rawSet(const std::string& path, const Json& value) {
    // This link is separate from the `me` client and has no session of its own, so it signs in
    // first, with the default password of `signUp`.
    auto link = backend->host().connect();
    auto send = [&](Json request) {
      // The promise turns the callback into a return value. `get()` blocks until the reply is
      // there, which keeps the captured `reply` alive for the callback; unlike `await`, it has no
      // time limit.
      std::promise<Json> reply;
      link->send(std::move(request), [&](Json r) { reply.set_value(std::move(r)); });
      return reply.get_future().get();
    };
    send({{"op", "auth.signIn"}, {"email", "me@example.com"}, {"password", "secret1"}});
    Json r = send({{"op", "db.set"}, {"path", path}, {"value", value}});
    link->close();
    return r;
  }

  // Borrowed from the fixture's `clients`; `stopBackend` destroys them, so neither pointer may be
  // used after it.
  Client* me = nullptr;
  Client* other = nullptr;
  std::string myId, otherId;
};

// `field` may be null only in rows that give `path`, because the test otherwise appends it to a
// string. Placeholders are also replaced in text values, as in the "reference" row with "{me}".
struct WriteCase {
  const char* field;  // under my own record unless `path` is given
  backend::FieldValue value;
  bool allowed;
  const char* path = nullptr;  // with {me} / {other} standing for the ids
};

using backend::FieldValue;
const FieldValue kNothing = std::monostate{};

// The rows run in order on one record that is not reset between them. They probe edges: "where"
// takes 8 but not 9, and a nickname takes three characters but not two. "NOPE" fails as a promo
// code because `SetUp` stores just "WELCOME". The accepted case for "reference" has a test of its
// own, since it can be written once.
const WriteCase kWrites[] = {
    {"isOnline", 1, true},           {"isOnline", kNothing, true},     {"isOnline", 2, false},
    {"isOnline", "1", false},        {"where", 0, true},               {"where", 8, true},
    {"where", 9, false},             {"where", -1, false},             {"where", "3", false},
    {"dil", 1, true},                {"dil", kNothing, true},          {"dil", 0, false},
    {"haftalik", 1, true},           {"haftalik", kNothing, true},     {"haftalik", 7, false},
    {"coin", 250, true},             {"coin", -3, true},               {"coin", "250", false},
    {"coin", kNothing, false},       {"nickname", "Ab3", true},        {"nickname", "ab", false},
    {"nickname", "ab-c", false},     {"nickname", "ab c", false},      {"nickname", "şahin", false},
    {"instagram", "a.b_c", true},    {"instagram", "a.", false},       {"instagram", "a b c", false},
    {"token", "device-token", true}, {"token", "", false},             {"promocode", "NOPE", false},
    {"promocode", "WEL COME", false},
    {"reference", "{me}", false},    {"reference", "no-such-player", false},
    {"hexa", 1200, true},            {"ShootyClocks", 0, true},        {"720", "12", false},
    {"stacktheblocks", kNothing, false},
    // The backend's own fields.
    {"songorulme", 1, false},        {"createdAt", 1, false},          {"refcount", 1, false},
    {"Totaltime", 1, false},         {"totalwin", 1, false},           {"unknownField", 1, false},
    // Outside single fields of one's own record.
    {nullptr, 5, false, "/users/{other}/coin"},
    {nullptr, "x", false, "/users/{me}"},
    {nullptr, 1, false, "/users/{me}/coin/extra"},
    {nullptr, 1, false, "/OnlineUsers"},
    {nullptr, 99, false, "/version"},
    {nullptr, 1, false, "/contests/today"},
    {nullptr, 1, false, "/promocodes/WELCOME/coins"},
};

std::string expand(std::string text, const std::string& me, const std::string& other) {
  // Each search starts again at the front until no token is left, so the loop ends only because
  // ids do not contain the tokens themselves.
  for (auto [token, id] : {std::pair{std::string("{me}"), me}, std::pair{std::string("{other}"), other}})
    for (std::size_t at; (at = text.find(token)) != std::string::npos;) text.replace(at, token.size(), id);
  return text;
}

// The quotes keep the number 250 and the text "250" apart in failure messages; one is accepted for
// "coin", the other is not.
std::string describe(const FieldValue& v) {
  if (auto* n = std::get_if<std::int32_t>(&v)) return std::to_string(*n);
  if (auto* t = std::get_if<std::string>(&v)) return "\"" + *t + "\"";
  return "nothing";
}

TEST_F(AccessRulesTest, EachWritableFieldTakesOnlyItsValues) {
  for (const WriteCase& w : kWrites) {
    std::string path = w.path ? expand(w.path, myId, otherId) : "/users/" + myId + "/" + w.field;
    FieldValue value = w.value;
    if (auto* text = std::get_if<std::string>(&value)) *text = expand(*text, myId, otherId);
    auto result = await(me->database().reference(path).set(value));
    std::string label = path + " = " + describe(value);
    if (w.allowed) {
      EXPECT_TRUE(result.isCompleted()) << label << ": " << result.error();
    } else {
      // An assertion that stops the test: a wrongly accepted write would already have changed the
      // data that later rows rely on.
      ASSERT_TRUE(result.isFaulted()) << label << " was allowed";
      EXPECT_EQ(result.error(), "Permission denied") << label;
    }
  }
}

TEST_F(AccessRulesTest, NumbersMustBe32BitIntegers) {
  // 2147483647 is the largest signed 32-bit value and passes; one more is refused. `true` is
  // refused for "isOnline" although the number 1 is accepted there.
  EXPECT_EQ(rawSet("/users/" + myId + "/coin", 2147483647)["ok"], true);
  EXPECT_EQ(rawSet("/users/" + myId + "/coin", 2147483648LL)["error"], "Permission denied");
  EXPECT_EQ(rawSet("/users/" + myId + "/hexa", 1.5)["error"], "Permission denied");
  EXPECT_EQ(rawSet("/users/" + myId + "/isOnline", true)["error"], "Permission denied");
}

TEST_F(AccessRulesTest, AReferenceIsWrittenOnceAndNamesAnotherPlayer) {
  auto reference = me->database().reference("/users/" + myId + "/reference");
  EXPECT_TRUE(await(reference.set(otherId)).isCompleted());
  // The same id is sent again, so the refusal comes from the field already being set and not from
  // the value.
  EXPECT_EQ(errorOf(await(reference.set(otherId))), "Permission denied") << "only once";
}

TEST_F(AccessRulesTest, NothingCanBeWrittenOrReadSignedOut) {
  me->auth().signOut();
  EXPECT_EQ(errorOf(await(me->database().reference("/users/" + myId + "/coin").set(1))), "Permission denied");

  struct ReadCase {
    const char* path;
    bool signedOut;
    bool signedIn;
  };
  // Each row gives the path, then whether it can be read signed out and signed in. "/promocodes"
  // is refused both ways although a code is stored there, so a player cannot list the codes.
  const ReadCase reads[] = {{"/users", false, true},        {"/users/{other}", false, true},
                            {"/contests", false, true},     {"/OnlineUsers", true, true},
                            {"/version", true, true},       {"/promocodes", false, false},
                            {"/", false, false},            {"/somethingElse", false, false}};
  // Signed out has to come first: the `signOut` above set up that state, and the second round
  // signs in and stays so.
  for (bool signedIn : {false, true}) {
    if (signedIn) {
      ASSERT_TRUE(await(me->auth().signIn("me@example.com", "secret1")).isCompleted());
    }
    for (const ReadCase& r : reads) {
      std::string path = expand(r.path, myId, otherId);
      auto result = await(me->database().reference(path).get());
      bool expected = signedIn ? r.signedIn : r.signedOut;
      EXPECT_EQ(result.isCompleted(), expected) << path << (signedIn ? " signed in" : " signed out");
      if (!expected) {
        EXPECT_EQ(result.error(), "Permission denied") << path;
      }
    }
  }
}

}  // namespace
}  // namespace zv::testing
