// The house-ad service in a world of its own: loading answers later and follows the fill switch,
// banners draw where asked and go with their scene, the full-screen adverts end as the automation
// `ads` command and the player end them.
#include <gtest/gtest.h>

#include "platform/ads/internal/automation_control.h"
#include "platform/ads/internal/house_ads.h"
#include "platform/engine/internal/world.h"
#include "platform/ui/internal/button.h"
#include "platform/ui/internal/rect_transform.h"
#include "platform/ui/internal/text.h"
#include "platform/ui/internal/ui_system.h"

namespace zv::ads {
namespace {

// Every test starts in scene "a" with a fresh service installed, and loading "b" stands for
// leaving that scene. `house` is a plain pointer to the installed service, so it must not be used
// after TearDown. The world is a member and outlives TearDown, so the service is taken out while
// its world still exists.
class HouseAdsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.addSystem<ui::UiSystem>(world);
    world.registerScene("a", [](World& w) { w.createObject("a_root"); });
    world.registerScene("b", [](World& w) { w.createObject("b_root"); });
    world.loadScene("a");
    installService(std::make_unique<HouseAdService>());
    house = houseService();
  }
  void TearDown() override { installService(nullptr); }
  void run(double seconds) {
    // Steps of 0.05 s, 20 to the second. Rounding in the sum can add one more step, so the tests
    // check away from exact moments.
    for (double t = 0; t < seconds; t += 0.05) world.step(0.05f);
  }

  World world;
  HouseAdService* house = nullptr;
};

TEST_F(HouseAdsTest, ABannerAnswersLaterAndDrawsAtItsPlace) {
  auto banner = service().createBanner({"unit", "reklamObjesi_banner_alt", kFullWidth, 60, AdPosition::Bottom});
  int loaded = 0;
  auto sub = banner->loaded.scoped([&] { ++loaded; });
  banner->load();
  EXPECT_EQ(loaded, 0) << "never inside the call";
  // The banner's object is not there yet either; it can be found only after the step that delivers
  // the answer.
  EXPECT_FALSE(world.findByPath("//reklamObjesi_banner_alt"));
  world.step(0.016f);
  EXPECT_EQ(loaded, 1);
  EXPECT_TRUE(banner->isVisible());
  GameObject* strip = world.findByPath("//reklamObjesi_banner_alt/ad_strip");
  ASSERT_TRUE(strip);
  const Rect r = strip->getComponent<ui::RectTransform>()->rect();
  EXPECT_FLOAT_EQ(r.w, kScreenWidth);
  EXPECT_FLOAT_EQ(r.h, 60);
  EXPECT_FLOAT_EQ(r.y, 0);

  banner->hide();
  EXPECT_FALSE(banner->isVisible());
  // Hiding switches the object off but keeps it, which is why show() below needs no second load.
  EXPECT_FALSE(world.findByPath("//reklamObjesi_banner_alt")->activeSelf());
  banner->show();
  EXPECT_TRUE(banner->isVisible());
}

TEST_F(HouseAdsTest, WithoutFillNothingLoadsAndNothingShows) {
  // Fill goes off before load(), so the request itself is the one to fail.
  house->setFill(false);
  auto banner = service().createBanner({"unit", "centre", kFullWidth, 650, AdPosition::Center});
  std::string failure;
  auto sub = banner->failedToLoad.scoped([&](const std::string& e) { failure = e; });
  banner->load();
  // Shown before the answer arrives: a show already asked for must not bring the banner up once
  // the load has failed.
  banner->show();
  world.step(0.016f);
  EXPECT_EQ(failure, "No fill");
  EXPECT_FALSE(banner->isVisible());
  EXPECT_FALSE(world.findByPath("//centre"));

  auto& video = service().rewardedVideo();
  video.load();
  world.step(0.016f);
  video.show();
  EXPECT_FALSE(video.isShowing()) << "a video that did not load shows nothing";
}

