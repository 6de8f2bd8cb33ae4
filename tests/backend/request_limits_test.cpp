// Values nested too deeply and paths too long are refused with a clear text before anything
// walks them, from players' requests and operator writes alike.
#include <gtest/gtest.h>

#include "backend/error_texts.h"
#include "tests/backend/service_fixture.h"

namespace zv::backend::core {
namespace {

// Sends oversized values and paths through the request boundary and the operator calls, and checks
// the exact fault text on both sides of each limit. Small builders make the inputs: one nests
// objects, one strings path segments together, and one places a value in a request by moving it.
// The fixture signs a player up first, so the requests come from a signed-in connection.
const std::string kTooDeep = "Bad request: the value is nested too deeply (over 64 levels).";

// An object `levels` deep: {"a": {"a": ... 1}}.
Json nested(int levels) {
  Json v = 1;
  // Each pass wraps the previous value once more, so nested(2) is {"a": {"a": 1}} and nested(0) is
  // the bare number.
  for (int i = 0; i < levels; ++i) v = Json{{"a", std::move(v)}};
  return v;
}

// Each segment costs its own bytes plus a slash: pathOf(3) is "/k/k/k", 6 bytes.
std::string pathOf(int segments, std::size_t segmentBytes = 1) {
  std::string p;
  for (int i = 0; i < segments; ++i) p += "/" + std::string(segmentBytes, 'k');
  return p;
}

class RequestLimitsTest : public ServiceFixture {
 protected:
  // The base fixture is constructed first, so the service is already running when signUp calls it.
  RequestLimitsTest() : uid(signUp("limits@example.com")) {}
  std::string own(const std::string& field) { return "/users/" + uid + "/" + field; }
  std::string uid;
};

// The request with `value` placed under `key` by a move: building a deep value into a braced
// initializer would copy it, recursing once per level in the test itself.
Json with(Json request, const char* key, Json value) {
  request[key] = std::move(value);
  return request;
}

TEST_F(RequestLimitsTest, DeepValuesInRequestsGetAClearFault) {
  struct Case {
    const char* what;
    Json request;
    std::string fault;
  };
  // The limit applies to the value without the request object around it: 64 levels under "value"
  // pass the depth check and reach the rules, 65 do not.
  Case cases[] = {
      {"set, just too deep", with({{"op", "db.set"}, {"path", own("coin")}}, "value", nested(65)), kTooDeep},
      {"set, 10,000 deep", with({{"op", "db.set"}, {"path", own("coin")}}, "value", nested(10000)), kTooDeep},
      {"update child",
       with({{"op", "db.update"}, {"path", "/users/" + uid}}, "children", with(Json::object(), "/hexa/", nested(65))),
       kTooDeep},
      {"on-disconnect", with({{"op", "db.onDisconnect"}, {"path", own("isOnline")}}, "value", nested(65)), kTooDeep},
      {"deep elsewhere in the request", with({{"op", "db.get"}, {"path", "/version"}}, "extra", nested(10000)), kTooDeep},
      {"at the limit, refused by the rules", with({{"op", "db.set"}, {"path", own("coin")}}, "value", nested(64)),
       "Permission denied"},
  };
  // The table is not const so that each request can be moved out; only the request is given up,
  // and the texts stay readable.
  for (Case& c : cases) EXPECT_EQ(faultOf(std::move(c.request)), c.fault) << c.what;
  EXPECT_EQ(faultOf({{"op", "db.set"}, {"path", own("coin")}, {"value", 5}}), "(ok)") << "the connection still works";
}

TEST_F(RequestLimitsTest, LongPathsAreRefused) {
  struct Case {
    const char* what;
    Json request;
    std::string fault;
  };
  const std::string tooMany = "Invalid path: more than 32 segments.";
  const std::string tooLong = "Invalid path: longer than 768 bytes.";
  // "/users" is a segment too, so pathOf(31) after it makes 32. "/users/" is 7 bytes, so 761 more
  // make 768, leading slash included. The path of 30,000 segments breaks both limits and gets the
  // length text. An update counts the joined path: 2 segments plus 31 make 33.
  const Case cases[] = {
      {"32 segments", {{"op", "db.get"}, {"path", "/users" + pathOf(31)}}, "(ok)"},
      {"33 segments", {{"op", "db.get"}, {"path", "/users" + pathOf(32)}}, tooMany},
      {"30,000 segments", {{"op", "db.set"}, {"path", pathOf(30000)}, {"value", 1}}, tooLong},
      {"769 bytes", {{"op", "db.get"}, {"path", "/users/" + std::string(762, 'k')}}, tooLong},
      {"768 bytes", {{"op", "db.get"}, {"path", "/users/" + std::string(761, 'k')}}, "(ok)"},
      {"update key past the segment limit",
       {{"op", "db.update"}, {"path", "/users/" + uid}, {"children", {{pathOf(31), 1}}}}, tooMany},
      {"listener", {{"op", "db.listen"}, {"id", 1}, {"path", "/users" + pathOf(40)}}, tooMany},
  };
  for (const Case& c : cases) EXPECT_EQ(faultOf(c.request), c.fault) << c.what;
}

TEST_F(RequestLimitsTest, OperatorWritesKeepTheSameBounds) {
  service->operatorWrite("/fixtures/deepest", nested(64));
  EXPECT_EQ(service->operatorRead("/fixtures/deepest"), nested(64));

  for (int levels : {65, 10000}) {
    try {
      service->operatorWrite("/fixtures/deeper", nested(levels));
      // Reached only if the write returned instead of throwing.
      ADD_FAILURE() << levels << " levels were stored";
    } catch (const RequestError& e) {
      EXPECT_EQ(e.what(), kTooDeep);
    }
  }
  EXPECT_THROW(service->operatorWrite(pathOf(33), 1), RequestError);
  EXPECT_THROW(service->operatorRead(pathOf(30000)), RequestError);
  // Neither refused write left a part of its value behind.
  EXPECT_TRUE(service->operatorRead("/fixtures/deeper").is_null());
}

}  // namespace
}  // namespace zv::backend::core
