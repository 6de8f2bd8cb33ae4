// Which container comes next. The templates are drawn through a shuffled order: a cycle gives the
// shuffled entries 1 to n-1, then template 0, and a fresh order is shuffled for the next cycle (the
// entry at position 0 of an order is never used). The order and the position in it outlive the
// scene, so a restart goes on with the cycle where the last game left it.
#pragma once

#include <vector>

#include "platform/engine/engine.h"

namespace zv {
class GameObject;
}

namespace zv::games::spinbreakout {

struct ContainerOrder {
  std::vector<int> arrayIndex;
  int countCallTime = 0;

  // The index of the next template of `count` (0 for none).
  int next(int count);
};

class BreakContainManager : public Component {
 public:
  std::vector<GameObject*> breakContainList;

  // The order of the app's run: made when the first manager starts, kept over scene loads.
  static ContainerOrder& order() { return order_; }
  // Forgets the order, as if no manager had started yet (a fresh app).
  static void forgetOrder();

  // The next container template (null when there are none).
  GameObject* NextTemplate();

  void start() override;

 private:
  inline static ContainerOrder order_;
  inline static bool started_ = false;
};

}  // namespace zv::games::spinbreakout
