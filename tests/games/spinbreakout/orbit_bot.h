// A seeded player for Dedu Rorizava through the automation driver: Play (or Restart), then taps at
// seeded random moments, each one reversing the ring, until the ball dies.
#pragma once

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "tests/app/e2e/hub_session.h"

namespace zv::testing {

using nlohmann::json;

class OrbitBot {
 public:
  OrbitBot(HubSession& hub, unsigned seed) : hub_(hub), random_(seed) {}

  // From the start screen or the game-over card to the next game's end; returns its score.
  int playOneGame() {
    if (hub_.active("//PlayButton")) hub_.click("//PlayButton");
    else hub_.click("//RestartButton");
    hub_.advance(0.5);
    EXPECT_TRUE(hub_.active("//PauseButton")) << "in play";
    std::uniform_real_distribution<double> wait(0.15, 1.2);
    int taps = 0;
    int lastScore = 0;
    // A bounded game: three minutes of play at most.
    for (double played = 0; played < 180 && !hub_.active("//RestartButton"); ++taps) {
      hub_.must({{"cmd", "tap"}, {"x", 0.5}, {"y", 0.62}});
      const double w = wait(random_);
      hub_.advance(w);
      played += w;
      const int shown = std::stoi(hub_.text("//Header/ScoreText"));
      EXPECT_GE(shown, lastScore) << "the score only goes up in a game";
      lastScore = shown;
      const int best = storedBest();
      EXPECT_GE(best, lastBest_) << "the stored best went down";
      lastBest_ = best;
    }
    // A game the bot keeps alive for three minutes is left to itself: with the ring turning one way
    // and nobody steering, the ball finds the core. Bounded too.
    for (double waited = 0; waited < 600 && !hub_.active("//RestartButton"); waited += 2) hub_.advance(2);
    EXPECT_TRUE(hub_.active("//RestartButton")) << "the ball died (" << taps << " taps)";
    EXPECT_GT(taps, 1) << "launched and turned the ring at least once";
    hub_.advance(0.5);  // the final score rolls up to its value
    return std::stoi(hub_.text("//FinalScore"));
  }

  int storedBest() { return hub_.prefInt("spinbreakout"); }

 private:
  HubSession& hub_;
  std::mt19937 random_;
  int lastBest_ = 0;
};

}  // namespace zv::testing
