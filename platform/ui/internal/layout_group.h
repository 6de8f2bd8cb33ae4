// Layout groups place their object's active children (those with a RectTransform) in order:
// GridLayout in rows of cells (cards), VerticalLayout / HorizontalLayout (one ListLayout along
// either axis) in a stacked list whose rows keep their own heights (widths). With resizeToFit the group also sizes its own object to
// its children along the growing axis, which is what a scroll view's content needs.
//
// The UI system lays everything out before it routes the pointer and before it draws; code that
// has just added rows and reads positions at once can call layoutSubtree() itself.
#pragma once

#include <vector>

#include "platform/ui/internal/ui_component.h"
#include "platform/ui/internal/align.h"

namespace zv {
class GameObject;
}

namespace zv::ui {

class RectTransform;

struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
  static constexpr Padding all(float p) { return {p, p, p, p}; }
};

class LayoutGroup : public UiComponent {
 public:
  Kind kind() const override { return Kind::LayoutGroup; }

  Padding padding;
  Align childAlignment = Align::TopLeft;
  bool resizeToFit = false;

  // Bottom-up: the group's own size from its children (only with resizeToFit).
  virtual void fitSize() {}
  // Top-down: the children's places inside the group's rect.
  virtual void arrange() = 0;

  // Groups make themselves known to the UI system, which lays out only them, not every object.
  void onEnable() override;
  void onDisable() override;

 protected:
  std::vector<RectTransform*> layoutChildren() const;
  RectTransform* self() const;
};

class GridLayout : public LayoutGroup {
 public:
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  Vec2 cellSize{200, 200};
  Vec2 spacing{0, 0};
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;

  // Columns and rows for `childCount` cells in the current rect.
  int columnsFor(int childCount) const;
  int rowsFor(int childCount) const;

  void fitSize() override;
  void arrange() override;
};

// A stacked list along one axis: rows top to bottom (vertical) or columns left to right
// (horizontal). Each child keeps its own length along the axis; across it the child either takes
// the group's inner size or keeps its own and is aligned by childAlignment.
class ListLayout : public LayoutGroup {
 public:
  enum class Axis { Vertical, Horizontal };

  float spacing = 0;

  Axis axis() const { return axis_; }
  void fitSize() override;
  void arrange() override;

 protected:
  explicit ListLayout(Axis axis) : axis_(axis) {}
  // Whether children take the group's inner size across the axis (each list names it its way).
  virtual bool controlsCrossSize() const = 0;

 private:
  Axis axis_;
};

class VerticalLayout : public ListLayout {
 public:
  VerticalLayout() : ListLayout(Axis::Vertical) {}
  bool controlChildWidth = true;  // rows take the group's inner width

 protected:
  bool controlsCrossSize() const override { return controlChildWidth; }
};

class HorizontalLayout : public ListLayout {
 public:
  HorizontalLayout() : ListLayout(Axis::Horizontal) {}
  bool controlChildHeight = true;  // columns take the group's inner height

 protected:
  bool controlsCrossSize() const override { return controlChildHeight; }
};

// Runs the layout groups of `root`'s subtree: sizes bottom-up, then places top-down.
void layoutSubtree(GameObject& root);
// The same for a given set of enabled groups (any order).
void layoutGroups(std::vector<LayoutGroup*> groups);

}  // namespace zv::ui
