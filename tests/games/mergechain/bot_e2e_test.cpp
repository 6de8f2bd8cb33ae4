// A seeded bot plays whole games of Devur Odode through the automation driver, as QA scripts do:
// into the game through the hub's launcher, chains drawn with the finger on the tiles it reads
// off the screen, until no chain is left; then once more through the Restart button. All the
// while the stored best ("mergechain", the score the hub uploads) must never go down, and at the
// end it must be the highest score the games reached.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tests/games/mergechain/merge_bot.h"

namespace zv {
namespace {

using nlohmann::json;
using games::mergechain::testing::MergeBot;
using testing::AppProcess;

TEST(MergeChainBot, WholeGamesKeepTheStoredBestAtTheHighestScore) {
  AppProcess::Options options;
  options.extraArgs = {"--seed", "7", "--frame-rate", "30"};
  AppProcess app(options);
  MergeBot bot(app);
  // Adverts stay unfilled, so no interstitial covers the board; the requests are still made.
  bot.send({{"cmd", "ads"}, {"fill", false}});
  bot.send({{"cmd", "advance"}, {"seconds", 0.5}});
  bot.send({{"cmd", "call"}, {"path", "ayarlar"}, {"component", "ayarlar"}, {"method", "goto_merge"}, {"args", json::array()}});
  json state = bot.send({{"cmd", "advance"}, {"seconds", 1}});
  ASSERT_EQ(state["scene"], "mergechain");
  ASSERT_TRUE(bot.shown("//PlayButton"));
  bot.send({{"cmd", "click"}, {"path", "//PlayButton"}});
  bot.send({{"cmd", "advance"}, {"seconds", 0.5}});

  const int first = bot.playOneGame();
  EXPECT_EQ(bot.storedBest(), first) << "a first game's final score is the best";
  bot.send({{"cmd", "click"}, {"path", "//RestartButton"}});
  bot.send({{"cmd", "advance"}, {"seconds", 0.5}});
  EXPECT_FALSE(bot.shown("//PlayButton")) << "a restart goes straight into play";
  bot.playOneGame();

  EXPECT_EQ(bot.storedBest(), bot.highest());
  const json log = bot.send({{"cmd", "log"}});
  const auto& lines = log["lines"];
  if (bot.highest() >= 300) {
    EXPECT_NE(std::find(lines.begin(), lines.end(), "reklam_goster_tam_ekran"), lines.end())
        << "a 300-point band asks for an advert";
  }
  EXPECT_EQ(app.finish(), 0);
}

}  // namespace
}  // namespace zv
