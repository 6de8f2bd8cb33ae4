// Closing a contest day: in each of the eight games the player(s) with the highest score above 0
// win (ties all win) and get totalwin + 1; the results are kept under contests/<date>/<game>/<uid>
// = score; then every record's game keys are removed so the next contest starts from nothing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "backend/tree_store.h"

namespace zv::backend::core {

struct ContestWinner {
  std::string game;
  std::string uid;
  Json score;
};

struct ContestOutcome {
  std::string date;
  std::vector<ContestWinner> winners;
};

// Runs inside the caller's transaction.
ContestOutcome closeContest(TreeStore& store, const std::string& date);

}  // namespace zv::backend::core
