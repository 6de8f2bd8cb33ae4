// The colours of the tower and the sky: a shuffled copy of the palette is walked one small step
// per block (every read of BlockColor advances it), and the two-colour background eases towards
// the colours of the current step every frame.
#pragma once

#include <memory>
#include <vector>

#include "platform/engine/engine.h"

namespace zv {
class Material;
}

namespace zv::games::stack {

struct ColorBP {
  Color blockColor;
  Color TopColor;
  Color BottomColor;
};

class ColorController : public Component {
 public:
  // Scene data.
  std::vector<ColorBP> colorPalette;
  std::shared_ptr<Material> backgroundMat;
  float bgTransitionSpeed = 2;
  float delta = 0.2f;

  // Run state.
  std::vector<ColorBP> colors;
  float time = 0;
  int blockIndexFrom = 0, blockIndexTo = 1, bgIndexFrom = 0, bgIndexTo = 1;
  Color bgTopColor, bgBottomColor, topBGTo, bottomBGTo;

  void Reset();
  void Shuffle();
  // One step of the colour cycle per read.
  Color BlockColor();

  void awake() override;
  void update() override;
  void onDestroy() override;

 private:
  void paintBackground();
  bool painted_ = false;
};

}  // namespace zv::games::stack
