// The game's own kit and content: the texture split of a cut, the colour cycle, the pool, the
// named sound player, the screen switcher and the shop's grid layout.
#include <set>

#include "games/stack/grid_layouts.h"
#include "games/stack/mesh_uv_adjuster.h"
#include "games/stack/object_pooler.h"
#include "games/stack/palette.h"
#include "games/stack/skin_list.h"
#include "games/stack/tower_objects.h"
#include "platform/render/internal/scene/mesh_renderer.h"
#include "platform/ui/internal/builders.h"
#include "platform/ui/internal/canvas.h"
#include "platform/ui/internal/layout_group.h"
#include "platform/ui/internal/rect_transform.h"
#include "tests/games/stack/stack_fixture.h"

namespace zv::games::stack::testing {
namespace {

// The game scene is not opened here. Each test gets an empty world with just the UI system and
// builds the few objects it checks, so a failure points at one part of the kit.
class Parts : public StackScene {
 protected:
  Parts() {
    world = std::make_unique<World>();
    world->addSystem<ui::UiSystem>(*world);
  }
  // The size goes into the local scale and the mesh is made without one, so the texture code has
  // to take a block's size from its transform.
  GameObject* block(Vec3 size, Vec3 at = {}) {
    GameObject* o = world->createObject("block");
    o->addComponent<MeshFilter>(shadedBoxMesh());
    o->transform().setLocalScale(size);
    o->transform().setPosition(at);
    return o;
  }
  // A component whose scene data is set before it wakes, as a scene's builder does.
  template <class C>
  C* dormant(const char* name) {
    // The object is switched off before the component is added. Added to an active object, the
    // component could wake with its fields still empty, and the pool, for one, would have no items
    // to fill itself from.
    GameObject* o = world->createObject(name);
    o->setActive(false);
    return o->addComponent<C>();
  }
  static void wake(Component* c) { c->gameObject().setActive(true); }
  // This is a reference into the block's current mesh, not a copy, so it must not be kept longer
  // than that mesh.
  static const std::vector<Vec2>& uv(GameObject* o) { return o->getComponent<MeshFilter>()->sharedMesh()->uv; }
};

// One repeat of the texture covers three units, so 3 wide gives 1, 0.6 high gives 0.2 and 1.5 deep
// gives 0.5. Which coordinate carries a size depends on the face: depth is read from x at vertex 9
// but from y at vertex 17.
TEST_F(Parts, TheTextureRepeatsEveryThreeUnitsOverEachFace) {
  GameObject* b = block({3, 0.6f, 1.5f});
  MeshUVAdjuster::AdjustUVs(*b);
  const auto& t = uv(b);
  EXPECT_EQ(t[0], (Vec2{0, 0}));
  EXPECT_EQ(t[5], (Vec2{0, 1}));                         // X = 3 / 3
  EXPECT_NEAR(t[3].x, 0.2f, 1e-6f);                      // Y = 0.6 / 3
  EXPECT_NEAR(t[9].x, 0.5f, 1e-6f);                      // Z = 1.5 / 3
  EXPECT_NEAR(t[17].y, 0.5f, 1e-6f);
  // 24 is four corners for each of the six faces. Corners are not shared between faces, so each
  // face can have its own stretch of texture.
  EXPECT_EQ(uv(block({1, 1, 1})).size(), 24u) << "a fresh block starts from the mesh's own";
}

// The two parts of a cut share the base's stretch of texture: one runs from the base's start to
// the split, the other from the split to the base's end, each as long as its share of the size.
TEST_F(Parts, ACutSplitsTheTextureBetweenTheTwoPartsWithoutGapOrOverlap) {
  for (bool negative : {true, false}) {
    SCOPED_TRACE(negative ? "overhang on the negative side" : "on the positive side");
    GameObject* base = block({3, 0.5f, 3});
    // The base has to be adjusted before the cut, because the split is measured between its start
    // and end coordinates. The two parts get theirs from the cut call below.
    MeshUVAdjuster::AdjustUVs(*base);
    // An x cut into 0.6 and 2.4.
    GameObject* piece = block({0.6f, 0.5f, 3});
    GameObject* kept = block({2.4f, 0.5f, 3});
    MeshUVAdjuster::AjustUVsforpiecesFromX(*base, *piece, *kept, negative);
    // The first part is the one that holds the base's start. An overhang on the negative x side
    // lies there, so the falling piece comes first; otherwise the kept part does.
    GameObject* first = negative ? piece : kept;
    GameObject* second = negative ? kept : piece;
    const float u0 = uv(base)[4].y, u1 = uv(base)[5].y;
    // The piece is 0.6 of 3, a share of 0.2. With the piece first the split lies at 0.2 of the
    // base's stretch, and with the kept part first at 2.4 / 3 = 0.8.
    const float split = u0 + (u1 - u0) * (negative ? 0.2f : 0.8f);
    for (std::size_t i : {4u, 8u, 0u}) EXPECT_FLOAT_EQ(uv(first)[i].y, uv(base)[i].y) << i;
    // The far corners of the first part and the near corners of the second are held to the same
    // split value. That shared value is what rules out a gap or an overlap.
    for (std::size_t i : {1u, 3u, 5u, 7u, 9u, 11u, 14u, 15u}) EXPECT_NEAR(uv(first)[i].y, split, 1e-6f) << i;
    for (std::size_t i : {0u, 2u, 4u, 6u, 8u, 10u, 12u, 13u}) EXPECT_NEAR(uv(second)[i].y, split, 1e-6f) << i;
    EXPECT_FLOAT_EQ(uv(second)[5].y, u1) << "the second part ends where the base ended";

    // A z cut of the kept part into 1 and 2.
    GameObject* zKept = block({2.4f, 0.5f, 2});
    GameObject* zPiece = block({2.4f, 0.5f, 1});
    // The kept part is passed before the piece here, while the x call above takes the piece first.
    // Both are plain objects, so the compiler will not notice if they are swapped.
    MeshUVAdjuster::AdjustUVsforpiecesFromZ(*kept, *zKept, *zPiece, negative);
    // Along z the order is the reverse of x: with a negative overhang the kept part holds the
    // start of the stretch and the piece holds its end.
    GameObject* zFirst = negative ? zKept : zPiece;
    GameObject* zSecond = negative ? zPiece : zKept;
    const float w0 = uv(kept)[4].x, w1 = uv(kept)[8].x;
    // The kept part is 2 of 3 deep, so the split is at 2/3 when it comes first and at 1/3 when the
    // piece does.
    const float zSplit = w0 + (w1 - w0) * (negative ? 2.0f / 3 : 1.0f / 3);
    for (std::size_t i : {8u, 9u, 13u, 14u}) EXPECT_NEAR(uv(zFirst)[i].x, zSplit, 1e-6f) << i;
    // Vertices 16 to 23 carry the depth in y, where the lower ones checked here carry it in x, so
    // both coordinates have to be tested for one cut.
    for (std::size_t i : {16u, 17u, 22u, 23u}) EXPECT_NEAR(uv(zFirst)[i].y, zSplit, 1e-6f) << i;
    for (std::size_t i : {4u, 5u, 12u, 15u}) EXPECT_NEAR(uv(zSecond)[i].x, zSplit, 1e-6f) << i;
    for (std::size_t i : {18u, 19u, 20u, 21u}) EXPECT_NEAR(uv(zSecond)[i].y, zSplit, 1e-6f) << i;
    EXPECT_FLOAT_EQ(uv(zFirst)[4].x, w0);
    EXPECT_FLOAT_EQ(uv(zSecond)[8].x, w1);
    // The x split made before is kept through the z cut.
    EXPECT_FLOAT_EQ(uv(zKept)[5].y, uv(kept)[5].y);
  }
}

TEST_F(Parts, TheShuffleMovesEveryColourAndTheCycleStepsInSinglePrecision) {
  auto* colours = world->createObject("ColorController")->addComponent<ColorController>();
  colours->colorPalette = palette::towerPalette();
  world->step(1.0f / 60);
  const auto original = colours->colorPalette;
  // A plain shuffle leaves some entry in its old place in well over half of its runs, so twenty
  // seeds make it very unlikely that one would pass by luck.
  for (std::uint64_t seed = 1; seed <= 20; ++seed) {
    Random::seed(seed);
    // Every seed starts again from the original order. Shuffling an already shuffled list could
    // rightly bring a colour back to its first place and fail the comparison.
    colours->colors = original;
    colours->Shuffle();
    for (std::size_t i = 0; i < original.size(); ++i)
      EXPECT_NE(colours->colors[i].blockColor, original[i].blockColor) << "seed " << seed << " entry " << i;
  }
  colours->Reset();
  // The copy is taken after Reset, so the expected blends come from the list the cycle is about to
  // walk, whatever order Reset leaves it in.
  const std::vector<ColorBP> c = colours->colors;
  // 0, 0.2, ... 1.0 on the first pair, then 0 on the next: six blocks per palette step.
  const float expected[] = {0, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f};
  for (float t : expected) {
    const Color got = colours->BlockColor();
    EXPECT_EQ(colours->blockIndexFrom, 0);
    const Color want = Color::lerp(c[0].blockColor, c[1].blockColor, t);
    EXPECT_NEAR(got.r, want.r, 1e-4f) << t;
    EXPECT_NEAR(got.g, want.g, 1e-4f) << t;
  }
  // The seventh call moves on to the pair 1 and 2 and starts it at 0, which is colour 1 again. Two
  // blocks in a row therefore share a colour at each change of pair.
  const Color next = colours->BlockColor();
  EXPECT_EQ(colours->blockIndexFrom, 1);
  EXPECT_EQ(colours->bgIndexTo, 2);
  EXPECT_EQ(next, c[1].blockColor) << "the colour reached at 1.0 is repeated";
  EXPECT_EQ(colours->topBGTo, c[1].TopColor);
}

TEST_F(Parts, ThePoolHandsOutIdleObjectsGrowsOnlyWhereAllowedAndNamesUnknownItems) {
  GameObject* shape = world->createTemplate("shape");
  auto* pooler = dormant<ObjectPooler>("pool");
  // Each item gives a name, the template to copy, how many to make at the start and whether the
  // pool may grow beyond that.
  pooler->itemsToPool = {{"Block", shape, 2, true}, {"Perfectfx", shape, 1, false}};
  wake(pooler);
  world->step(1.0f / 60);
  ASSERT_EQ(pooler->pooledItemsList[0].size(), 2u);
  GameObject* a = pooler->GetPooledObject(ObjectPoolItems::Block, true);
  GameObject* b = pooler->GetPooledObject("Block", Vec3{1, 2, 3}, true);
  // Two blocks were made and both are now in use, so this third request has to add one, and the
  // list grows from 2 to 3.
  GameObject* c = pooler->GetPooledObject(ObjectPoolItems::Block, true);
  EXPECT_TRUE(a && b && c && a != b && b != c);
  EXPECT_EQ(pooler->pooledItemsList[0].size(), 3u) << "the Block item expands";
  EXPECT_EQ(b->transform().position(), (Vec3{1, 2, 3}));
  EXPECT_NE(pooler->GetPooledObject(ObjectPoolItems::Perfectfx, true), nullptr);
  // A full pool that may not grow answers with null, so callers have to check the result before
  // they use it.
  EXPECT_EQ(pooler->GetPooledObject(ObjectPoolItems::Perfectfx, true), nullptr) << "no expansion";
  // The log position is noted first, so that the check looks at lines written after this point and
  // not at those of earlier steps.
  const std::size_t mark = log::lineCount();
  EXPECT_EQ(pooler->GetPooledObject(ObjectPoolItems::leftoverBlock, true), nullptr);
  EXPECT_TRUE(logged(std::string(kPoolItemNotFound), mark));
  pooler->disablePooled("Block");
  EXPECT_FALSE(a->activeSelf());
  // An object counts as idle once it is inactive. disablePooled switched all the blocks off, so
  // the search finds the first of the list again.
  EXPECT_EQ(pooler->GetPooledObject(ObjectPoolItems::Block, false), a) << "the first idle one again";
  pooler->disableAllPooled();
  for (const auto& list : pooler->pooledItemsList)
    for (GameObject* o : list) EXPECT_FALSE(o->activeSelf());
}

TEST_F(Parts, NamedSoundsAndScreensReportWhatTheyDoNotHave) {
  auto* sound = dormant<VexSoundManger>("sound");
  // The clips are null because the test is about which name is chosen; lastPlayed() reports the
  // name all the same.
  sound->audios = {{"perfect", nullptr}, {"split", nullptr}};
  auto* screens = dormant<VexUIManger>("ui");
  GameObject* home = world->createObject("HomeScreen");
  GameObject* hud = world->createObject("HUD");
  GameObject* popup = world->createObject("BuyPopUp");
  screens->UIScreens = {{"HomeScreen", home}, {"HUD", hud}, {"BuyPopUp", popup}};
  wake(sound);
  wake(screens);
  world->step(1.0f / 60);

  sound->playSound(AudioClips::split);
  EXPECT_EQ(sound->lastPlayed(), "split");
  // A plain number is a position in the audios list, so 0 is its first entry, "perfect".
  sound->playSound(0);
  EXPECT_EQ(sound->lastPlayed(), "perfect");
  std::size_t mark = log::lineCount();
  sound->playSound(AudioClips::UI);
  EXPECT_TRUE(logged(std::string(kAudioClipMissing), mark));
  EXPECT_EQ(sound->lastPlayed(), "perfect");

  screens->OpenScreen(UIScreensList::HomeScreen);
  screens->OpenScreen("HUD");
  EXPECT_FALSE(home->activeSelf());
  EXPECT_TRUE(hud->activeSelf());
  screens->Back();
  EXPECT_TRUE(home->activeSelf());
  EXPECT_FALSE(hud->activeSelf());
  // After Back the two screens have changed roles: the HUD just left is now the last screen.
  EXPECT_EQ(screens->lastScreen(), hud);
  screens->OpenModal(UIScreensList::BuyPopUp);
  // A modal lies over the open screen, which stays active, whereas OpenScreen switches the
  // previous screen off.
  EXPECT_TRUE(home->activeSelf() && popup->activeSelf());
  screens->CloseModal();
  EXPECT_FALSE(popup->activeSelf());
  mark = log::lineCount();
  screens->OpenScreen(UIScreensList::Help);
  EXPECT_TRUE(logged(std::string(kScreenMissing), mark));
  EXPECT_TRUE(home->activeSelf()) << "a missing screen changes nothing";
}

TEST_F(Parts, TheCustomGridPlacesChildrenRowByRowAndRefusesABadShape) {
  GameObject& canvas = ui::canvas(*world, "Canvas")->gameObject();
  GameObject* content = ui::element(canvas, "Content", ui::Place::at(ui::Align::Top, {1000, 100}));
  for (int i = 0; i < 5; ++i) ui::element(*content, "cell", ui::Place::center({10, 10}));
  auto* grid = content->addComponent<CustomGridLayout>();
  grid->coloumns = 3;
  grid->padding = 20;
  grid->spacing = 10;
  world->step(1.0f / 60);
  for (int i = 0; i < 12; ++i) world->step(1.0f / 60);
  // Two paddings of 20 and two gaps of 10 leave 940 of the 1000 for three columns, about 313.3
  // each.
  const float w = (1000 - (40 + 20)) / 3.0f;
  EXPECT_FLOAT_EQ(grid->cellWidth(), w);
  const auto& cells = content->transform().children();
  // Child 4 falls in the second row and second column, one cell and one gap in from the padding
  // both ways. Cells are square, and y is negative because rows run downwards from the top.
  auto* fifth = cells[4]->gameObject().getComponent<ui::RectTransform>();
  EXPECT_FLOAT_EQ(fifth->anchoredPosition.x, 20 + (w + 10));
  EXPECT_FLOAT_EQ(fifth->anchoredPosition.y, -(20 + (w + 10)));
  EXPECT_FLOAT_EQ(fifth->sizeDelta.x, w);
  // Five cells in three columns make two rows, so the content grows from its given height of 100
  // to two cells, one gap and two paddings, about 676.7.
  EXPECT_NEAR(content->getComponent<ui::RectTransform>()->size().y, w * 2 + 10 + 40, 1e-3f);

  const std::size_t mark = log::lineCount();
  GameObject* bad = ui::element(canvas, "Bad", ui::Place::fill());
  // The cell width is divided by the column count, so zero columns has to be refused before any
  // arithmetic.
  bad->addComponent<CustomGridLayout>()->coloumns = 0;
  GameObject* worse = ui::element(canvas, "Worse", ui::Place::fill());
  worse->addComponent<CustomGridLayout>()->spacing = -1;
  world->step(1.0f / 60);
  EXPECT_TRUE(logged(kInvalidColumns, mark));
  EXPECT_TRUE(logged(kInvalidSpacing, mark));
}

TEST_F(Parts, TheGridFitterSizesCellsSoTheColumnsFillTheWidth) {
  GameObject& canvas = ui::canvas(*world, "Canvas")->gameObject();
  GameObject* content = ui::element(canvas, "Content", ui::Place::at(ui::Align::Top, {990, 400}));
  auto* grid = ui::grid(*content, {100, 100}, {30, 30}, 3);
  grid->padding = ui::Padding::all(12);
  auto* fit = content->addComponent<DynamicGridFitter>();
  fit->noOfColumns = 3;
  fit->aspectRatio = 1.25f;
  world->step(1.0f / 60);
  // Paddings of 12 on both sides and two gaps of 30 leave 906, so a cell is 302 wide and 302 *
  // 1.25 = 377.5 high, in place of the 100 by 100 it was given.
  const float w = (990 - (24 + 60)) / 3.0f;
  EXPECT_FLOAT_EQ(grid->cellSize.x, w);
  EXPECT_FLOAT_EQ(grid->cellSize.y, w * 1.25f);
}

TEST_F(Parts, ThereAreAtLeastEightSkinsEachItsOwnPictureAndOnlyThePlainOneIsFree) {
  const auto& skins = SkinList::standard().skins;
  ASSERT_GE(skins.size(), 8u);
  // A set drops equal pictures, so if two skins had the same pixels it would end up smaller than
  // the skin list.
  std::set<std::vector<std::uint8_t>> pictures;
  for (const SkinItemData& s : skins) {
    ASSERT_TRUE(s.texture);
    // Texture coordinates are sizes divided by three and pass 1 on a longer block, where the
    // picture has to repeat.
    EXPECT_TRUE(s.texture->repeat);
    pictures.insert(s.texture->image().pixels);
    EXPECT_EQ(s.isLocked, s.ID != 0);
    EXPECT_EQ(s.cost > 0, s.ID != 0);
  }
  EXPECT_EQ(pictures.size(), skins.size());
  EXPECT_EQ(skins[0].ID, 0);
}

}  // namespace
}  // namespace zv::games::stack::testing
