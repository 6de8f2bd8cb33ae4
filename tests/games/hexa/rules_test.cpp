// Zuro's rules on the real scenes: points for solved blocks, adverts by score, stars on a replayed
// level, the last level, the skins shop's price gate, one share at a time and the back key.
#include <algorithm>

#include "games/hexa/level_scenes.h"
#include "games/hexa/menu_scene.h"
#include "games/hexa/share_panel.h"
#include "games/hexa/skins_panel.h"
#include "platform/render/internal/scene/camera.h"
#include "platform/render/internal/scene/particle_system.h"
#include "platform/ui/internal/button.h"
#include "tests/games/hexa/hexa_fixture.h"

namespace zv::games::hexa::testing {
namespace {

// The tests open a real scene, change the manager's state or act on its objects, then step frames
// so that the scene's components can react. Results are read from the manager, from the scene's
// objects and often from the record loaded afresh from disk, which shows that a change was saved
// and not just held in memory. Taps go through the tapper in viewport coordinates, so a world
// position is first converted by the scene's camera. Where the rule depends on a delay, the wait
// is a little longer than the delay.
int countLines(std::size_t since, const std::string& line) {
  const auto lines = log::linesSince(since);
  return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

class RulesTest : public HexaScene {
 protected:
  // The active endless blocks, top first.
  std::vector<BlockScript*> activeBlocks() {
    // `blocks()` also holds inactive blocks, so these are filtered out before sorting.
    std::vector<BlockScript*> out;
    for (BlockScript* b : endless().blocks())
      if (b->gameObject().activeSelf()) out.push_back(b);
    // Higher y comes first, so `front()` is the top block and `back()` the lowest.
    std::sort(out.begin(), out.end(),
              [](BlockScript* x, BlockScript* y) { return x->transform().position().y > y->transform().position().y; });
    return out;
  }
  // Switches the pieces off without a tap, so no score is earned; the frame lets the block notice
  // that it is empty.
  void clearBlock(BlockScript& b) {
    for (PieceScript* p : b.pieces) p->gameObject().setActive(false);
    frame();
  }
  // Taps the piece just under the hexagon, as a player would; false when there is none.
  bool tapUnderHexagon() {
    const Vec3 at = hexagon().transform().position();
    // Uses the level's camera, so this helper works only with a level scene open.
    Camera* cam = level().camera;
    // Aims 1.1 units below the hexagon's centre, then converts the point because `TapAt` takes
    // viewport coordinates.
    const Vec3 vp = cam->worldToViewportPoint({at.x, at.y - 1.1f, 0});
    return tapper().TapAt({vp.x, vp.y});
  }
};

TEST_F(RulesTest, EverySecondSolvedBlockEarnsAPointAndIsSaved) {
  open(kEndlessSceneName);
  // Taken once, so the indices keep naming the same blocks while they retire one by one.
  const auto blocks = activeBlocks();
  // The loop below uses indices 0 to 3, so a shorter list must stop the test here.
  ASSERT_GE(blocks.size(), 4u);
  // After each solved block: the count, then the points.
  const std::vector<std::pair<int, int>> expected = {{1, 10}, {2, 11}, {3, 11}, {4, 12}};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    clearBlock(*blocks[i]);
    EXPECT_FALSE(blocks[i]->gameObject().activeSelf()) << "a solved block retires";
    EXPECT_EQ(gm().blocksSolved, expected[i].first);
    EXPECT_EQ(gm().data.points, expected[i].second) << "after block " << i + 1;
    // Read from the file through a separate `GameDataFile`, so a point held only in memory would
    // fail.
    EXPECT_EQ(GameDataFile(dataFile()).load()->points, expected[i].second) << "saved at once";
  }
}

TEST_F(RulesTest, PiecesLeftAboveTheViewFallAwayAndTheirBlockCountsAsSolved) {
  open(kEndlessSceneName);
  // The lowest active block, lifted from there into the gravity zone above the view.
  BlockScript* block = activeBlocks().back();
  const float zoneY = endless().camera->transform().position().y + 7.4f;
  // Its three rows all inside the zone's band.
  block->transform().setPosition({0, zoneY + 1.5f, 0});
  advance(0.1f);
  for (PieceScript* p : block->pieces) EXPECT_FALSE(p->isKinematic) << "let go by the gravity zone";
  // Leaves the released pieces time to fall out, after which their block counts as solved without
  // any tap.
  advance(3.0f);
  EXPECT_FALSE(block->gameObject().activeSelf()) << "its pieces fell fast and went";
  EXPECT_EQ(gm().blocksSolved, 1);
  EXPECT_EQ(gm().currentScore, 0) << "only taps score";
}

TEST_F(RulesTest, AdvertsComeAtEachNewMultipleOf300Only) {
  open(kEndlessSceneName);
  FakeGamesAds& ads = addFakeAds();
  const std::size_t since = log::lineCount();
  // The score as the run reaches it, and the adverts asked for so far.
  const std::vector<std::pair<int, int>> steps = {{5, 0}, {300, 1}, {300, 1}, {305, 1}, {600, 2}, {600, 2}};
  for (const auto& [score, adverts] : steps) {
    // The score is set directly; the scene reacts to it during the next frame.
    gm().currentScore = score;
    frame();
    EXPECT_EQ(ads.fullScreenRequests, adverts) << "at " << score;
  }
  // Whole lines are counted, so the two requests must have logged exactly this text twice.
  EXPECT_EQ(countLines(since, "reklam_goster_tam_ekran calisti"), 2);
  EXPECT_EQ(PrefsStore::instance().getInt(kBestScoreKey), 600) << "the best is kept under \"hexa\"";
}

TEST_F(RulesTest, ATappedPieceScoresFiveBurstsInItsColourAndIsGone) {
  open(kEndlessSceneName);
  BlockScript* top = activeBlocks().front();
  PieceScript* piece = top->pieces.front();
  const Vec3 at = piece->transform().position();
  const Vec3 vp = endless().camera->worldToViewportPoint(at);
  // Looks the piece up without tapping, to be sure that the point hits this piece and not a
  // neighbour.
  ASSERT_EQ(tapper().PieceAt({vp.x, vp.y}), piece);
  // Copied before the tap, because the burst is compared with it after the piece has gone.
  const Color colour = piece->color();
  ASSERT_TRUE(tapper().TapAt({vp.x, vp.y}));
  frame();
  EXPECT_FALSE(piece->gameObject().activeSelf());
  EXPECT_EQ(gm().currentScore, 5);
  const auto bursts = world->findObjectsOfType<ParticleSystem>();
  // Several particle systems may exist, so one with live particles in the piece's colour is
  // enough.
  EXPECT_TRUE(std::any_of(bursts.begin(), bursts.end(), [&](ParticleSystem* p) {
    return p->particleCount() > 0 && p->startColor == colour;
  }));
}

TEST_F(RulesTest, AReplayedLevelWithTwoStarsEarnsOnlyTheThird) {
  open(kMenuSceneName);
  // Two stars are already on record, so finishing with three may pay only for the difference.
  gm().data.starAchieved[0] = 2;
  gm().data.points = 10;
  gm().Save();
  load(kLevelListSceneName);
  // Levels are counted from 0, so this opens the first one.
  world->findObjectOfType<LevelList>()->PressLevel(0);
  frame();
  ASSERT_EQ(world->activeSceneName(), levelSceneName(0));
  EXPECT_EQ(gm().starsGot, 2);
  // At most 60 turns of 0.6 seconds, 36 in all. A turn with no piece under the hexagon taps
  // nothing and simply lets time pass.
  for (int tries = 0; tries < 60 && !gm().levelComplete; ++tries) {
    tapUnderHexagon();
    advance(0.6f);
  }
  ASSERT_TRUE(gm().levelComplete) << "the hexagon reaches the base";
  EXPECT_EQ(gm().data.starAchieved[0], 3);
  // 10 points plus 3 - 2 stars makes 11.
  EXPECT_EQ(gm().data.points, 11) << "one star, not three";
  EXPECT_TRUE(gm().data.levels[1]) << "the next level opens";
  EXPECT_EQ(level().statusText->text(), "LevelCompleted!");
  advance(1.6f);
  EXPECT_EQ(world->activeSceneName(), kLevelListSceneName);
}

TEST_F(RulesTest, CompletingALevelOpensTheNextOneButTheLastOpensNothing) {
  open(kMenuSceneName);
  for (int index : {3, 4}) {
    // Set back for each index, so a level opened in the first pass cannot affect the second.
    gm().data.levels = {true, false, false, false, false};
    gm().currentLevel = index;
    gm().CompleteLevel();
    EXPECT_TRUE(gm().levelComplete);
    // With five levels, index 3 must open only level index 4. For index 4 the first condition is
    // false, so every later level must stay closed.
    for (int i = 1; i < kTotalLevel; ++i)
      EXPECT_EQ(gm().data.levels[std::size_t(i)], index < kTotalLevel - 1 && i == index + 1) << index << " opened " << i;
  }
}

TEST_F(RulesTest, ASkinDearerThanThePointsCannotBePressed) {
  open(kMenuSceneName);
  auto& shop = *world->findObjectOfType<SkinsShop>(true);
  world->findObjectOfType<MainMenu>()->Shop();
  frame();
  ASSERT_EQ(gm().data.points, 10);
  auto& dear = shop.items[3];
  auto& affordable = shop.items[2];
  ASSERT_GT(dear.skinCost, 10);
  // A price equal to the points held is still affordable, which makes this the boundary case.
  ASSERT_EQ(affordable.skinCost, 10);
  EXPECT_FALSE(dear.button->interactable());
  EXPECT_TRUE(affordable.button->interactable());
  // The manager refuses the purchase itself, apart from the button being disabled.
  EXPECT_FALSE(gm().PressSkin(3, dear.skinCost));
  EXPECT_FALSE(gm().data.skinUnlocked[3]);
  EXPECT_EQ(gm().data.points, 10);

  shop.PressSkin(2);
  EXPECT_TRUE(gm().data.skinUnlocked[2]);
  EXPECT_EQ(gm().data.selectedSkin, 2);
  // The price of 10 is taken from the 10 points held.
  EXPECT_EQ(gm().data.points, 0);
  EXPECT_FALSE(affordable.lock->activeSelf());
  EXPECT_TRUE(affordable.tick->activeSelf());
  // No points are left now, so only its being unlocked keeps this skin's button enabled.
  EXPECT_TRUE(shop.items[0].button->interactable()) << "an unlocked skin costs nothing";
  EXPECT_EQ(GameDataFile(dataFile()).load()->selectedSkin, 2);
}

TEST_F(RulesTest, LikeAndFollowPayTenPointsOnceEach) {
  open(kMenuSceneName);
  auto& shop = *world->findObjectOfType<SkinsShop>(true);
  shop.Like();
  shop.Like();
  shop.Follow();
  // 10 to start with, 10 for the first like and 10 for the follow; the second like adds nothing.
  EXPECT_EQ(gm().data.points, 30);
  EXPECT_FALSE(shop.likeButton->interactable());
  EXPECT_FALSE(shop.followButton->interactable());
}

TEST_F(RulesTest, ASecondShareIsRefusedWhileOneIsProcessed) {
  open(kEndlessSceneName);
  // The shared text quotes the last score, so it is set before the panel is used.
  gm().data.lastScore = 45;
  auto& share = *world->findObjectOfType<SharePanel>();
  share.ShareScore();
  EXPECT_TRUE(share.Share());
  EXPECT_FALSE(share.Share());
  advance(0.2f);
  EXPECT_FALSE(share.Share()) << "still being processed";
  // Together with the 0.2 above this makes 1.4 seconds, enough for the first share to be handed
  // over.
  advance(1.2f);
  const auto& shares = sys::SystemServices::instance().shareSheet.shares();
  // The two refused calls must not have been queued for later.
  ASSERT_EQ(shares.size(), 1u);
  EXPECT_EQ(shares[0].subject, "SUBJECT");
  EXPECT_TRUE(shares[0].text.starts_with("Bet my Score 45 download ")) << shares[0].text;
  EXPECT_TRUE(std::filesystem::exists(shares[0].imageFile));
  // Only the length of the name is compared, since its digits depend on the clock.
  EXPECT_EQ(shares[0].imageFile.filename().string().size(), std::string("2026-12-24-213000.png").size());
  EXPECT_TRUE(share.Share()) << "once handed over, the next share goes";
}

TEST(ShareNames, TheFileIsNamedByTheLocalTime) {
  // Single digits are padded to two, so hour 9, minute 5 and second 2 give 090502.
  EXPECT_EQ(shareFileName(2026, 3, 7, 9, 5, 2), "2026-03-07-090502.png");
}

TEST_F(RulesTest, TheBackKeyClosesTheShopOrQuitsOnTheMenu) {
  open(kMenuSceneName);
  auto& shop = *world->findObjectOfType<SkinsShop>(true);
  auto& quit = sys::SystemServices::instance().quit;
  shop.Open();
  world->input().keyDown(Key::Back);
  frame();
  // The key is released and given a frame, so that the next press counts as a new one.
  world->input().keyUp(Key::Back);
  frame();
  EXPECT_FALSE(shop.isOpen());
  // The first press is used up by closing the shop; only the second, with the shop closed, asks to
  // quit.
  EXPECT_FALSE(quit.requested());
  world->input().keyDown(Key::Back);
  frame();
  EXPECT_TRUE(quit.requested());
}

TEST_F(RulesTest, TheBackKeyPausesAndResumesEndlessPlayUntilTheGameIsOver) {
  open(kEndlessSceneName);
  auto back = [&] {
    world->input().keyDown(Key::Back);
    frame();
    world->input().keyUp(Key::Back);
    frame();
  };
  back();
  EXPECT_TRUE(endless().paused());
  // The time scale is shared by the whole process, which is why the fixture sets it back to 1 when
  // a test ends.
  EXPECT_EQ(Time::timeScale(), 0);
  back();
  EXPECT_FALSE(endless().paused());
  EXPECT_EQ(Time::timeScale(), 1);
  // Set by hand, so the key is tested after the end of a run without having to play one.
  gm().gameOver = true;
  back();
  EXPECT_FALSE(endless().paused());
}

TEST_F(RulesTest, TheHexagonOffASideEndsTheRunAndShowsTheScores) {
  open(kEndlessSceneName);
  gm().currentScore = 35;
  frame();
  // Moves the physics body sideways and keeps its height, so only x = 2.4 can end the run.
  hexagon().body()->setPosition({2.4f, hexagon().transform().position().y});
  frame();
  EXPECT_TRUE(gm().gameOver);
  EXPECT_EQ(gm().data.lastScore, 35);
  EXPECT_EQ(GameDataFile(dataFile()).load()->lastScore, 35);
  // The scores are saved at once, but the panel waits about a second.
  EXPECT_FALSE(endless().screens.gameOverPanel->activeSelf());
  advance(1.1f);
  EXPECT_TRUE(endless().screens.gameOverPanel->activeSelf());
  EXPECT_EQ(endless().screens.gameOverScoreText->text(), "35");
  // Each test has a fresh preferences store, so the first score is also the best.
  EXPECT_EQ(endless().screens.gameOverBestText->text(), "35");
  // Brings the time since the fall to 2.1 seconds, just past the two after which the body is
  // stopped.
  advance(1.0f);
  EXPECT_TRUE(hexagon().body()->isKinematic()) << "two seconds after, it stops falling";
}

}  // namespace
}  // namespace zv::games::hexa::testing
