// The executable as automation scripts see it: start, commands, bad input, screenshot, end.
#include <gtest/gtest.h>

#include "tests/support/screen_checks.h"
#include "tests/support/app_process.h"

namespace zv {
namespace {

using testing::AppProcess;
using nlohmann::json;

TEST(AutomationEndToEnd, StartsOnTheHubAndSurvivesBadInput) {
  AppProcess app;
  json state = app.send({{"cmd", "state"}});
  EXPECT_EQ(state["ok"], true);
  EXPECT_EQ(state["scene"], "menu");
  EXPECT_EQ(state["utc"], "2026-12-23T12:00:00Z");

  for (const char* bad : {"{", "42", "{\"cmd\": 3}", "{\"cmd\": \"get\"}", "{\"cmd\": \"click\", \"path\": \"nope\"}",
                          "{\"cmd\": \"type\", \"path\": \"Canvas\", \"text\": \"x\"}"}) {
    // sendLine passes the text on as it is, which send could not do for a line that is not valid
    // JSON.
    json r = app.sendLine(bad);
    EXPECT_EQ(r["ok"], false) << bad;
    // Each refusal must carry a reason, and the app must go on answering, as the next commands
    // show.
    EXPECT_TRUE(r["error"].is_string() && !r["error"].get<std::string>().empty()) << bad;
  }

  // Nested 60,000 levels deep, a line once overflowed the app's stack.
  json deep = app.sendLine(R"({"cmd": "setDb", "path": "/a", "value": )" + std::string(60000, '[') +
                           std::string(60000, ']') + "}");
  EXPECT_EQ(deep["error"], "the line is refused: JSON nested too deeply (over 64 levels)");

  json adv = app.send({{"cmd", "advance"}, {"seconds", 2}});
  // 2 s at 60 frames a second make 120. The count is exact only because none of the commands
  // before, refused ones included, advanced a frame.
  EXPECT_EQ(adv["frame"], 120);
  EXPECT_EQ(adv["utc"], "2026-12-23T12:00:02Z");
  EXPECT_EQ(app.send({{"cmd", "quit"}})["ok"], true);
  EXPECT_EQ(app.finish(), 0);
}

TEST(AutomationEndToEnd, ScreenshotShowsTheHubDrawnWithText) {
  AppProcess app;
  json texts = app.send({{"cmd", "texts"}});
  // The hub must have texts before a picture of it can be expected to show them.
  ASSERT_FALSE(texts["items"].empty());
  std::string file = (app.dataDir() / "hub.png").string();
  json shot = app.send({{"cmd", "screenshot"}, {"file", file}});
  // Without a written file the checks below would have nothing to read, so the test stops here and
  // prints the reply.
  ASSERT_EQ(shot["ok"], true) << shot.dump();
  EXPECT_EQ(shot["width"], 540);
  EXPECT_EQ(shot["height"], 960);
  testing::expectDrawn(file, 100);
  // No quit was sent, unlike in the test above.
  EXPECT_EQ(app.finish(), 0) << "end of input ends the app cleanly";
}

}  // namespace
}  // namespace zv
