// How the deflectors come and go: they pop in on an overshooting curve and fade out just before
// they remove themselves.
#pragma once

#include "platform/engine/engine.h"

namespace zv {
class SpriteRenderer;
}

namespace zv::games::spinbreakout {

class DeflectorPop : public Component {
 public:
  DeflectorPop() = default;
  DeflectorPop(const DeflectorPop& other) : Component(other), look(other.look), lifetime(other.lifetime) {}

  Transform* look = nullptr;  // the drawn part (the object's own scale belongs to the collider)
  float lifetime = 0.8f;      // the self-removal's time

  void onEnable() override;
  void onCloned(const CloneMap& map) override;
};

}  // namespace zv::games::spinbreakout
