/*
 * Feeds JSON command lines to a `Driver` and checks both the reply and the effect on the objects
 * behind it. The fixture owns the world, preferences, virtual clock and system services and lends
 * the driver pointers to them, so a test can send a command and inspect the object, or change the
 * object and ask through a command. Frames go through `runFrame`, which moves clock and world
 * together. The context gets no backend, so commands that need one answer with an error.
 */
#include <gtest/gtest.h>

#include "platform/automation/internal/driver.h"
#include "platform/engine/internal/log.h"
#include "platform/engine/internal/operations.h"
#include "platform/engine/internal/prefs_store.h"
#include "platform/engine/internal/world.h"
#include "platform/system/internal/clock.h"
#include "platform/system/internal/reachability.h"
#include "platform/system/internal/share_sheet.h"
#include "platform/system/internal/url_opener.h"

namespace zv::automation {
namespace {

struct Greeter : Component {
  int greeted = 0;
  void greet() { ++greeted; }
  int add(int a, int b) { return a + b; }
};

class DriverTest : public ::testing::Test {
 protected:
  DriverTest() : clock(sys::DeviceClock::virtualAt(*sys::parseUtc("2026-12-23T17:30:00Z"))), shares("/tmp") {
    Context ctx;
    ctx.world = &world;
    ctx.prefs = &prefs;
    ctx.clock = &clock;
    ctx.urls = &urls;
    ctx.shares = &shares;
    ctx.reachability = &network;
    // One frame moves the clock and the world by the same 1/60 s. Stepping one without the other
    // would let the reported time drift away from the simulation.
    ctx.runFrame = [this] {
      clock.advance(1.0 / 60);
      world.step(1.0f / 60);
    };
    driver = std::make_unique<Driver>(std::move(ctx));
    // The scene must be registered before it can be loaded by name. Its object gives the tests the
    // path "firebase".
    world.registerScene("menu", [](World& w) { w.createObject("firebase")->addComponent<Greeter>(); });
    world.loadScene("menu");
    Operations::add("Greeter", "greet", &Greeter::greet);
    Operations::add("Greeter", "add", &Greeter::add);
  }
  Json send(const std::string& line) { return Json::parse(driver->handleLine(line)); }

  World world;
  PrefsStore prefs;
  sys::DeviceClock clock;
  sys::UrlOpener urls;
  sys::ShareSheet shares;
  sys::Reachability network;
  // Declared last so that it is destroyed first, while the members its context points to still
  // exist.
  std::unique_ptr<Driver> driver;
};

TEST_F(DriverTest, BadInputAnswersWithAnErrorAndTheSessionGoesOn) {
  struct Case {
    std::string line, error;
  } cases[] = {
      {"not json", "the line is not a JSON object"},
      {"[1,2]", "the line is not a JSON object"},
      {R"({"x":1})", "missing argument \"cmd\" (the command's name)"},
      {R"({"cmd":"fly"})", "unknown command \"fly\""},
      {R"({"cmd":"advance"})", "missing argument \"seconds\""},
      {R"({"cmd":"advance","seconds":"a"})", "argument \"seconds\" must be a number"},
      {R"({"cmd":"frames","n":-1})", "\"n\" must be a whole number from 0 to 1000000"},
      {R"({"cmd":"children","path":"nowhere"})", "no object at \"nowhere\""},
      {R"({"cmd":"setPref","key":"k"})", "setPref needs one of \"int\", \"float\" or \"string\""},
      {R"({"cmd":"setPref","key":"k","int":4294967296})", "\"int\" must fit in 32 bits"},
      {R"({"cmd":"key","key":"f13"})", "unknown key \"f13\""},
      {R"({"cmd":"pointer","phase":"down","x":2,"y":0})", "\"x\" and \"y\" are viewport coordinates from 0 to 1"},
      {R"({"cmd":"call","path":"firebase","component":"Greeter","method":"fly"})",
       "\"Greeter\" has no operation \"fly\""},
      {R"({"cmd":"call","path":"firebase","component":"Greeter","method":"add","args":[1]})",
       "\"Greeter.add\" expects 2 argument(s)"},
      {R"({"cmd":"db","path":"/version"})", "the backend is not available"},
  };
  // One driver takes the whole table, so a line that upset it would show in the rows after it; the
  // `state` command at the end must still succeed.
  for (auto& c : cases) {
    Json r = send(c.line);
    EXPECT_EQ(r["ok"], false) << c.line;
    EXPECT_EQ(r["error"], c.error) << c.line;
  }
  EXPECT_EQ(send(R"({"cmd":"state"})")["ok"], true);
}

// Lines nested thousands of levels deep once overflowed the stack while being parsed: they are
// refused with a reply, wherever the nesting sits (the line itself, a `setDb` value, `call`
// arguments), and the session goes on.
TEST_F(DriverTest, HostileLinesAreRefusedBeforeTheyAreParsed) {
  // `nested(3)` gives "[[[]]]", which is valid JSON, so depth is all there is to object to.
  auto nested = [](int levels) { return std::string(levels, '[') + std::string(levels, ']'); };
  const std::string tooDeep = "the line is refused: JSON nested too deeply (over 64 levels)";
  // The line's own object counts as a level: 64 arrays inside it make 65 and are refused. The long
  // text is 17 * 1048576 = 17825792 bytes, past the limit of 16777216. The last row never closes
  // its braces yet gets the depth answer, not the one for broken JSON, so depth has to be judged
  // before the parse.
  struct Case {
    std::string line, error;
  } cases[] = {
      {nested(60000), tooDeep},
      {R"({"cmd":"setDb","path":"/a","value":)" + nested(5000) + "}", tooDeep},
      {R"({"cmd":"call","path":"firebase","component":"Greeter","method":"greet","args":)" + nested(5000) + "}",
       tooDeep},
      {R"({"cmd":"setDb","path":"/a","value":)" + nested(64) + "}", tooDeep},
      {R"({"cmd":"setDb","path":"/a","value":")" + std::string(17u << 20, 'x') + "\"}",
       "the line is refused: JSON text too large (over 16777216 bytes)"},
      {"{\"cmd\":\"state\"" + std::string(30000, '{'), tooDeep},
  };
  for (auto& c : cases) {
    Json r = send(c.line);
    EXPECT_EQ(r["ok"], false) << c.line.substr(0, 80);
    EXPECT_EQ(r["error"], c.error) << c.line.substr(0, 80);
  }
  // Brackets inside a text are not nesting, and 63 levels inside the line's object still pass.
  EXPECT_EQ(send(R"({"cmd":"state","note":")" + std::string(5000, '[') + "\"}")["ok"], true);
  Json r = send(R"({"cmd":"setDb","path":"/a","value":)" + nested(63) + "}");
  EXPECT_EQ(r["error"], "the backend is not available") << "the depth limit let it through to the command";
}