TEST_F(HouseAdsTest, ABannerGoesWithItsSceneAndItsOwnerSurvivesThat) {
  auto banner = service().createBanner({"unit", "reklamObjesi_banner", kFullWidth, 60, AdPosition::Top});
  banner->load();
  world.step(0.016f);
  ASSERT_TRUE(banner->isVisible());
  world.loadScene("b");
  EXPECT_FALSE(banner->isVisible());
  // The banner's object went with scene "a", yet its owner still holds the handle; hiding through
  // it must do no harm.
  banner->hide();
  banner.reset();  // the owner lets go after its scene: nothing left to destroy twice
  // One more frame after the release, so that any cleanup put off until a step would run inside
  // the test.
  world.step(0.016f);
}

TEST_F(HouseAdsTest, TheRewardedVideoCountsDownFiveSecondsThenPaysAndCloses) {
  auto& video = service().rewardedVideo();
  // Both signals write to one list, so the comparison at the end checks their order and that each
  // came exactly once.
  std::vector<std::string> events;
  auto r = video.rewarded.scoped([&](const Reward&) { events.push_back("reward"); });
  auto c = video.closed.scoped([&] { events.push_back("closed"); });
  video.load();
  world.step(0.016f);
  ASSERT_TRUE(video.isLoaded());
  video.show();
  ASSERT_TRUE(video.isShowing());
  GameObject* view = world.findByPath("//" + std::string(kRewardedObjectName));
  ASSERT_TRUE(view);
  run(1.2);
  // After 1.2 s of the five, 3.8 s remain, and the label rounds them up to 4.
  EXPECT_EQ(world.findByPath("//ad_countdown")->getComponent<ui::Text>()->text(), "4");
  world.loadScene("b");
  EXPECT_TRUE(video.isShowing()) << "the video stays over a scene change under it";
  // 1.2 + 4.0 = 5.2 s, just past the end of the countdown, which also shows that the scene change
  // did not restart it.
  run(4.0);
  EXPECT_EQ(events, (std::vector<std::string>{"reward", "closed"}));
  EXPECT_FALSE(video.isShowing());
  EXPECT_FALSE(video.isLoaded()) << "the next show needs a new load";
}

TEST_F(HouseAdsTest, TheAutomationFinishesWhatIsOnScreenOnlyAsItCan) {
  std::string error;
  // The first argument is the fill to apply, and nullopt asks for no change to it; the second is
  // how to end the advert on screen.
  EXPECT_FALSE(automationControl(std::nullopt, "close", error));
  EXPECT_EQ(error, "no advert is on screen");

  auto interstitial = service().createInterstitial("unit");
  int closed = 0;
  auto sub = interstitial->closed.scoped([&] { ++closed; });
  interstitial->load();
  world.step(0.016f);
  interstitial->show();
  ASSERT_TRUE(interstitial->isShowing());
  EXPECT_FALSE(automationControl(std::nullopt, "reward", error));
  EXPECT_EQ(error, "the advert on screen is not a rewarded video");
  // An action the advert cannot take is refused and leaves it up: the close that follows still
  // finds it and raises `closed` for the first time.
  EXPECT_FALSE(automationControl(std::nullopt, "skip", error));
  EXPECT_TRUE(automationControl(false, "close", error)) << error;
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(house->fill()) << "fill applies with the same command";

  // The player's close control does the same.
  house->setFill(true);
  // The command above left fill off, so it had to be switched on again before this load could
  // succeed.
  interstitial->load();
  world.step(0.016f);
  interstitial->show();
  auto* close = world.findByPath("//" + std::string(kCloseControlName))->getComponent<ui::Button>();
  ASSERT_TRUE(close);
  // Clicking the button goes through the same `closed` signal as the command, so the count moves
  // from 1 to 2.
  close->click();
  EXPECT_EQ(closed, 2);
  EXPECT_FALSE(interstitial->isShowing());
}

}  // namespace
}  // namespace zv::ads
