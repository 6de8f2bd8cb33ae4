// The block puzzle drawn by the software renderer through the automation driver: the start
// screen, a game with a piece lifted over its shadow, the pause dialog over the blurred board and
// the skin carousel. With ZV_SCREENSHOT_DIR set the pictures are kept there (docs/screenshots is
// made so: match3030-*.png).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "tests/support/app_process.h"
#include "tests/support/screen_checks.h"

namespace zv::testing {
namespace {

using nlohmann::json;

TEST(BlockPuzzleScreenshots, StartGamePauseAndSkins) {
  AppProcess::Options options;
  options.extraArgs = {"--seed", "11", "--frame-rate", "30"};
  AppProcess app(options);
  auto must = [&](const json& command) {
    json r = app.send(command);
    EXPECT_EQ(r.value("ok", false), true) << command.dump() << " -> " << r.dump();
    return r;
  };
  const char* env = std::getenv("ZV_SCREENSHOT_DIR");
  const std::filesystem::path dir = env && *env ? std::filesystem::path(env) : app.dataDir();
  std::filesystem::create_directories(dir);
  auto shoot = [&](const std::string& what) {
    const auto file = dir / ("match3030-" + what + ".png");
    must({{"cmd", "screenshot"}, {"file", file.string()}});
    expectDrawn(file, 400);  // the board is dark by design
  };

  must({{"cmd", "ads"}, {"fill", false}});
  must({{"cmd", "setPref"}, {"key", "TOVIK_COINS"}, {"int", 150}});
  must({{"cmd", "setPref"}, {"key", "match3030"}, {"int", 48}});
  must({{"cmd", "advance"}, {"seconds", 0.5}});
  must({{"cmd", "call"}, {"path", "ayarlar"}, {"component", "ayarlar"}, {"method", "goto_match3030"}, {"args", json::array()}});
  ASSERT_EQ(must({{"cmd", "advance"}, {"seconds", 1}})["scene"], "match3030");
  shoot("start");

  must({{"cmd", "click"}, {"path", "//playBtn"}});
  must({{"cmd", "advance"}, {"seconds", 1}});
  // A few units on the board, then a piece held over free cells.
  auto pointer = [&](const char* phase, const json& at, double dy = 0, double dx = 0) {
    must({{"cmd", "pointer"}, {"phase", phase}, {"x", at[0].get<double>() + dx}, {"y", at[1].get<double>() + dy}});
  };
  const json grip = must({{"cmd", "get"}, {"path", "//polyominoHolder/Piece2/Unit0"}})["screen"];
  const json cell = must({{"cmd", "get"}, {"path", "//Cell_6_3"}})["screen"];
  pointer("down", grip);
  must({{"cmd", "frames"}, {"n", 2}});
  pointer("move", cell, -0.07);
  must({{"cmd", "advance"}, {"seconds", 1}});
  pointer("up", cell, -0.07);
  must({{"cmd", "advance"}, {"seconds", 1}});
  const json grip2 = must({{"cmd", "get"}, {"path", "//polyominoHolder/Piece0/Unit0"}})["screen"];
  const json cell2 = must({{"cmd", "get"}, {"path", "//Cell_3_6"}})["screen"];
  pointer("down", grip2);
  must({{"cmd", "frames"}, {"n", 2}});
  // Held a little off the cells it would take, so their shadow shows beside it.
  pointer("move", cell2, -0.064, 0.018);
  must({{"cmd", "advance"}, {"seconds", 1}});
  shoot("game");
  pointer("up", cell2, -0.064, 0.018);
  must({{"cmd", "advance"}, {"seconds", 1}});

  must({{"cmd", "click"}, {"path", "//pauseBtn"}});
  must({{"cmd", "advance"}, {"seconds", 0.5}});
  shoot("pause");
  must({{"cmd", "click"}, {"path", "//ResumeButton"}});
  must({{"cmd", "call"}, {"path", "//UIManager5"}, {"component", "UIManager5"}, {"method", "BackToMainMenu"}, {"args", json::array()}});
  must({{"cmd", "advance"}, {"seconds", 2.6}});
  shoot("game-over");
  must({{"cmd", "click"}, {"path", "//SkinsButton"}});
  must({{"cmd", "advance"}, {"seconds", 0.8}});
  // One swipe to the left: the next skin, locked, with its price and the unlock button.
  must({{"cmd", "pointer"}, {"phase", "down"}, {"x", 0.7}, {"y", 0.55}});
  must({{"cmd", "frames"}, {"n", 1}});
  for (int i = 1; i <= 4; ++i) {
    must({{"cmd", "pointer"}, {"phase", "move"}, {"x", 0.7 - 0.035 * i}, {"y", 0.55}});
    must({{"cmd", "frames"}, {"n", 1}});
  }
  must({{"cmd", "pointer"}, {"phase", "up"}, {"x", 0.56}, {"y", 0.55}});
  must({{"cmd", "advance"}, {"seconds", 1}});
  shoot("skins");
  EXPECT_EQ(app.finish(), 0);
}

}  // namespace
}  // namespace zv::testing
