// What the scene is when it has just loaded, and how a run starts from the menu.
#include <algorithm>

#include "games/720/palette.h"
#include "platform/physics/internal/physics2d.h"
#include "tests/games/720/run720_fixture.h"

namespace zv::games::run720::testing {
namespace {

// The obstacles from left to right, so neighbours in the list are neighbours in the world and
// their gaps can be checked. Destroyed ones can still hang under the parent until they are
// removed, and would spoil the count.
std::vector<GameObject*> liveObstacles(World& world) {
  std::vector<GameObject*> out;
  GameObject* parent = world.findByPath("//Obstacles");
  for (Transform* t : parent->transform().children())
    if (!t->gameObject().isDestroyed()) out.push_back(&t->gameObject());
  std::sort(out.begin(), out.end(),
            [](GameObject* a, GameObject* b) { return a->transform().position().x < b->transform().position().x; });
  return out;
}

TEST_F(Run720Test, SceneStartsInTheMenuWithTheBallAndSevenObstaclesAhead) {
  load();
  EXPECT_EQ(world->sceneGravity2D(), Vec2(0, 0));
  EXPECT_EQ(world->time().targetFrameRate, 60);
  EXPECT_EQ(ui().state(), GameState9::MENU);
  EXPECT_TRUE(world->findByPath("//MainMenu")->activeSelf());
  EXPECT_TRUE(world->findByPath("//Shade")->activeSelf());
  for (const char* hidden : {"//PlayScreen", "//PauseScreen", "//GameOverScreen"})
    EXPECT_FALSE(world->findByPath(hidden)->activeSelf()) << hidden;

  EXPECT_EQ(ballAt(), Vec2(-2, 0));
  EXPECT_EQ(game().camera->transform().position(), Vec3(0, 0, -10));
  const auto colours = palette::obstacleColors();
  // The ball's colour is picked at random, so the test asks only that it belongs to the palette.
  EXPECT_NE(std::find(colours.begin(), colours.end(), ball().color()), colours.end());

  auto obstacles = liveObstacles(*world);
  ASSERT_EQ(obstacles.size(), 7u);
  // Starts at the ball's x, so the first obstacle too must lie 3 to 5 units ahead of the ball.
  float lastX = -2;
  for (GameObject* o : obstacles) {
    const Vec3 p = o->transform().position();
    EXPECT_GE(p.x - lastX, 3.0f);
    EXPECT_LE(p.x - lastX, 5.0f);
    EXPECT_GE(p.y, -4.0f);
    EXPECT_LE(p.y, 4.0f);
    lastX = p.x;
    const Obstacle* part = o->transform().child(0)->gameObject().getComponent<Obstacle>();
    ASSERT_NE(part, nullptr) << "the template's first child carries the obstacle";
    EXPECT_TRUE(part->gameObject().compareTag("Obstacle"));
    // Obstacles may turn either way; the limits apply to the size of the speed, not its sign.
    const float speed = std::abs(part->rotation);
    EXPECT_GE(speed, game().minObstacleRotation);
    EXPECT_LE(speed, game().maxObstacleRotation);
  }
}

TEST_F(Run720Test, SevenObstaclesLieAheadWhereverTheCameraGoes) {
  load();
  Transform& camera = game().camera->transform();
  // 400 frames of 0.2 units move the camera about 80 units. With gaps of at most 5, that takes it
  // past many more than the seven obstacles laid out at the start.
  for (int frame = 0; frame < 400; ++frame) {
    camera.translate({0.2f, 0, 0});
    step();
    auto obstacles = liveObstacles(*world);
    // Checked in every frame, so a recycled obstacle must be replaced in the same frame, never a
    // frame later. The 0.2 of slack below is one frame of camera movement.
    ASSERT_EQ(obstacles.size(), 7u) << "frame " << frame;
    // Each is recycled in the frame the camera leaves it more than 5 units behind.
    EXPECT_GE(obstacles.front()->transform().position().x, camera.position().x - kRecycleDistance - 0.2f);
    // A new obstacle must keep its distance from the last one in the row, so the spacing of the
    // start holds for the whole way.
    for (std::size_t i = 1; i < obstacles.size(); ++i) {
      const float gap = obstacles[i]->transform().position().x - obstacles[i - 1]->transform().position().x;
      ASSERT_GE(gap, 3.0f);
      ASSERT_LE(gap, 5.0f);
    }
  }
  EXPECT_GT(camera.position().x, 75.0f);
}

TEST_F(Run720Test, TheMenuStartsARunOnAPressOffItsButtonsAndThatPressIsNoJump) {
  load();
  tapObject("//EfxButton");
  EXPECT_EQ(ui().state(), GameState9::MENU) << "a press on a menu button stays in the menu";
  tapPlayfield();
  EXPECT_EQ(ui().state(), GameState9::PLAYING);
  EXPECT_TRUE(world->findByPath("//PlayScreen")->activeSelf());
  EXPECT_FALSE(world->findByPath("//MainMenu")->activeSelf());
  EXPECT_FALSE(world->findByPath("//Shade")->activeSelf());
  EXPECT_FALSE(game().inAir);
  // Ten more frames would show a launch that came late.
  step(10);
  EXPECT_EQ(ballAt(), Vec2(-2, 0)) << "the press that left the menu launched nothing";
}

TEST_F(Run720Test, TheMenuIgnoresPressesUntilThePointerIsReleasedAfterItOpens) {
  load();
  startPlaying();
  // Opened by a direct call, with no press behind it, so the press that follows is the first thing
  // the menu sees.
  ui().ShowMainMenu();
  world->input().press(0, {540, 900});
  step(5);
  EXPECT_EQ(ui().state(), GameState9::MENU) << "held since the menu opened: not a start";
  // The frame after the release lets the menu notice that the pointer is up; only a press after
  // that starts a run.
  world->input().release(0, {540, 900});
  step();
  tapPlayfield();
  EXPECT_EQ(ui().state(), GameState9::PLAYING);
}

}  // namespace
}  // namespace zv::games::run720::testing
