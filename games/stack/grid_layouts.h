// The shop screen's two grid helpers. CustomGridLayout places its children itself in square
// cells, row by row, and grows the container to hold them (for a scroll view's content);
// DynamicGridFitter sizes the cells of the grid layout beside it so that `noOfColumns` fit the
// container's width, whatever the screen's shape.
#pragma once

#include "platform/engine/engine.h"

namespace zv::ui {
class GridLayout;
class RectTransform;
}  // namespace zv::ui

namespace zv::games::stack {

inline constexpr const char* kInvalidColumns = "Number of coloums in zero or invalid";
inline constexpr const char* kInvalidSpacing = "Invalid spacing/padding";

class CustomGridLayout : public Component {
 public:
  ui::RectTransform* container = nullptr;  // null: this object's own
  int coloumns = 3;
  float padding = 0;
  float spacing = 0;

  // The cell width for the container's width.
  float cellWidth() const;
  void start() override;

 private:
  Sequence arrange();
  ui::RectTransform* rect() const;
};

class DynamicGridFitter : public Component {
 public:
  ui::RectTransform* container = nullptr;  // null: this object's own
  float aspectRatio = 1;
  int noOfColumns = 3;

  void onEnable() override;
  // What the end of the frame does: the grid's cell size from the container's width.
  void fit();

 private:
  Sequence fitAtEndOfFrame();
};

}  // namespace zv::games::stack
