#include "games/mergechain/chain_rules.h"

namespace zv::games::mergechain {

ChainStep chainStepFor(const std::vector<ChainLink>& chain, const ChainLink& hovered, bool anyValue) {
  if (chain.empty()) return ChainStep::FollowPointer;
  const ChainLink& last = chain.back();
  if (hovered.point == last.point) return ChainStep::Stay;
  if (chain.size() >= 2 && hovered.point == chain[chain.size() - 2].point) return ChainStep::Backtrack;
  if ((hovered.id == last.id || anyValue) && areNeighbours(hovered.point, last.point)) return ChainStep::Extend;
  return ChainStep::FollowPointer;
}

}  // namespace zv::games::mergechain
