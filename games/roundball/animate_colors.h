// Decorative colour cycling for a text or a sprite: every `changeTime` seconds the target moves
// to the next colour of the list (back to the first when looping, else it stays on the last),
// and every frame the colour eases towards it by `changeSpeed` × frame time. Paused, the colour
// is the target's at once.
#pragma once

#include <vector>

#include "platform/engine/engine.h"

namespace zv {
class SpriteRenderer;
}
namespace zv::ui {
class Graphic;
}

namespace zv::games::roundball {

class AnimateColors : public Component {
 public:
  std::vector<Color> colorList;
  int colorIndex = 0;
  float changeTime = 1;  // seconds per colour
  float changeSpeed = 1;
  bool isPaused = false;
  bool isLooping = true;
  // What is coloured: a text or image of the interface, or a sprite.
  ui::Graphic* graphic = nullptr;
  SpriteRenderer* sprite = nullptr;

  Color current() const;

  void onCloned(const CloneMap& map) override;
  void update() override;

 private:
  void setColor(const Color& c);

  float sinceChange_ = 0;
};

}  // namespace zv::games::roundball
