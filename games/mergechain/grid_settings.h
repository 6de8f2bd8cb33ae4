// The board's tuning: what GridItemManager is configured with (the defaults below), what a scene
// supplies (the fields left at zero), and the placement of tiles and camera derived from it.
#pragma once

#include "games/mergechain/item_point.h"
#include "platform/anim/anim.h"
#include "platform/engine/engine.h"

namespace zv::games::mergechain {

struct GridPosition {
  float xValue = 0;
  float yValue = 1;
};

struct GridSettings {
  float powerUpFrequency = 0.01f;
  float itemScale = 0.8f;
  float spaceBetweenItems = 0.1f;
  bool minimizeItemDragged = true;
  float itemMovementSpeed = 10;  // world units per second
  float scrambleLockTime = 2;    // seconds
  float levelUpScaleIndex = 1.4f;
  float levelUpTime = 0.7f;  // seconds
  float scaleProportion = 1.5f;

  // Scene data.
  DisplayContent displayWay = DisplayContent::Numbers;
  int minValueRandom = 0;
  int maxValueRandom = 0;
  int distanceBetweenMinAndMax = 0;
  int minCellMustCombine = 0;
  int columnCount = 0;
  int rowCount = 0;
  AnimationCurve moveEaseType = AnimationCurve::linear();
  AnimationCurve scaleEaseType = AnimationCurve::linear();
  bool isAllowHint = false;
  float delayTimeDoAnim = 0;
  int numberTimesDoAnim = 0;
  int waitingTimeSecondToHint = 0;  // whole seconds
  GridPosition gridPosition;

  float posIndex() const { return itemScale + spaceBetweenItems; }

  // Brings scene values inside what the board relies on: a random range of at least two values
  // no wider than allowed, a chain length of 2..8, positive hint timings; and, because every dealt
  // value reads a row of the value table, a random range inside a table of `tableSize` rows.
  void applyConstraints(int tableSize);
};

// Local position of the tile at (row, column) inside the board root. The formula uses rowCount for
// x and columnCount for y: boards of any shape keep the spacing `posIndex + spaceBetweenItems`.
Vec3 tileLocalPosition(const GridSettings& s, int row, int column);

// The point of the board root the camera is centred on (the camera keeps its own depth).
Vec2 cameraCentre(const GridSettings& s);

}  // namespace zv::games::mergechain
