// The games' score bounds against the repo's seeded bots playing the real games in the zorvana
// executable: each run's score and the device time it took, from the launcher's call (where the
// hub writes `where`) to the final score, go through the same judgement a server makes. A bound a
// bot run exceeds would hold a legitimate player's score: a false positive.
//
// One seed per game by default; ZV_BOT_SEEDS=N plays N seeds of each for a longer measurement. The
// runs print each game's best rate in points per minute.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <string>

#include "backend/plausibility.h"
#include "tests/games/720/run_bot.h"
#include "tests/games/hexa/zuro_bot.h"
#include "tests/app/e2e/hub_session.h"
#include "tests/games/mergechain/merge_bot.h"
#include "tests/games/roundball/arena_bot.h"
#include "tests/games/spinbreakout/orbit_bot.h"
#include "tests/games/stack/tower_bot.h"

namespace zv::integrity::testing {
namespace {

using nlohmann::json;
using zv::testing::HubSession;

struct BotRun {
  int score = 0;
  double seconds = 0;  // device time from the launch to the final score
};

// A device on the hub, its random draws seeded (the later --seed wins over the session's own).
class Device {
 public:
  explicit Device(unsigned seed) : hub_({.extraArgs = {"--seed", std::to_string(seed)}}) {
    must({{"cmd", "setPref"}, {"key", "MuteMusic"}, {"int", 1}});
  }
  json must(const json& c) { return hub_.must(c); }
  double now() { return must({{"cmd", "state"}})["unscaledTime"].get<double>(); }
  // The hub's launcher opens the game; the play time starts here.
  void launch(const std::string& operation, const std::string& scene) {
    must({{"cmd", "advance"}, {"seconds", 0.5}});
    started_ = now();
    must({{"cmd", "call"}, {"path", "//ayarlar"}, {"component", "ayarlar"}, {"method", operation}, {"args", json::array()}});
    for (int i = 0; i < 60 && must({{"cmd", "state"}})["scene"] != scene; ++i) must({{"cmd", "advance"}, {"seconds", 0.1}});
    EXPECT_EQ(must({{"cmd", "state"}})["scene"], scene);
  }
  bool shown(const std::string& path) {
    json r = must({{"cmd", "get"}, {"path", path}});
    return r["exists"] == true && r["activeInHierarchy"] == true;
  }
  int number(const std::string& path) { return std::stoi(must({{"cmd", "get"}, {"path", path}})["text"].get<std::string>()); }
  BotRun done(int score) { return {score, now() - started_}; }
  HubSession& hub() { return hub_; }

