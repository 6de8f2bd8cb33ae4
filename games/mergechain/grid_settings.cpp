/*
 * Brings the board settings into the ranges that dealing, chains and hints rely on, and turns rows
 * and columns into positions under the board root.
 */
#include "games/mergechain/grid_settings.h"

#include <algorithm>

namespace zv::games::mergechain {

void GridSettings::applyConstraints(int tableSize) {
  if (maxValueRandom - minValueRandom > distanceBetweenMinAndMax) maxValueRandom = minValueRandom + distanceBetweenMinAndMax;
  if (minValueRandom < 0) {
    minValueRandom = 0;
    maxValueRandom = 1;
  }
  if (maxValueRandom < minValueRandom + 1) maxValueRandom = minValueRandom + 1;
  minCellMustCombine = std::clamp(minCellMustCombine, 2, 8);
  if (waitingTimeSecondToHint < 1) waitingTimeSecondToHint = 1;
  if (delayTimeDoAnim <= 0) delayTimeDoAnim = 0.5f;
  if (numberTimesDoAnim < 1) numberTimesDoAnim = 1;
  // Fits the random range into the table with the minimum still below the maximum: for 5 entries,
  // 6 and 8 become 3 and 4. Fewer than 2 entries cannot hold such a pair.
  if (tableSize >= 2) {
    maxValueRandom = std::min(maxValueRandom, tableSize - 1);
    minValueRandom = std::min(minValueRandom, maxValueRandom - 1);
  }
  rowCount = std::max(rowCount, 1);
  columnCount = std::max(columnCount, 1);
}

// Each further column adds posIndex plus spaceBetweenItems to x, and each further row takes the
// same off y, so row 0 is on top.
Vec3 tileLocalPosition(const GridSettings& s, int i, int j) {
  const float x = s.posIndex() * float(j) - s.spaceBetweenItems * float(s.rowCount - 1 - j);
  const float y = -s.posIndex() * float(i) + s.spaceBetweenItems * float(s.columnCount - i + 1);
  return {x, y, 1};
}

// With itemScale 1, gridPosition values of 0 and a 5 by 5 board, x is (5 - 1) * 0.5 = 2 and y is
// -2, negative because rows run downwards.
Vec2 cameraCentre(const GridSettings& s) {
  return {(float(s.columnCount) - (1 - s.gridPosition.xValue)) * 0.5f * s.itemScale,
          (float(s.rowCount) - (1 - s.gridPosition.yValue)) * -0.5f * s.itemScale};
}

}  // namespace zv::games::mergechain
