// Member functions are bound through conversions compiled once in the engine (the registry header
// only forward-declares JSON); these pin what the automation `call` sees through them: each value
// type in and out, and every misuse reported as an error rather than thrown.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/internal/operations_json.h"
#include "platform/engine/internal/world.h"

namespace zv {
namespace {

using nlohmann::json;

// The members differ in return and parameter types, so binding them exercises a range of
// conversions. total and label carry over from one call to the next, and the expected results
// below depend on that.
struct Counter : Component {
  int total = 0;
  std::string label;
  void bump() { ++total; }
  int addTo(int n) { return total += n; }
  double half(double v) { return v / 2; }
  bool isOver(long long limit) { return total > limit; }
  std::string rename(const std::string& to) { return label = to; }
  float scaled(float f, unsigned times) { return f * float(times); }
};

class OperationsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Operations::add("Counter", "bump", &Counter::bump);
    Operations::add("Counter", "addTo", &Counter::addTo);
    Operations::add("Counter", "half", &Counter::half);
    Operations::add("Counter", "isOver", &Counter::isOver);
    Operations::add("Counter", "rename", &Counter::rename);
    Operations::add("Counter", "scaled", &Counter::scaled);
    // A callable that is not a member function needs the component type spelled out, and it
    // receives the raw arguments and builds its JSON result itself. This one ignores its
    // arguments, so no argument count is pinned for it.
    Operations::add<Counter>("Counter", "labelLength", [](Counter& c, const OperationArgs&) -> OperationResult {
      return json(c.label.size());
    });
    object = world.createObject("counter");
    counter = object->addComponent<Counter>();
  }
  OperationOutcome call(const std::string& method, json args) {
    return Operations::invoke(*object, "Counter", method, args);
  }

  World world;
  GameObject* object = nullptr;
  Counter* counter = nullptr;
};

TEST_F(OperationsTest, EveryValueTypeGoesInAndComesBack) {
  struct Case {
    const char* method;
    json args;
    json result;  // null: no result
  };
  // The rows run in order on one counter: bump makes total 1, addTo 4 makes it 5, and isOver 2
  // then compares 5 > 2. labelLength gives 3 only because rename has already stored "ada", so
  // reordering rows changes the expected values.
  const Case cases[] = {
      {"bump", json::array(), nullptr},
      {"addTo", {4}, 5},
      {"half", {3}, 1.5},
      {"isOver", {2}, true},
      {"rename", {"ada"}, "ada"},
      {"scaled", {1.5, 4}, 6.0},
      {"labelLength", json::array(), 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.method);
    const OperationOutcome out = call(c.method, c.args);
    ASSERT_TRUE(out.ok) << out.error;
    // A void member must succeed with no result at all, which is different from success with a
    // JSON null.
    if (c.result.is_null()) EXPECT_FALSE(out.result.has_value());
    else EXPECT_EQ(out.result.value_or(json()), c.result);
  }
  EXPECT_EQ(counter->total, 5);
  EXPECT_EQ(counter->label, "ada");
  EXPECT_TRUE(call("bump", nullptr).ok);  // no arguments at all counts as none
}

TEST_F(OperationsTest, MisuseIsAnErrorNotACrash) {
  struct Case {
    const char* component;
    const char* method;
    json args;
    const char* error;
  };
  const Case cases[] = {
      {"Counter", "addTo", json::array(), "\"Counter.addTo\" expects 1 argument(s)"},
      {"Counter", "addTo", {1, 2}, "\"Counter.addTo\" expects 1 argument(s)"},
      {"Counter", "addTo", json::object(), "\"Counter.addTo\" expects 1 argument(s)"},
      {"Counter", "nothing", json::array(), "\"Counter\" has no operation \"nothing\""},
      {"Missing", "bump", json::array(), "no component type \"Missing\" has operations"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.method);
    const OperationOutcome out = Operations::invoke(*object, c.component, c.method, c.args);
    EXPECT_FALSE(out.ok);
    EXPECT_EQ(out.error, c.error);
  }
  // The count is right here, so the failure comes from converting "four" to int. Only the start of
  // the message is pinned, as rfind from position 0 matches just a prefix. total still at 0 shows
  // that no refused call changed the counter.
  const OperationOutcome wrongType = call("addTo", {"four"});
  EXPECT_FALSE(wrongType.ok);
  EXPECT_EQ(wrongType.error.rfind("\"Counter.addTo\" ", 0), 0u) << wrongType.error;
  EXPECT_EQ(counter->total, 0);

  // Counter is registered but this object never got one, so the error must differ from that for
  // the unknown type "Missing" above.
  GameObject* bare = world.createObject("bare");
  EXPECT_EQ(Operations::invoke(*bare, "Counter", "bump", json::array()).error,
            "the object has no \"Counter\" component");
}

}  // namespace
}  // namespace zv
