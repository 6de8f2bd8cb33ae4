// The block puzzle's hot paths: the game-over test on a full tray when nothing fits anywhere (the
// worst case: every cell, piece, rotation and unit is looked at), the same-colour group search
// after a placement on a board that is one big group, and one frame of play, headless, with a
// piece held over the board.
#include <benchmark/benchmark.h>

#include <array>

#include "games/blockpuzzle/end_test.h"
#include "games/blockpuzzle/game_manager5.h"
#include "games/blockpuzzle/grid_unit.h"
#include "games/blockpuzzle/pentomino_bar.h"
#include "games/blockpuzzle/pentomino_holder.h"
#include "games/blockpuzzle/pentomino_unit.h"
#include "games/blockpuzzle/scenes.h"
#include "games/blockpuzzle/ui_manager5.h"
#include "platform/engine/internal/prefs_store.h"
#include "platform/engine/internal/random.h"
#include "platform/engine/internal/world.h"
#include "platform/physics/internal/physics2d.h"
#include "platform/render/internal/scene/camera.h"
#include "platform/render/internal/scene/render_system.h"
#include "platform/ui/internal/ui_system.h"

namespace {

using namespace zv::games::blockpuzzle;

// The scene as the headless app runs it: null renderer (culling only), UI, physics.
struct PlayingScene {
  PlayingScene() {
    zv::PrefsStore::closeInstance();
    zv::Random::seed(1);
    world.addSystem<zv::RenderSystem>(nullptr);
    world.addSystem<zv::ui::UiSystem>(world);
    world.addSystem<zv::Physics2D>();
    world.registerScene("match3030", [](zv::World& w) { buildScene(w); });
    world.loadScene("match3030");
    world.step(kFrame);
    UIManager5::Instance()->StartGame();
    world.step(kFrame);
    world.step(kFrame);
  }
  ~PlayingScene() { zv::PrefsStore::closeInstance(); }
  GameManager5& game() { return *GameManager5::Instance(); }
  // Three five-unit pieces in the tray.
  void fiveUnitTray() {
    const std::array<int, 5> colours{1, 2, 1, 2, 1};
    for (PentominoHolder* p : pentominoBar::Instance()->pentominoHolderList)
      p->buildUnits(pentominoIndexList()[13], &colours);
    world.step(kFrame);
  }
  static constexpr float kFrame = 1.0f / 30;
  zv::World world;
};

void BM_CheckEndGame_FullTray_NothingFits(benchmark::State& state) {
  PlayingScene scene;
  scene.fiveUnitTray();
  for (int r = 0; r < 10; ++r)
    for (int c = 0; c < 10; ++c) scene.game().PutUnit(r, c, pentominoColor((r + c) % 2 + 1));
  if (!scene.game().CheckEndGame()) {
    state.SkipWithError("a piece fits");
    return;
  }
  for (auto _ : state) {
    bool over = scene.game().CheckEndGame();
    benchmark::DoNotOptimize(over);
  }
}
BENCHMARK(BM_CheckEndGame_FullTray_NothingFits)->Unit(benchmark::kMicrosecond);

// The test alone on plain data, where no plus-shaped piece fits: a board with every other cell
// free (each plus needs two orthogonal neighbours free), and one of free rows between full ones
// (the plus is three rows high whichever way it turns), where more units land on free cells
// before a rotation fails.
void noPieceFitsOn(benchmark::State& state, bool (*occupied)(int, int)) {
  BoardOccupancy board;
  board.rows = board.columns = 10;
  for (int r = 0; r < 10; ++r)
    for (int c = 0; c < 10; ++c) board.occupied.push_back(occupied(r, c) ? 1 : 0);
  std::array<PieceCells, 3> tray{};
  for (PieceCells& p : tray)
    for (UnitIndex u : cellsOf(pentominoIndexList()[13])) p.cells[std::size_t(p.count++)] = u;
  if (!noPieceFits(board, tray)) {
    state.SkipWithError("a piece fits");
    return;
  }
  for (auto _ : state) {
    bool over = noPieceFits(board, tray);
    benchmark::DoNotOptimize(over);
  }
}
void BM_NoPieceFits_PlainData_Checkerboard(benchmark::State& state) {
  noPieceFitsOn(state, [](int r, int c) { return (r + c) % 2 == 1; });
}
void BM_NoPieceFits_PlainData_FreeRowsBetweenFullOnes(benchmark::State& state) {
  noPieceFitsOn(state, [](int r, int) { return r % 2 == 1; });
}
BENCHMARK(BM_NoPieceFits_PlainData_FreeRowsBetweenFullOnes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NoPieceFits_PlainData_Checkerboard)->Unit(benchmark::kMicrosecond);

void groupSearch(benchmark::State& state, PlayingScene& scene, const std::vector<std::pair<int, int>>& placed,
                 std::size_t expected) {
  GameManager5& gm = scene.game();
  gm.gridUnitHasChanged.clear();
  for (auto [r, c] : placed) gm.gridUnitHasChanged.push_back(gm.cellAt(r, c));
  gm.collectGroupsOfPlacement();
  if (gm.listToClear.size() != expected) {
    state.SkipWithError("not the groups the board was laid out for");
    return;
  }
  gm.startNewClearList();
  for (auto _ : state) {
    gm.collectGroupsOfPlacement();
    benchmark::DoNotOptimize(gm.listToClear.size());
    gm.startNewClearList();
  }
}

// The largest groups one piece can make: no group of three stays on the board, so before the
// placement every group is a pair at most. A straight piece of five (gold, sky, gold, sky, gold)
// lands on row 5 of a full board, each unit between a pair of its colour above and one below:
// five groups of five.
void BM_GroupSearch_AfterPlacement_FiveGroupsOfFive(benchmark::State& state) {
  PlayingScene scene;
  GameManager5& gm = scene.game();
  for (int r = 0; r < 10; ++r)
    for (int c = 0; c < 10; ++c) {
      const bool column = r >= 3 && r <= 7 && c < 5;
      gm.PutUnit(r, c, pentominoColor(column ? 1 + c % 2 : 3 + (r + c) % 2));
    }
  groupSearch(state, scene, {{5, 0}, {5, 1}, {5, 2}, {5, 3}, {5, 4}}, 25);
}
BENCHMARK(BM_GroupSearch_AfterPlacement_FiveGroupsOfFive)->Unit(benchmark::kMicrosecond);

// Beyond what play can reach: the whole board one colour, five placed cells in it. The group is
// walked once; the other four cells are already on the clear list.
void BM_GroupSearch_AfterPlacement_WholeBoardOneGroup(benchmark::State& state) {
  PlayingScene scene;
  GameManager5& gm = scene.game();
  for (int r = 0; r < 10; ++r)
    for (int c = 0; c < 10; ++c) gm.PutUnit(r, c, pentominoColor::Black);
  groupSearch(state, scene, {{9, 5}, {9, 6}, {9, 7}, {9, 8}, {9, 9}}, 100);
}
BENCHMARK(BM_GroupSearch_AfterPlacement_WholeBoardOneGroup)->Unit(benchmark::kMicrosecond);

void BM_PlayFrame_PieceHeldOverTheBoard(benchmark::State& state) {
  PlayingScene scene;
  GameManager5& gm = scene.game();
  PentominoHolder* piece = pentominoBar::Instance()->pentominoHolderList.front();
  const zv::Vec3 grip = piece->pentominoUnitList.front()->transform().position();
  auto screen = [&](zv::Vec3 w) {
    const zv::Vec3 s = gm.boardCamera->worldToScreenPoint(w);
    return zv::Vec2{s.x, s.y};
  };
  scene.world.input().press(0, screen(grip));
  scene.world.step(PlayingScene::kFrame);
  scene.world.step(PlayingScene::kFrame);
  // The finger sways between two points over the board, so the piece keeps following it and the
  // shadow is worked out again every frame.
  const zv::Vec2 a = screen({-2, -1, 0}), b = screen({2, 1, 0});
  bool toA = true;
  for (auto _ : state) {
    scene.world.input().move(0, toA ? a : b);
    toA = !toA;
    scene.world.step(PlayingScene::kFrame);
  }
  if (!piece->beingDrag) state.SkipWithError("the piece was not held");
}
BENCHMARK(BM_PlayFrame_PieceHeldOverTheBoard)->Unit(benchmark::kMicrosecond);

}  // namespace
