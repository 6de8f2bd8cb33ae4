// The figures the console samples by itself: nothing while nobody uses the console, and once an
// operator does, each contest day's players (counted once however many games they scored in) and
// scores.
#include <gtest/gtest.h>

#include <thread>

#include "backend/utc_calendar.h"
#include "tests/console/console_fixture.h"

namespace zv::server::testing {
namespace {

Json readTree(const TestServer& server, const std::string& path) {
  backend::core::ServiceOptions options;
  options.dataDir = server.dir() / "backend";
  backend::core::Service service(options);
  return service.operatorRead(path);
}

TEST(ConsoleFigures, TheDailyTallyWaitsForAnOperatorThenCountsEachPlayerOnce) {
  TestServer server([](ServerSettings& s) { s.consoleSampleMs = 50; });
  addOperator(server);
  WsClient a(server.port()), b(server.port());
  const std::string ua = a.signUp("a@example.com"), ub = b.signUp("b@example.com");
  ASSERT_TRUE(a.call({{"op", "db.update"}, {"path", "/users/" + ua}, {"children", {{"/hexa/", 120}, {"/720/", 35}}}})["ok"]);
  ASSERT_TRUE(b.call({{"op", "db.update"}, {"path", "/users/" + ub}, {"children", {{"/hexa/", 80}, {"/roundball/", 0}}}})["ok"]);

  std::this_thread::sleep_for(std::chrono::milliseconds(600));  // a dozen sampling steps
  EXPECT_TRUE(readTree(server, "/consoleDaily").is_null()) << "figures were taken with nobody at the console";

  ASSERT_EQ(consoleSignIn(server.port()).status, 200u);
  const std::int64_t now = std::chrono::duration_cast<std::chrono::milliseconds>(
                               std::chrono::system_clock::now().time_since_epoch()).count();
  const std::string day = backend::core::utcDate(backend::core::latestContestClose(now) + backend::core::kDayMs);
  const Json want = {{"players", 2}, {"scores", 3}};  // a zero is no score
  EXPECT_TRUE(eventually([&] { return readTree(server, "/consoleDaily/" + day) == want; }))
      << readTree(server, "/consoleDaily").dump();
}

}  // namespace
}  // namespace zv::server::testing
