// A seeded player for Devur Odode through the automation driver: it reads the board off the
// screen, draws the longest chain of equal neighbours with the finger, and lets the tiles land.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tests/support/app_process.h"

namespace zv::games::mergechain::testing {

using nlohmann::json;
using zv::testing::AppProcess;

struct Tile {
  std::string text;
  double x = 0, y = 0;  // viewport point of its centre
};

class MergeBot {
 public:
  explicit MergeBot(AppProcess& app) : app_(app) {}

  json send(const json& command) {
    json reply = app_.send(command);
    EXPECT_EQ(reply["ok"], true) << command.dump() << " -> " << reply.dump();
    return reply;
  }

  // The board as the screen shows it: each tile's number and where its centre is, arranged in
  // rows and columns by position (tiles sit on a regular grid once they have landed).
  std::map<std::pair<int, int>, Tile> readBoard() {
    std::vector<Tile> tiles;
    const json texts = send({{"cmd", "texts"}, {"path", "Board"}});
    for (const json& item : texts["items"]) {
      std::string path = item["path"];
      path = path.substr(0, path.rfind('/'));
      if (path.find("/Item.") == std::string::npos) continue;  // only tiles
      json at = send({{"cmd", "get"}, {"path", path}})["screen"];
      tiles.push_back({item["text"], at[0], at[1]});
    }
    std::map<std::pair<int, int>, Tile> board;
    if (tiles.size() < 2) return board;
    double left = 1, top = 0, step = 1;
    for (const Tile& t : tiles) {
      left = std::min(left, t.x);
      top = std::max(top, t.y);
    }
    for (const Tile& a : tiles)
      for (const Tile& b : tiles)
        if (double d = std::abs(a.x - b.x); d > 0.02) step = std::min(step, d);
    const double rowStep = step * 1080.0 / 1920.0;  // square cells: viewport units differ per axis
    for (const Tile& t : tiles)
      board[{int(std::lround((top - t.y) / rowStep)), int(std::lround((t.x - left) / step))}] = t;
    return board;
  }

  // The longest chain of equal neighbours (up to six), by depth-first search.
  static std::vector<std::pair<int, int>> longestChain(const std::map<std::pair<int, int>, Tile>& board) {
    std::vector<std::pair<int, int>> best, path;
    std::function<void()> grow = [&] {
      if (path.size() > best.size()) best = path;
      if (path.size() >= 6) return;
      auto [r, c] = path.back();
      const std::string& value = board.at(path.back()).text;
      for (auto next : {std::pair{r, c + 1}, std::pair{r, c - 1}, std::pair{r - 1, c}, std::pair{r + 1, c}}) {
        auto it = board.find(next);
        if (it == board.end() || it->second.text != value || std::find(path.begin(), path.end(), next) != path.end())
          continue;
        path.push_back(next);
        grow();
        path.pop_back();
      }
    };
    for (const auto& [cell, tile] : board) {
      path = {cell};
      grow();
    }
    return best;
  }

  void drawChain(const std::map<std::pair<int, int>, Tile>& board, const std::vector<std::pair<int, int>>& chain) {
    auto pointer = [&](const char* phase, const Tile& t) {
      send({{"cmd", "pointer"}, {"phase", phase}, {"x", t.x}, {"y", t.y}});
      send({{"cmd", "frames"}, {"n", 1}});
    };
    pointer("down", board.at(chain.front()));
    for (std::size_t i = 1; i < chain.size(); ++i) pointer("move", board.at(chain[i]));
    pointer("up", board.at(chain.back()));
  }

  bool shown(const std::string& path) {
    json r = send({{"cmd", "get"}, {"path", path}});
    return r["exists"] == true && r["activeInHierarchy"] == true;
  }
  int storedBest() {
    json r = send({{"cmd", "pref"}, {"key", "mergechain"}});
    return r["exists"] == true ? r["int"].get<int>() : 0;
  }
  int shownScore() { return std::stoi(send({{"cmd", "get"}, {"path", "//Score"}})["text"].get<std::string>()); }

  // Plays until the game-over screen; returns the final score.
  int playOneGame() {
    int moves = 0;
    while (!shown("//RestartButton")) {
      const auto board = readBoard();
      const auto chain = longestChain(board);
      if (chain.size() >= 3) {
        drawChain(board, chain);
        ++moves;
      }
      // Long enough for the new tiles to land and the score to finish rolling.
      send({{"cmd", "advance"}, {"seconds", 0.8}});
      const int best = storedBest();
      EXPECT_GE(best, lastBest_) << "the stored best went down after move " << moves;
      lastBest_ = best;
      highest_ = std::max(highest_, shownScore());
      EXPECT_LT(moves, 400) << "a game that never ends";
      if (moves >= 400) break;
    }
    EXPECT_GT(moves, 0);
    const int final = std::stoi(send({{"cmd", "get"}, {"path", "//FinalScore"}})["text"].get<std::string>());
    highest_ = std::max(highest_, final);
    return final;
  }

  int highest() const { return highest_; }

 private:
  AppProcess& app_;
  int lastBest_ = 0;
  int highest_ = 0;
};

}  // namespace zv::games::mergechain::testing
