// What a merge leaves for a moment where its result appears: a burst of sparks in the result's
// colour and gold, and the points it scored rising and fading. The object removes itself.
#pragma once

#include "platform/engine/engine.h"

namespace zv {
class ParticleSystem;
class TextMesh;
}  // namespace zv

namespace zv::games::mergechain {

class RewardEffect : public Component {
 public:
  ParticleSystem* sparks = nullptr;
  TextMesh* points = nullptr;
  float lifetime = 0.9f;
  float rise = 0.9f;  // world units the points climb

  void onCloned(const CloneMap& map) override;
  void Show(int total, Color color);
  void update() override;

 private:
  float age_ = 0;
  Vec3 start_{};
  bool shown_ = false;
};

}  // namespace zv::games::mergechain