 private:
  HubSession hub_;
  double started_ = 0;
};

BotRun stackRun(unsigned seed) {
  Device d(seed);
  d.launch("goto_stacktheblocks", "Main Scene");
  d.must({{"cmd", "advance"}, {"seconds", 1}});
  d.must({{"cmd", "click"}, {"path", "//PlayButton"}});
  games::stack::testing::TowerBot bot([&](const json& c) { return d.must(c); }, 60);
  // Perfect placements, every few a chop by the seed: as fast as the block lets a player tap.
  bot.stack(40, 3 + static_cast<int>(seed % 4), 0.2);
  bot.miss();
  d.must({{"cmd", "advance"}, {"seconds", 0.3}});
  return d.done(bot.score());
}

BotRun zuroRun(unsigned seed) {
  Device d(seed);
  d.launch("goto_hexa", "MainMenu");
  d.must({{"cmd", "advance"}, {"seconds", 0.3}});
  d.must({{"cmd", "click"}, {"path", "//PlayButton"}});
  for (int i = 0; i < 30 && d.must({{"cmd", "state"}})["scene"] != "MainGame"; ++i) d.must({{"cmd", "advance"}, {"seconds", 0.1}});
  d.must({{"cmd", "advance"}, {"seconds", 0.5}});
  games::hexa::testing::ZuroBot bot([&](const json& c) { return d.must(c); }, seed);
  while (!bot.shown("//GameOverPanel") && bot.taps() < 150) bot.tapOffCentre();
  return d.done(d.number("//ScoreText"));
}

BotRun run720(unsigned seed) {
  Device d(seed);
  d.launch("goto_720", "Game");
  d.must({{"cmd", "advance"}, {"seconds", 0.5}});
  games::run720::testing::RunBot bot([&](const json& c) { return d.must(c); });
  const auto result = bot.play(60, 60 * 120);
  return d.done(result.bestRun);
}

BotRun mergeRun(unsigned seed) {
  Device d(seed);
  d.launch("goto_merge", "mergechain");
  d.must({{"cmd", "click"}, {"path", "//PlayButton"}});
  d.must({{"cmd", "advance"}, {"seconds", 0.5}});
  games::mergechain::testing::MergeBot bot(d.hub().app());
  return d.done(bot.playOneGame());
}

// A game may die at once: a few, until one scores; the play time counts them all, as a server's.
BotRun orbitRun(unsigned seed) {
  Device d(seed);
  d.launch("goto_SpinBreakout", "SpinBreakout");
  d.hub().waitFor([&] { return d.hub().active("//PlayButton"); }, 1);
  zv::testing::OrbitBot bot(d.hub(), seed);
  int best = 0;
  for (int game = 0; game < 3 && best == 0; ++game) best = std::max(best, bot.playOneGame());
  return d.done(best);
}

BotRun arenaRun(unsigned seed) {
  Device d(seed);
  d.hub().setPref("Audio", 0);
  d.launch("goto_roundball", "RoundBall_menu");
  d.hub().advance(1.5);  // the menu's fade-in
  zv::testing::RoundBallBot bot(d.hub());
  int best = 0;
  for (int game = 0; game < 4 && best == 0; ++game) {
    best = std::max(best, bot.playOneGame());
    d.hub().advance(1.5);
  }
  return d.done(best);
}

struct GameBots {
  const char* game;
  BotRun (*play)(unsigned seed);
};

class BotBounds : public ::testing::TestWithParam<GameBots> {};

TEST_P(BotBounds, NoSeededBotRunIsHeld) {
  const char* env = std::getenv("ZV_BOT_SEEDS");
  const int seeds = env && *env ? std::max(1, std::atoi(env)) : 1;
  const catalog::GameInfo game = *catalog::gameByKey(GetParam().game);
  const backend::core::PlausibilitySettings settings;
  int held = 0;
  double bestRate = 0;
  for (int i = 0; i < seeds; ++i) {
    const unsigned seed = 1000u + static_cast<unsigned>(i) * 7919u;
    const BotRun run = GetParam().play(seed);
    const auto playedMs = static_cast<std::int64_t>(run.seconds * 1000);
    const std::int64_t allowed = backend::core::allowedScore(game, playedMs, settings);
    if (run.score > allowed) ++held;
    if (run.seconds > 0) bestRate = std::max(bestRate, run.score * 60.0 / run.seconds);
    std::cout << GetParam().game << " seed " << seed << ": " << run.score << " points in " << run.seconds
              << " s, allowed " << allowed << (run.score > allowed ? "  HELD" : "") << std::endl;
    EXPECT_GT(run.score, 0) << "the bot scored";
  }
  std::cout << GetParam().game << ": " << held << " of " << seeds << " runs held; best rate " << bestRate
            << " points per minute (bound " << game.pointsPerMinute << ")" << std::endl;
  EXPECT_EQ(held, 0);
}

INSTANTIATE_TEST_SUITE_P(Games, BotBounds,
                         ::testing::Values(GameBots{"stacktheblocks", stackRun}, GameBots{"hexa", zuroRun},
                                           GameBots{"720", run720}, GameBots{"mergechain", mergeRun},
                                           GameBots{"spinbreakout", orbitRun}, GameBots{"roundball", arenaRun}),
                         [](const auto& info) { return std::string(info.param.game == std::string("720") ? "run720" : info.param.game); });

}  // namespace
}  // namespace zv::integrity::testing
