// The small celebrations of a run: a burst in the obstacle's colour where the ball lands, a gold
// sparkle where a coin is taken, and a rising "PERFECT +3" over a perfect launch. Looks only:
// nothing here changes the score or the rules.
#pragma once

#include <string>

#include "platform/engine/engine.h"

namespace zv::games::run720 {

class RunFeedback : public Component {
 public:
  std::string perfectText = "PERFECT +3";

  void Landed(Vec3 at, const Color& color);
  void Coin(Vec3 at);
  void Perfect(Vec3 at);

 private:
  void burst(Vec3 at, const Color& color, int count, float speed, float size);
};

}  // namespace zv::games::run720
