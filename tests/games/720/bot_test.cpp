// Long play through the automation driver: a seeded bot that taps when the ball points right,
// in this process and through the zorvana executable, and the screenshots of a run.
#include <filesystem>

#include <unistd.h>

#include "platform/render/internal/draw/image.h"
#include "tests/games/720/in_process_app.h"
#include "tests/games/720/run_bot.h"
#include "tests/support/app_process.h"

namespace zv::games::run720::testing {
namespace {

using nlohmann::json;

// Music off: its beds take a while to render under the sanitizers and the bot does not listen.
class BotRun : public ::testing::Test {
 protected:
  void SetUp() override {
    PrefsStore::closeInstance();
    PrefsStore::instance().setInt(kMuteMusicKey, 1);
  }
  void TearDown() override { PrefsStore::closeInstance(); }
};

TEST_F(BotRun, ASeededBotReachesTwentyInARun) {
  Random::seed(2026);
  InProcessApp app;
  RunBot bot([&](const json& c) { return app.send(c); });
  const RunBot::Result r = bot.play(20, 90 * 60);
  EXPECT_GE(r.bestRun, 20) << r.runs << " runs, " << r.landings << " landings in " << r.frames << " frames";
  EXPECT_GE(r.landings, 5);
}

// The same bot against the executable, once the hub can launch the game: the launcher
// `goto_720` of "ayarlar" brings "Game" up as a player's tap would.
TEST_F(BotRun, TheExecutableLaunchedFromTheHubPlaysTheSame) {
  zv::testing::AppProcess app({.extraArgs = {"--seed", "2026"}});
  json ayarlar = app.send({{"cmd", "get"}, {"path", "//ayarlar"}});
  if (!ayarlar.value("exists", false)) GTEST_SKIP() << "the hub's launcher is not in this build yet";
  app.send({{"cmd", "setPref"}, {"key", kMuteMusicKey}, {"int", 1}});
  json launched = app.send({{"cmd", "call"}, {"path", "//ayarlar"}, {"component", "ayarlar"},
                            {"method", "goto_720"}, {"args", json::array()}});
  ASSERT_EQ(launched["ok"], true) << launched.dump();
  for (int i = 0; i < 100 && app.send({{"cmd", "state"}})["scene"] != kGameSceneName; ++i)
    app.send({{"cmd", "advance"}, {"seconds", 0.1}});
  ASSERT_EQ(app.send({{"cmd", "state"}})["scene"], kGameSceneName);
  app.send({{"cmd", "advance"}, {"seconds", 0.5}});
  RunBot bot([&](const json& c) { return app.send(c); });
  const RunBot::Result r = bot.play(20, 90 * 60);
  EXPECT_GE(r.bestRun, 20) << r.runs << " runs, " << r.landings << " landings";
  EXPECT_EQ(app.finish(), 0);
}

// Whether a picture shows the game and not an empty screen: enough pixels of a play colour.
int brightColourPixels(const render::Image& image) {
  int n = 0;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const auto p = image.pixel(x, y);
      const int hi = std::max({p.r, p.g, p.b}), lo = std::min({p.r, p.g, p.b});
      if (hi > 180 && hi - lo > 90) ++n;
    }
  return n;
}

// Pictures of the menu, a run in progress, the pause screen and a game over, small (a quarter
// of the executable's pixels) but enough to see the game drawn on each.
TEST_F(BotRun, ScreenshotsOfTheMenuARunThePauseAndGameOverShowTheGame) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("zv_720_shots_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  Random::seed(2026);
  InProcessApp app(270, 480);
  auto shoot = [&](const std::string& name) {
    const std::string file = (dir / ("720-" + name + ".png")).string();
    json r = app.send({{"cmd", "screenshot"}, {"file", file}});
    EXPECT_EQ(r["ok"], true) << r.dump();
    auto image = render::loadImage(file);
    EXPECT_TRUE(image.has_value()) << file;
    if (image) {
      EXPECT_GT(brightColourPixels(*image), 75) << name;
    }
  };
  app.send({{"cmd", "advance"}, {"seconds", 1}});
  shoot("menu");

  RunBot bot([&](const json& c) { return app.send(c); });
  bot.play(5, 60 * 60);
  app.send({{"cmd", "frames"}, {"n", 12}});
  shoot("run");
  EXPECT_EQ(app.send({{"cmd", "click"}, {"path", "//PauseButton"}})["ok"], true);
  app.send({{"cmd", "advance"}, {"seconds", 0.3}});
  shoot("pause");
  EXPECT_EQ(app.send({{"cmd", "click"}, {"path", "//ResumeButton"}})["ok"], true);

  // Tapping at once on every landing soon throws the ball out of view.
  for (int i = 0; i < 200 && !app.send({{"cmd", "get"}, {"path", "//GameOverScreen"}})["activeInHierarchy"]; ++i) {
    app.send({{"cmd", "tap"}, {"x", 0.5}, {"y", 0.45}});
    app.send({{"cmd", "advance"}, {"seconds", 0.4}});
  }
  ASSERT_EQ(app.send({{"cmd", "get"}, {"path", "//GameOverScreen"}})["activeInHierarchy"], true);
  app.send({{"cmd", "advance"}, {"seconds", 0.5}});
  shoot("game-over");
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace zv::games::run720::testing
