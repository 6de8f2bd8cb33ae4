// A word the play scene leaves for the menu: the level asked for is not in the level file.
#pragma once

namespace zv::games::shootyclocks {

struct MenuMessage {
  static inline bool pending = false;
};

}  // namespace zv::games::shootyclocks
