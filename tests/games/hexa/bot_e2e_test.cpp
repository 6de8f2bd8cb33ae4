// End to end through the zorvana executable: a registered player opens Zuro from the hub's
// launcher, a seeded bot plays the endless run until the hexagon falls off, goes back to the hub
// with the menu's round home control, and the hub uploads the best under "hexa"; a bot brings the
// hexagon down level 1; and the pictures of the game's screens, drawn by the software renderer
// (kept in ZV_SCREENSHOT_DIR when set).
#include <cmath>
#include <cstdlib>

#include <gtest/gtest.h>

#include "tests/app/e2e/hub_session.h"
#include "tests/games/hexa/zuro_bot.h"
#include "tests/support/screen_checks.h"

namespace zv::games::hexa::testing {
namespace {

using nlohmann::json;
using zv::testing::AppProcess;
using zv::testing::HubSession;

// Three tests drive the executable with JSON commands, letting app time pass after a click so that
// a scene or panel can come up before it is queried. The first goes through a HubSession with a
// registered account, the other two through a bare AppProcess and a local `must` that expects
// every reply to be ok. The bot is handed that same command function, so its taps and its reads of
// labels go down the one channel the test uses. Scores are read from labels on screen and then
// compared with the preference and the database.
TEST(ZuroBot, AnEndlessRunToTheFallAndTheHubUploadsTheBest) {
  HubSession hub;
  const std::string uid = hub.registerAccount("zuro@example.com");
  hub.closeDailyReward();
  hub.call("//ayarlar", "ayarlar", "goto_hexa");
  ASSERT_TRUE(hub.waitFor([&] { return hub.scene() == "MainMenu"; }, 3));
  hub.advance(0.3);
  hub.click("//PlayButton");
  ASSERT_TRUE(hub.waitFor([&] { return hub.scene() == "MainGame"; }, 2));
  hub.advance(0.5);

  ZuroBot bot([&](const json& c) { return hub.must(c); }, 17);
  // Element 1 of the "world" array is the y coordinate, and element 0 is x.
  auto heightOf = [&](const char* path) { return hub.must({{"cmd", "get"}, {"path", path}})["world"][1].get<double>(); };
  // Both heights are read before the first tap, because the loop uses their starting distance as
  // its reference.
  const double hexagonAtStart = heightOf("//Hexagon"), cameraAtStart = heightOf("//Main Camera");
  int lastScore = 0;
  // The cap of 150 taps keeps the loop finite when the hexagon stays up; the assertion after the
  // loop then reports it.
  while (!bot.shown("//GameOverPanel") && bot.taps() < 150) {
    bot.tapOffCentre();
    const json hexagon = hub.must({{"cmd", "get"}, {"path", "//Hexagon"}})["world"];
    // The camera is compared only while the hexagon is within 2 units of the centre line: x = -1.5
    // is checked, x = 2.4 is not.
    if (std::abs(hexagon[0].get<double>()) < 2) {
      // If the two start 3 units apart, any gap from 2 to 4 passes, which leaves the camera room
      // to lag a little.
      EXPECT_NEAR(hexagon[1].get<double>() - heightOf("//Main Camera"), hexagonAtStart - cameraAtStart, 1.0)
          << "the camera follows the fall";
    }
    // `std::stoi` throws on text that is not a number, so the label has to stay a plain score
    // throughout the run.
    const int score = std::stoi(bot.text("//ScoreText"));
    EXPECT_GE(score, lastScore);
    // A tapped piece is worth 5 points, so any other remainder means something else changed the
    // score.
    EXPECT_EQ(score % 5, 0);
    lastScore = score;
  }
  // When the tap limit ended the loop, a fall caused by the last tap still needs about a second
  // before the panel appears.
  hub.advance(1.2);
  ASSERT_TRUE(bot.shown("//GameOverPanel")) << "the hexagon never fell off after " << bot.taps() << " taps";
  const int score = std::stoi(bot.text("//GameOverScoreText"));
  EXPECT_GT(score, 0);
  // Heights shrink on the way down, so the start minus the present height is positive.
  EXPECT_GT(cameraAtStart - heightOf("//Main Camera"), 3) << "down through at least one block";
  EXPECT_EQ(score, lastScore);
  EXPECT_EQ(hub.prefInt("hexa"), score);
  EXPECT_EQ(bot.text("//GameOverBestText"), std::to_string(score));

  hub.click("//GameOverHomeButton");
  // "MainMenu" is the game's own menu and "menu" is the hub, so going home takes two steps.
  ASSERT_TRUE(hub.waitFor([&] { return hub.scene() == "MainMenu"; }, 2));
  hub.advance(0.3);
  EXPECT_EQ(bot.text("//MenuBestText"), std::to_string(score));
  hub.click("//HomeButton");
  ASSERT_TRUE(hub.waitFor([&] { return hub.scene() == "menu"; }, 2));
  // The record lies under the account's uid, so the sign-in is awaited before the database is
  // read.
  ASSERT_TRUE(hub.waitSignedIn());
  ASSERT_TRUE(hub.waitFor([&] { return hub.db("/users/" + uid + "/hexa") == score; }, 5))
      << hub.db("/users/" + uid + "/hexa").dump();
}

TEST(ZuroBot, LevelOneBroughtDownToItsBaseOpensLevelTwo) {
  AppProcess app({.extraArgs = {"--seed", "5"}});
  // A failed command is recorded but does not stop the test, and the reply is still returned. A
  // key absent from it then reads as null, so the comparison that uses it fails too.
  auto must = [&](const json& c) {
    json r = app.send(c);
    EXPECT_EQ(r["ok"], true) << c.dump() << " -> " << r.dump();
    return r;
  };
  must({{"cmd", "ads"}, {"fill", false}});
  must({{"cmd", "call"}, {"path", "//ayarlar"}, {"component", "ayarlar"}, {"method", "goto_hexa"}, {"args", json::array()}});
  // Polls through `app.send` for at most 40 steps of 0.1, about 4 seconds of app time. Running out
  // of tries is not reported here but shows at the next click.
  for (int i = 0; i < 40 && app.send({{"cmd", "state"}})["scene"] != "MainMenu"; ++i) must({{"cmd", "advance"}, {"seconds", 0.1}});
  must({{"cmd", "advance"}, {"seconds", 0.3}});
  must({{"cmd", "click"}, {"path", "//ChallengeButton"}});
  must({{"cmd", "advance"}, {"seconds", 0.3}});
  ASSERT_EQ(must({{"cmd", "state"}})["scene"], "LevelList");
  EXPECT_EQ(must({{"cmd", "get"}, {"path", "//UnlockedText"}})["text"], "1/5");
  EXPECT_EQ(must({{"cmd", "get"}, {"path", "//Level2"}})["interactable"], false);
  must({{"cmd", "click"}, {"path", "//Level1"}});
  must({{"cmd", "advance"}, {"seconds", 0.5}});
  ASSERT_EQ(must({{"cmd", "state"}})["scene"], "Level1");

  ZuroBot bot(must, 5);
  while (bot.text("//StatusText").empty() && bot.taps() < 40) bot.tapStraightUnder();
  // The loop ends at the first status text of any kind or after 40 taps, so the wording has to be
  // checked to know the level was completed.
  EXPECT_EQ(bot.text("//StatusText"), "LevelCompleted!");
  // The level goes back to the list by itself, a moment after the message.
  must({{"cmd", "advance"}, {"seconds", 1.7}});
  ASSERT_EQ(must({{"cmd", "state"}})["scene"], "LevelList");
  EXPECT_EQ(must({{"cmd", "get"}, {"path", "//UnlockedText"}})["text"], "2/5");
  EXPECT_EQ(must({{"cmd", "get"}, {"path", "//Level2"}})["interactable"], true);
  // All three star lines were crossed on the way down.
  for (const char* star : {"//Level1/Star1", "//Level1/Star2", "//Level1/Star3"})
    EXPECT_EQ(must({{"cmd", "get"}, {"path", star}})["color"], "#FFD32BFF") << star;
  EXPECT_EQ(app.finish(), 0);
}

TEST(ZuroScreens, MenuEndlessFallLevelStarsAndSkinsAreDrawn) {
  AppProcess app({.extraArgs = {"--seed", "11"}});
  auto must = [&](const json& c) {
    json r = app.send(c);
    EXPECT_EQ(r["ok"], true) << c.dump() << " -> " << r.dump();
    return r;
  };
  const char* env = std::getenv("ZV_SCREENSHOT_DIR");
  // An unset variable and an empty one both lead to the app's own data folder.
  const std::filesystem::path dir = env && *env ? std::filesystem::path(env) : app.dataDir();
  std::filesystem::create_directories(dir);
  // The play screens are mostly colour, with fewer light texts than the menus.
  auto shoot = [&](const std::string& name, int minLight = 1500) {
    const auto file = dir / ("hexa-" + name + ".png");
    must({{"cmd", "screenshot"}, {"file", file.string()}});
    zv::testing::expectDrawn(file, minLight);
  };
  must({{"cmd", "ads"}, {"fill", false}});
  must({{"cmd", "call"}, {"path", "//ayarlar"}, {"component", "ayarlar"}, {"method", "goto_hexa"}, {"args", json::array()}});
  for (int i = 0; i < 40 && app.send({{"cmd", "state"}})["scene"] != "MainMenu"; ++i) must({{"cmd", "advance"}, {"seconds", 0.1}});
  must({{"cmd", "advance"}, {"seconds", 1}});
  shoot("menu");

  must({{"cmd", "click"}, {"path", "//ShopButton"}});
  must({{"cmd", "advance"}, {"seconds", 0.2}});
  must({{"cmd", "click"}, {"path", "//Skin1"}});
  must({{"cmd", "advance"}, {"seconds", 0.4}});
  shoot("skins");
  must({{"cmd", "click"}, {"path", "//CloseSkinsButton"}});
  must({{"cmd", "advance"}, {"seconds", 0.3}});

  must({{"cmd", "click"}, {"path", "//PlayButton"}});
  must({{"cmd", "advance"}, {"seconds", 0.8}});
  ZuroBot bot(must, 11);
  bot.tapStraightUnder(0.5);
  bot.tapStraightUnder(0.5);
  bot.tapStraightUnder(0.5);
  bot.tapUnder(0, 0.12);  // mid-fall, the burst still flying
  shoot("endless");

  // Called on the component, so that leaving the run does not depend on a home button being on
  // show.
  must({{"cmd", "call"}, {"path", "//EndlessGame"}, {"component", "EndlessGame"}, {"method", "Home"}, {"args", json::array()}});
  must({{"cmd", "advance"}, {"seconds", 0.3}});
  must({{"cmd", "click"}, {"path", "//ChallengeButton"}});
  must({{"cmd", "advance"}, {"seconds", 0.3}});
  must({{"cmd", "click"}, {"path", "//Level1"}});
  must({{"cmd", "advance"}, {"seconds", 0.5}});
  for (int i = 0; i < 4; ++i) bot.tapStraightUnder(0.6);
  shoot("level", 500);
  EXPECT_EQ(app.finish(), 0);
}

}  // namespace
}  // namespace zv::games::hexa::testing