TEST_F(DriverTest, AdvanceRunsFramesAtTheSimulatedRateAndMovesTheClock) {
  // One second is 60 frames of 1/60 s, and three more make 63. The later jump to 18:00 must leave
  // that count alone.
  Json r = send(R"({"cmd":"advance","seconds":1})");
  EXPECT_EQ(r["frame"], 60);
  EXPECT_EQ(r["scene"], "menu");
  EXPECT_EQ(r["utc"], "2026-12-23T17:30:01Z");
  r = send(R"({"cmd":"frames","n":3})");
  EXPECT_EQ(r["frame"], 63);
  r = send(R"({"cmd":"clock","utc":"2026-12-23T18:00:00Z"})");
  EXPECT_EQ(r["utc"], "2026-12-23T18:00:00Z");
  EXPECT_EQ(r["frame"], 63) << "setting the clock runs no frame";
}

// The field used in `setPref` decides the stored type, so the key "720" holds an int and "name"
// answers without an "int". A key written in a named space does not exist when it is asked for
// without that space.
TEST_F(DriverTest, PrefsKeepTheirTypeAndSpace) {
  send(R"({"cmd":"setPref","key":"720","int":12})");
  send(R"({"cmd":"setPref","key":"TOVIK_COINS","int":5,"space":"ShootyClocks"})");
  send(R"({"cmd":"setPref","key":"name","string":"ada"})");
  EXPECT_EQ(send(R"({"cmd":"pref","key":"720"})")["int"], 12);
  EXPECT_EQ(send(R"({"cmd":"pref","key":"TOVIK_COINS"})")["exists"], false);
  EXPECT_EQ(send(R"({"cmd":"pref","key":"TOVIK_COINS","space":"ShootyClocks"})")["int"], 5);
  Json s = send(R"({"cmd":"pref","key":"name"})");
  EXPECT_EQ(s["string"], "ada");
  EXPECT_FALSE(s.contains("int"));
}

TEST_F(DriverTest, CallInvokesRegisteredOperations) {
  EXPECT_EQ(send(R"({"cmd":"call","path":"firebase","component":"Greeter","method":"greet"})")["ok"], true);
  EXPECT_EQ(world.find("firebase")->getComponent<Greeter>()->greeted, 1);
  EXPECT_EQ(send(R"({"cmd":"call","path":"firebase","component":"Greeter","method":"add","args":[2,3]})")["result"], 5);
}

TEST_F(DriverTest, LogNetworkAndOpened) {
  // The log is not a member of the fixture and may already hold lines, so the test asks from the
  // current count onwards. `next` is then the value to pass as `since` in a following request.
  std::size_t before = log::lineCount();
  log::info("guncellendi");
  Json r = send(R"({"cmd":"log","since":)" + std::to_string(before) + "}");
  ASSERT_EQ(r["lines"].size(), 1u);
  EXPECT_EQ(r["lines"][0], "guncellendi");
  EXPECT_EQ(r["next"], before + 1);

  send(R"({"cmd":"network","reachable":false})");
  EXPECT_FALSE(network.reachable());
  urls.open("mailto:support@example.com");
  EXPECT_EQ(send(R"({"cmd":"opened"})")["urls"][0], "mailto:support@example.com");
}

TEST_F(DriverTest, PointerAndKeyReachTheInput) {
  // Pointer and key commands are checked after a frame has run. Viewport fractions become world
  // units: 0.5 gives 540 and 0.25 gives 480, which means a 1080 by 1920 area. The pointer's
  // release and the key press are sent together and must both show after a single frame.
  send(R"({"cmd":"pointer","phase":"down","x":0.5,"y":0.25})");
  send(R"({"cmd":"frames","n":1})");
  EXPECT_TRUE(world.input().pointerHeld());
  EXPECT_FLOAT_EQ(world.input().pointerPosition().x, 540);
  EXPECT_FLOAT_EQ(world.input().pointerPosition().y, 480);
  send(R"({"cmd":"pointer","phase":"up","x":0.5,"y":0.25})");
  send(R"({"cmd":"key","key":"back","phase":"down"})");
  send(R"({"cmd":"frames","n":1})");
  EXPECT_TRUE(world.input().getKey(Key::Back));
  EXPECT_FALSE(world.input().pointerHeld());
}

TEST_F(DriverTest, QuitEndsTheSession) {
  EXPECT_EQ(send(R"({"cmd":"quit"})")["ok"], true);
  EXPECT_TRUE(driver->quitRequested());
}

}  // namespace
}  // namespace zv::automation
