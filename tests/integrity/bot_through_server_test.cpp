// One seeded bot run the whole way: the zorvana executable on a judging zorvana-server, signed
// up, into the stacking game from the hub, a tower built by the repo's bot, and back to the hub,
// whose upload of every key the server must count rather than hold.
#include <gtest/gtest.h>

#include <thread>

#include "backend/service.h"
#include "tests/app/e2e/hub_session.h"
#include "tests/e2e_server/server_process.h"
#include "tests/games/stack/tower_bot.h"

namespace zv::integrity::testing {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;
using zv::testing::HubSession;
using zv::testing::ServerProcess;

bool waitReal(HubSession& hub, const std::function<bool()>& done, std::chrono::milliseconds within = 10s) {
  return zv::testing::eventuallyReal(
      [&] {
        hub.advance(0.05);
        return done();
      },
      within);
}

TEST(BotThroughServer, AStackingRunFromTheHubIsCountedNotHeld) {
  ServerProcess server(json{{"plausibility", true}});
  HubSession::Options o;
  o.clock = "";  // the real time: the server judges by its own clock
  o.extraArgs = {"--backend", server.url()};
  HubSession hub(o);
  hub.submitAccount("stacker@example.com", "secret1", "signup_bt");
  ASSERT_TRUE(waitReal(hub, [&] { return !hub.active("//Profile_panel") && !hub.active("//yukleniyor"); }));
  hub.closeDailyReward();
  std::string uid;
  const json users = server.read("/users");
  for (auto& [id, record] : users.items()) uid = id;
  ASSERT_FALSE(uid.empty());

  hub.call("//ayarlar", "ayarlar", "goto_stacktheblocks");
  const auto launchedAt = std::chrono::steady_clock::now();
  const double deviceStart = hub.must({{"cmd", "state"}})["unscaledTime"].get<double>();
  ASSERT_TRUE(waitReal(hub, [&] { return hub.scene() == "Main Scene"; }));
  hub.advance(1);
  hub.click("//PlayButton");
  games::stack::testing::TowerBot bot([&](const json& c) { return hub.must(c); }, 60);
  ASSERT_TRUE(bot.stack(20));
  ASSERT_TRUE(bot.miss());
  hub.advance(0.3);
  const int score = bot.score();
  ASSERT_GE(score, 20);
  // A phone plays in real time; the headless device may run its frames faster than that, and the
  // server only sees real time pass.
  const auto deviceTime = std::chrono::duration<double>(hub.must({{"cmd", "state"}})["unscaledTime"].get<double>() - deviceStart);
  const auto realTime = std::chrono::steady_clock::now() - launchedAt;
  if (deviceTime > realTime) std::this_thread::sleep_for(deviceTime - realTime);

  hub.click("//GameOverHomeButton");
  ASSERT_TRUE(waitReal(hub, [&] { return server.read("/users/" + uid + "/stacktheblocks") == score; }, 20s));
  backend::core::ServiceOptions operatorSide;
  operatorSide.dataDir = server.backendDir();
  backend::core::Service review(operatorSide);
  EXPECT_TRUE(review.reviewQueue().scores.empty()) << "a bot's run is no cheat";
  const backend::core::PlayerReview play = review.playerReview(uid);
  ASSERT_EQ(play.play.size(), 1u);
  EXPECT_EQ(play.play[0].game, "stacktheblocks");
  EXPECT_EQ(play.play[0].runs, 1);
}

}  // namespace
}  // namespace zv::integrity::testing
