// The board's tuning, as the scene may set it, with the limits the board cannot run without:
// a square board, one display colour per colour value, and piece size classes that all have
// units (a class without units would make pieces that can neither be taken nor placed and that
// the game-over test counts as fitting, so the tray would never empty again).
#pragma once

#include <string>
#include <vector>

#include "games/blockpuzzle/shapes.h"
#include "platform/engine/engine.h"

namespace zv::games::blockpuzzle {

struct BoardSettings {
  int numberOfRows = 10;
  int numberOfColumns = 10;
  float spacing = 2;  // between cell centres; also the pick-up and nearest-cell radius
  float snapSpeed = 8;
  float rotateSpeed = 6;
  float dragSpeed = 12;
  float touchOrDragThresHold = 1;  // pointer travel in one physics step that makes a drag
  Vec3 movingOffset{0, 3, 0};
  float refillDelayTime = 0.3f;
  Vec3 polyominoHolderDefaultScale{0.7f, 0.7f, 0.7f};
  std::vector<Color> colorList;  // display colour of colour values 1..5
  Color gridShadowColor = Color::black();
  Color gridDefaultColor = Color::white();
  int numberOfStartColor = 2;
  int colorIncreasementStep = 20;
  bool increaseNumberOfColorBaseOnPlayerScore = false;
  int numberOfpolyominoType = 5;
  int numberOfpolyominoUnitStandNextToEachOthers = 3;
  int targetFrameRate = 30;

  ColorRule colorRule() const {
    return {increaseNumberOfColorBaseOnPlayerScore, numberOfStartColor, colorIncreasementStep,
            numberOfpolyominoUnitStandNextToEachOthers};
  }
  // Puts refused values back to their defaults; one line per refusal, saying why.
  std::vector<std::string> applyLimits(const std::vector<Color>& defaultColours);
};

}  // namespace zv::games::blockpuzzle
