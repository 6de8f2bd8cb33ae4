/*
 * Sizes and places the children of grids and lists. layoutSubtree gathers the enabled groups at or
 * under a root, and layoutGroups runs them in two passes: fitSize from the deepest up, then
 * arrange from the top down. Both passes read the group's current rect through layoutRectOf, so a
 * group must be placed by its parent before it arranges its own children. Coordinates are y up,
 * which is why rows and vertical lists count down from the top edge.
 */
#include "platform/ui/internal/layout_group.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/internal/game_object.h"
#include "platform/engine/internal/world.h"
#include "platform/ui/internal/rect_transform.h"
#include "platform/ui/internal/ui_system.h"

namespace zv::ui {

namespace {

int depthOf(const Transform& t) {
  int d = 0;
  for (const Transform* p = t.parent(); p; p = p->parent()) ++d;
  return d;
}

template <class F>
void forEachGroup(GameObject& o, F&& f) {
  for (auto& c : o.components())
    if (auto* u = dynamic_cast<UiComponent*>(c.get()); u && u->kind() == UiComponent::Kind::LayoutGroup && u->enabled())
      f(*static_cast<LayoutGroup*>(u));
}

// Fallback for a world without a UiSystem, where no list of registered groups exists. Inactive
// children are skipped with everything below them.
void collectGroups(GameObject& o, std::vector<LayoutGroup*>& out) {
  forEachGroup(o, [&](LayoutGroup& g) { out.push_back(&g); });
  for (Transform* c : o.transform().children())
    if (c->gameObject().activeSelf()) collectGroups(c->gameObject(), out);
}

}  // namespace

void layoutGroups(std::vector<LayoutGroup*> groups) {
  if (groups.empty()) return;
  // Sizes come from below (deepest groups fit first); places come from above.
  std::vector<std::pair<int, LayoutGroup*>> byDepth;
  byDepth.reserve(groups.size());
  for (LayoutGroup* g : groups) byDepth.push_back({depthOf(g->transform()), g});
  // Deepest first, so a parent measures children that already have their final fitted size. Groups
  // of equal depth keep the order they came in.
  std::stable_sort(byDepth.begin(), byDepth.end(), [](auto& a, auto& b) { return a.first > b.first; });
  for (auto& [depth, g] : byDepth)
    if (g->resizeToFit) g->fitSize();
  // The same list backwards, outermost first, because arranging a parent can change the rect its
  // child groups lay out in.
  for (auto it = byDepth.rbegin(); it != byDepth.rend(); ++it) it->second->arrange();
}

void layoutSubtree(GameObject& root) {
  if (!root.activeInHierarchy()) return;
  std::vector<LayoutGroup*> groups;
  if (auto* ui = root.world().system<UiSystem>()) {
    for (LayoutGroup* g : ui->layoutGroups())
      if (&g->gameObject() == &root || g->transform().isChildOf(&root.transform())) groups.push_back(g);
  } else {
    collectGroups(root, groups);
  }
  layoutGroups(std::move(groups));
}

void LayoutGroup::onEnable() {
  if (auto* ui = world().system<UiSystem>()) ui->addLayoutGroup(*this);
}

void LayoutGroup::onDisable() {
  if (auto* ui = world().system<UiSystem>()) ui->removeLayoutGroup(*this);
}

// Children that are inactive, destroyed or without a RectTransform take no cell and no spacing, so
// hiding one closes the gap at the next layout.
std::vector<RectTransform*> LayoutGroup::layoutChildren() const {
  std::vector<RectTransform*> out;
  for (Transform* c : transform().children()) {
    GameObject& o = c->gameObject();
    if (!o.activeSelf() || o.isDestroyed()) continue;
    if (auto* rt = o.getComponent<RectTransform>()) out.push_back(rt);
  }
  return out;
}

RectTransform* LayoutGroup::self() const { return gameObject().getComponent<RectTransform>(); }

// ---------------------------------------------------------------- grid

int GridLayout::columnsFor(int n) const {
  switch (constraint) {
    case Constraint::FixedColumnCount: return std::max(1, constraintCount);
    // Rounds up so that the cells fit in the given rows: 7 cells in 3 rows give (7 + 2) / 3 = 3
    // columns. A count below 1 is treated as 1, which also avoids dividing by zero.
    case Constraint::FixedRowCount: return std::max(1, (n + std::max(1, constraintCount) - 1) / std::max(1, constraintCount));
    case Constraint::Flexible: {
      const Rect r = layoutRectOf(gameObject());
      const float inner = r.w - padding.left - padding.right;
      // Columns have one gap fewer than cells, so one spacing is added before dividing. An inner
      // width of 1000 with 300 cells and 50 spacing gives 1050 / 350 = 3. The 0.001 keeps an exact
      // fit from rounding down to 2, and a too narrow grid still gets one column.
      return std::max(1, static_cast<int>(std::floor((inner + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
    }
  }
  return 1;
}

int GridLayout::rowsFor(int n) const {
  if (constraint == Constraint::FixedRowCount) return std::max(1, constraintCount);
  const int cols = columnsFor(n);
  return std::max(1, (n + cols - 1) / cols);
}

// Only one axis is fitted: the width when the row count is fixed, otherwise the height. The other
// is left as it is, and a flexible grid reads its column count from it.
void GridLayout::fitSize() {
  RectTransform* rt = self();
  if (!rt) return;
  const int n = static_cast<int>(layoutChildren().size());
  if (constraint == Constraint::FixedRowCount) {
    const int cols = columnsFor(n);
    rt->setWidth(padding.left + padding.right + cols * cellSize.x + std::max(0, cols - 1) * spacing.x);
  } else {
    // rowsFor never returns less than 1, so an empty grid is handled here and shrinks to its
    // padding.
    const int rows = n == 0 ? 0 : rowsFor(n);
    rt->setHeight(padding.top + padding.bottom + rows * cellSize.y + std::max(0, rows - 1) * spacing.y);
  }
}

void GridLayout::arrange() {
  const auto children = layoutChildren();
  if (children.empty()) return;
  const int n = static_cast<int>(children.size());
  const Rect r = layoutRectOf(gameObject());
  const int cols = columnsFor(n);
  // Counts the rows really filled, which can be fewer than a fixed row count, so the alignment
  // works on the occupied block.
  const int rows = (n + cols - 1) / cols;
  // A short last block (fewer cells than columns) is aligned as a whole.
  const int usedCols = std::min(cols, n);
  const Vec2 block{usedCols * cellSize.x + (usedCols - 1) * spacing.x, rows * cellSize.y + (rows - 1) * spacing.y};
  const Rect inner{r.x + padding.left, r.y + padding.bottom, r.w - padding.left - padding.right,
                   r.h - padding.top - padding.bottom};
  const Rect placed = alignedIn(inner, block, childAlignment);
  for (int i = 0; i < n; ++i) {
    const int col = i % cols, row = i / cols;
    // Row 0 is at the top, and y is the cell's bottom edge. With a block 450 high, 200 cells and
    // 50 spacing, row 0 starts at 250 and row 1 at 0.
    const Rect cell{placed.x + col * (cellSize.x + spacing.x), placed.y + placed.h - (row + 1) * cellSize.y - row * spacing.y,
                    cellSize.x, cellSize.y};
    children[std::size_t(i)]->setRectIn(r, cell);
  }
}

// ---------------------------------------------------------------- lists

namespace {
// A rect read along a list's axis ("main") and across it ("cross").
float mainSize(const Rect& r, ListLayout::Axis a) { return a == ListLayout::Axis::Vertical ? r.h : r.w; }
float crossSize(const Rect& r, ListLayout::Axis a) { return a == ListLayout::Axis::Vertical ? r.w : r.h; }
}  // namespace

// Fits only the list's own axis, adding up the sizes the children have now.
void ListLayout::fitSize() {
  RectTransform* rt = self();
  if (!rt) return;
  const Rect r = layoutRectOf(gameObject());
  const auto children = layoutChildren();
  const bool vertical = axis_ == Axis::Vertical;
  float total = vertical ? padding.top + padding.bottom : padding.left + padding.right;
  for (auto* c : children) total += mainSize(c->rectIn(r), axis_);
  // The size is unsigned, so the minimum of 1 keeps an empty list from wrapping around to a huge
  // gap count.
  total += spacing * float(std::max<std::size_t>(children.size(), 1) - 1);
  if (vertical) rt->setHeight(total);
  else rt->setWidth(total);
}

void ListLayout::arrange() {
  const auto children = layoutChildren();
  if (children.empty()) return;
  const Rect r = layoutRectOf(gameObject());
  const Rect inner{r.x + padding.left, r.y + padding.bottom, r.w - padding.left - padding.right,
                   r.h - padding.top - padding.bottom};
  float total = spacing * float(children.size() - 1);
  for (auto* c : children) total += mainSize(c->rectIn(r), axis_);
  const Vec2 f = alignFactor(childAlignment);
  // Rows run downwards from the top edge, columns rightwards from the left edge.
  const bool vertical = axis_ == Axis::Vertical;
  // The free space is shared out by the alignment factor. With an inner height of 1000 from y 0, a
  // total of 600 and f.y 0.5, the cursor starts at 1000 - 400 * 0.5 = 800 and the rows end at 200.
  float cursor = vertical ? inner.y + inner.h - (inner.h - total) * (1 - f.y) : inner.x + (inner.w - total) * f.x;
  for (auto* c : children) {
    const Rect now = c->rectIn(r);
    const float along = mainSize(now, axis_);
    // A controlled child takes the full inner cross size, which leaves no slack for the cross
    // alignment below to act on.
    const float across = controlsCrossSize() ? crossSize(inner, axis_) : crossSize(now, axis_);
    if (vertical) {
      // The cursor marks the child's top edge while a rect starts at its bottom, so the length is
      // subtracted first.
      c->setRectIn(r, {inner.x + (inner.w - across) * f.x, cursor - along, across, along});
      cursor -= along + spacing;
    } else {
      c->setRectIn(r, {cursor, inner.y + (inner.h - across) * f.y, along, across});
      cursor += along + spacing;
    }
  }
}

}  // namespace zv::ui
