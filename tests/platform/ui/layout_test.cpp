/*
 * Checks the grid, vertical and horizontal layouts by comparing the final rectangles of their
 * children with positions worked out by hand. Each test builds a container, adds children with
 * sizes of their own, runs the layout and walks the children in sibling order. Canvas y grows
 * upwards, so rows that follow each other downwards have falling y values. Expected numbers are
 * for a canvas 1080 wide and 1920 high.
 */
#include "platform/ui/internal/layout_group.h"

#include "ui_fixture.h"

namespace zv::ui {
namespace {

using Layout = UiFixture;

// One grid setup and where its cells should land; the corners are listed in sibling order of the
// active children.
struct GridCase {
  const char* name;
  GridLayout::Constraint constraint;
  int count;
  Align alignment;
  int children;
  std::vector<Vec2> expectedCorners;  // bottom-left of each cell
};

TEST_F(Layout, GridPlacesCellsRowByRowFromTheTop) {
  // A 1000 x 1000 area at (40, 460) with padding 20 around: cells 300 x 200, spacing 10 x 20.
  const GridCase cases[] = {
      {"three fixed columns", GridLayout::Constraint::FixedColumnCount, 3, Align::TopLeft, 5,
       {{60, 1240}, {370, 1240}, {680, 1240}, {60, 1020}, {370, 1020}}},
      {"flexible fits three", GridLayout::Constraint::Flexible, 0, Align::TopLeft, 4,
       {{60, 1240}, {370, 1240}, {680, 1240}, {60, 1020}}},
      {"short row centred", GridLayout::Constraint::FixedColumnCount, 3, Align::Top, 2, {{235, 1240}, {545, 1240}}},
      {"two fixed rows", GridLayout::Constraint::FixedRowCount, 2, Align::TopLeft, 3,
       {{60, 1240}, {370, 1240}, {60, 1020}}},
  };
  // The padded area runs from x = 60 to 1020 with its top at 1440, so the first cell starts at y =
  // 1440 - 200 = 1240 and the next row 220 lower. Three columns need 920 of the 960 available and
  // a fourth would not fit. Two centred cells take 610, so they start at 60 + (960 - 610) / 2 =
  // 235.
  for (const auto& c : cases) {
    GameObject* area = element(rootObject(), c.name, Place::absolute({40, 460, 1000, 1000}));
    auto* g = area->addComponent<GridLayout>();
    g->cellSize = {300, 200};
    g->spacing = {10, 20};
    g->padding = Padding::all(20);
    g->constraint = c.constraint;
    g->constraintCount = c.count;
    g->childAlignment = c.alignment;
    for (int i = 0; i < c.children; ++i) element(*area, "card" + std::to_string(i), Place::center({50, 50}));
    GameObject* hidden = element(*area, "hidden", Place::center({50, 50}));
    hidden->setActive(false);  // inactive children take no cell
    // Placed between the first and second cards, where a cell taken by mistake would shift the
    // cards after it.
    hidden->transform().setSiblingIndex(1);
    layoutSubtree(*area);
    int i = 0;
    for (Transform* t : area->transform().children()) {
      if (!t->gameObject().activeSelf()) continue;
      const Rect r = layoutRectOf(t->gameObject());
      // Stops before the lookup below could run past the expected list.
      ASSERT_LT(i, int(c.expectedCorners.size())) << c.name;
      EXPECT_NEAR(r.x, c.expectedCorners[std::size_t(i)].x, 1e-3) << c.name << " cell " << i;
      EXPECT_NEAR(r.y, c.expectedCorners[std::size_t(i)].y, 1e-3) << c.name << " cell " << i;
      EXPECT_NEAR(r.w, 300, 1e-3) << c.name;
      ++i;
    }
    area->setActive(false);
  }
}

TEST_F(Layout, ResizedGridContentGrowsDownToItsRows) {
  // Starts with no height, so the height measured later comes from the grid.
  GameObject* content = element(rootObject(), "content", Place::top(0));
  GridLayout* g = grid(*content, {320, 400}, {30, 30}, 3);
  g->resizeToFit = true;
  g->padding = {0, 0, 40, 40};
  for (int i = 0; i < 7; ++i) element(*content, "card", Place::center({1, 1}));
  ui.layoutNow();
  const Rect r = layoutRectOf(*content);
  // Seven cards in three columns make three rows: 1200 for cells, 60 for gaps and 80 for padding,
  // 1340 in total.
  EXPECT_NEAR(r.h, 40 + 3 * 400 + 2 * 30 + 40, 1e-3);
  EXPECT_NEAR(r.y + r.h, 1920, 1e-3) << "grows downwards from the top";
}

TEST_F(Layout, VerticalListStacksRowsOfDifferentHeights) {
  GameObject* list = element(rootObject(), "list", Place::top(0, 48));
  auto* v = list->addComponent<VerticalLayout>();
  v->spacing = 10;
  v->padding = {20, 20, 30, 30};
  v->resizeToFit = true;
  const float heights[] = {100, 250, 60};
  // The width of 300 is overridden by the list, while the heights are kept.
  for (float h : heights) element(*list, "row", Place::center({300, h}));
  ui.layoutNow();
  const Rect area = layoutRectOf(*list);
  EXPECT_NEAR(area.h, 30 + 100 + 10 + 250 + 10 + 60 + 30, 1e-3);
  // Follows the upper edge of each row: 1890, then 1890 - 110 = 1780, then 1780 - 260 = 1520.
  float top = 1920 - 30;
  int i = 0;
  for (Transform* t : list->transform().children()) {
    const Rect r = layoutRectOf(t->gameObject());
    EXPECT_NEAR(r.y + r.h, top, 1e-3) << "row " << i;
    EXPECT_NEAR(r.h, heights[i], 1e-3);
    EXPECT_NEAR(r.x, 48 + 20, 1e-3);
    EXPECT_NEAR(r.w, 1080 - 96 - 40, 1e-3) << "rows take the list's inner width";
    top -= heights[i] + 10;
    ++i;
  }
}

// The mirror of the vertical list: columns left to right, aligned as a block along the row and each
// one on its own across it when the list does not set their heights.
TEST_F(Layout, HorizontalListAlignsColumnsThatKeepTheirHeights) {
  GameObject* row = element(rootObject(), "row", Place::top(300, 40));
  auto* h = row->addComponent<HorizontalLayout>();
  h->spacing = 12;
  h->padding = {10, 10, 20, 20};
  h->childAlignment = Align::Right;
  // Without this the list would set the heights, and the different column sizes could not show the
  // alignment across the row.
  h->controlChildHeight = false;
  const Vec2 sizes[] = {{100, 80}, {200, 120}, {50, 40}};
  for (Vec2 size : sizes) element(*row, "column", Place::center(size));
  ui.layoutNow();
  // Inner rect: x 50, width 980, y 1640, height 260; the columns take 374 and sit at its right.
  const float expectedX[] = {656, 768, 980};
  // The middle of the inner area is 1640 + 260 / 2 = 1770, and each column is centred on it: 1770
  // - 80 / 2 = 1730 for the first.
  const float expectedY[] = {1730, 1710, 1750};
  int i = 0;
  for (Transform* t : row->transform().children()) {
    const Rect r = layoutRectOf(t->gameObject());
    EXPECT_NEAR(r.x, expectedX[i], 1e-3) << "column " << i;
    EXPECT_NEAR(r.y, expectedY[i], 1e-3) << "column " << i;
    EXPECT_NEAR(r.w, sizes[i].x, 1e-3);
    EXPECT_NEAR(r.h, sizes[i].y, 1e-3) << "columns keep their own heights";
    ++i;
  }
}

}  // namespace
}  // namespace zv::ui
