// The endless run's bookkeeping, apart from the scene: when a score earns a full-screen advert,
// and the pool the arriving blocks come from.
#pragma once

#include <vector>

#include "platform/engine/engine.h"

namespace zv::games::hexa {

class BlockScript;

// A full-screen advert on every score that is a multiple of 300 other than the score of the last
// advert (so a score that stays on 300 asks once).
class ScoreAdverts {
 public:
  static constexpr int kEvery = 300;
  // True when this score asks for an advert now.
  bool scoreShown(int score);
  int lastAdvertScore() const { return lastAdvertScore_; }

 private:
  int lastAdvertScore_ = 0;
};

// Two inactive copies of every block template, in template order; a block is handed out as the
// first inactive one in that order, and when all are in use a copy of the last template joins.
class BlockPool {
 public:
  void Preload(World& world, const std::vector<BlockScript*>& templates, Transform* parent);
  BlockScript* Take();
  const std::vector<BlockScript*>& blocks() const { return blocks_; }

 private:
  World* world_ = nullptr;
  Transform* parent_ = nullptr;
  std::vector<BlockScript*> templates_;
  std::vector<BlockScript*> blocks_;
};

}  // namespace zv::games::hexa
