#include "games/mergechain/scene_content.h"

namespace zv::games::mergechain {

GridSettings sceneGridSettings() {
  GridSettings s;
  s.displayWay = DisplayContent::Numbers;
  s.minValueRandom = 0;
  s.maxValueRandom = 2;
  s.distanceBetweenMinAndMax = 2;
  s.minCellMustCombine = 3;
  s.columnCount = 5;
  s.rowCount = 7;
  s.moveEaseType = AnimationCurve::fromEase(Ease::OutBounce, 24);
  s.scaleEaseType = AnimationCurve::fromEase(Ease::InOutSine);
  s.isAllowHint = true;
  s.delayTimeDoAnim = 0.15f;
  s.numberTimesDoAnim = 2;
  s.waitingTimeSecondToHint = 4;
  // Centres the board in the camera: the centring formula lands on its middle with these.
  s.gridPosition = {-0.5f, 0};
  return s;
}

}  // namespace zv::games::mergechain
