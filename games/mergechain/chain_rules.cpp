/*
 * Picks the chain step by testing in a fixed order. Backtrack must come before Extend: the
 * previous tile is usually an equal neighbour as well, and would otherwise join again instead of
 * shortening the chain.
 */
#include "games/mergechain/chain_rules.h"

namespace zv::games::mergechain {

ChainStep chainStepFor(const ChainLink* previous, const ChainLink& last, const ChainLink& hovered, bool anyValue) {
  if (hovered.point == last.point) return ChainStep::Stay;
  if (previous && hovered.point == previous->point) return ChainStep::Backtrack;
  if ((hovered.id == last.id || anyValue) && areNeighbours(hovered.point, last.point)) return ChainStep::Extend;
  return ChainStep::FollowPointer;
}

}  // namespace zv::games::mergechain
