/*
 * Sizes cells from a container's width: one class places the children itself and then sets the
 * container's height, the other only sets the cell size of the grid layout beside it. Both do so
 * in a sequence after a wait, so the width that counts is the one at that later moment.
 */
#include "games/stack/grid_layouts.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/ui/ui.h"

namespace zv::games::stack {
namespace {

constexpr float kLayoutDelay = 0.1f;

}  // namespace

ui::RectTransform* CustomGridLayout::rect() const {
  return container ? container : gameObject().getComponent<ui::RectTransform>();
}

float CustomGridLayout::cellWidth() const {
  const ui::RectTransform* r = rect();
  if (!r || coloumns <= 0) return 0;
  // Width 340 with padding 10, spacing 10 and 3 columns gives (340 - 40) / 3 = 100.
  return (r->size().x - (2 * padding + spacing * float(coloumns - 1))) / float(coloumns);
}

void CustomGridLayout::start() {
  if (coloumns <= 0) {
    log::error(kInvalidColumns);
    return;
  }
  if (spacing < 0 || padding < 0) {
    log::error(kInvalidSpacing);
    return;
  }
  startSequence(arrange());
}

Sequence CustomGridLayout::arrange() {
  co_await WaitSeconds{kLayoutDelay};
  ui::RectTransform* r = rect();
  if (!r) co_return;
  const float w = cellWidth();
  const auto& children = r->transform().children();
  int k = 0;
  for (Transform* child : children) {
    auto* c = child->gameObject().getComponent<ui::RectTransform>();
    // Such a child is skipped without using up a cell.
    if (!c) continue;
    const int column = k % coloumns, row = k / coloumns;
    // Inset from the container's top-left corner.
    c->anchorMin = c->anchorMax = {0, 1};
    c->pivot = {0, 1};
    c->sizeDelta = {w, w};
    // y grows upwards from the top anchor, hence the minus: in that 340 example the fifth child (k
    // = 4) sits at 120, -120.
    c->anchoredPosition = {padding + (w + spacing) * float(column), -(padding + (w + spacing) * float(row))};
    ++k;
  }
  co_await WaitEndOfFrame{};
  // Rounds up, so 4 children in 3 columns take 2 rows, 230 high in the same example; with no
  // children the max leaves just the padding.
  const int rows = (k + coloumns - 1) / coloumns;
  r->setHeight(w * float(rows) + spacing * float(std::max(0, rows - 1)) + 2 * padding);
}

void DynamicGridFitter::onEnable() { startSequence(fitAtEndOfFrame()); }

Sequence DynamicGridFitter::fitAtEndOfFrame() {
  co_await WaitEndOfFrame{};
  fit();
}

void DynamicGridFitter::fit() {
  auto* grid = gameObject().getComponent<ui::GridLayout>();
  ui::RectTransform* r = container ? container : gameObject().getComponent<ui::RectTransform>();
  if (!grid || !r || noOfColumns <= 0) return;
  const float w = (r->size().x - (grid->padding.left + grid->padding.right + grid->spacing.x * float(noOfColumns - 1))) /
                  float(noOfColumns);
  grid->cellSize = {w, w * aspectRatio};
}

}  // namespace zv::games::stack
