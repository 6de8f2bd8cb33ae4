// The rules of drawing a chain, apart from the tiles that show it: what hovering a tile does to
// the chain, when a released chain resolves, what it scores and what it turns into.
#pragma once

#include "games/mergechain/item_point.h"

namespace zv::games::mergechain {

struct ChainLink {
  ItemPoint point;
  int id = 0;  // the tile's value (its row in the value table)
};

enum class ChainStep {
  Stay,           // the hovered tile is the chain's last one
  Backtrack,      // back over the previous tile: the last one leaves the chain
  Extend,         // an equal (or, while swapping, any) neighbour joins the chain
  FollowPointer,  // anything else: the open segment follows the pointer
};

// What hovering `hovered` does to a chain ending in `last` (after `previous`, null for a chain of
// one). No membership test: a tile already in the chain (other than the previous one) may join
// again, and then counts twice. `anyValue` is the swap power-up, which links tiles of any values.
ChainStep chainStepFor(const ChainLink* previous, const ChainLink& last, const ChainLink& hovered, bool anyValue);

// A released chain resolves when the length check is off or it holds enough members.
constexpr bool chainResolves(int members, int minCellMustCombine, bool mustCombine) {
  return !mustCombine || members >= minCellMustCombine;
}

// The value a merge of `lastId` makes. The table's highest value merges into itself: there is no
// row beyond the table to read.
constexpr int mergeResultId(int lastId, int tableSize) {
  return lastId + 1 < tableSize ? lastId + 1 : tableSize - 1;
}

}  // namespace zv::games::mergechain
