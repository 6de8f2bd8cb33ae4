/*
 * Decides when a score earns an advert and keeps a growing pool of blocks; Preload must run before
 * Take can add any.
 */
#include "games/hexa/endless_rules.h"

#include "games/hexa/pieces.h"

namespace zv::games::hexa {

bool ScoreAdverts::scoreShown(int score) {
  // A score of 0 asks for none, as lastAdvertScore_ starts at 0.
  if (score % kEvery != 0 || score == lastAdvertScore_) return false;
  lastAdvertScore_ = score;
  return true;
}

void BlockPool::Preload(World& world, const std::vector<BlockScript*>& templates, Transform* parent) {
  world_ = &world;
  parent_ = parent;
  templates_ = templates;
  for (BlockScript* t : templates)
    for (int copy = 0; copy < 2; ++copy) {
      BlockScript* b = world.instantiate(*t, parent);
      b->gameObject().setActive(false);
      blocks_.push_back(b);
    }
}

BlockScript* BlockPool::Take() {
  // Nothing is reserved: until the block is activated, the next call returns the same one.
  for (BlockScript* b : blocks_)
    if (!b->gameObject().activeSelf()) return b;
  if (!world_ || templates_.empty()) return nullptr;
  BlockScript* b = world_->instantiate(*templates_.back(), parent_);
  b->gameObject().setActive(false);
  blocks_.push_back(b);
  return b;
}

}  // namespace zv::games::hexa
