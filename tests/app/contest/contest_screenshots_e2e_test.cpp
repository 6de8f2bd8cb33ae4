// A filled leaderboard and a profile drawn by the software renderer. With ZV_SCREENSHOT_DIR set
// the pictures are kept there as contest-leaderboard.png and contest-profile.png (docs/screenshots
// is made so); otherwise they go to the session's data folder.
#include <gtest/gtest.h>

#include "tests/support/screen_checks.h"

#include <cmath>
#include <cstdlib>

#include "platform/render/internal/draw/image.h"
#include "platform/render/internal/draw/png.h"
#include "tests/app/contest/contest_session.h"
#include "tests/platform/http/loopback_server.h"

namespace zv::testing {
namespace {

using nlohmann::json;

// A soft portrait-like picture: a warm gradient with a lighter disc, 96 × 96.
std::string portrait() {
  const int n = 96;
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(n) * n * 4);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const float t = static_cast<float>(y) / n;
      // Distance from the disc's centre at (48, 40.32), measured in radii of 26.88 pixels; head
      // then falls from 1 at the centre to 0 at the rim.
      const float d = std::hypot(x - n / 2.0f, y - n * 0.42f) / (n * 0.28f);
      const float head = d < 1 ? 1 - d * d : 0;
      std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * n + x) * 4];
      p[0] = static_cast<std::uint8_t>(std::min(255.0f, 240 - 90 * t + 15 * head));
      p[1] = static_cast<std::uint8_t>(std::min(255.0f, 120 + 40 * t + 110 * head));
      // The cap matters near the disc's centre: at x 48, y 40 the sum is 90 + 50 + almost 120,
      // about 260, which does not fit a byte.
      p[2] = static_cast<std::uint8_t>(std::min(255.0f, 90 + 120 * t + 120 * head));
      p[3] = 255;
    }
  auto png = render::encodePng(n, n, rgba.data());
  return std::string(png.begin(), png.end());
}

TEST(ContestScreenshots, AFilledLeaderboardAndAProfile) {
  LoopbackServer server;
  ASSERT_TRUE(server.running());
  TestFolder folder("shots");
  folder.writeSettings({{"photo_share_base", server.base()}});
  const std::filesystem::path& dir = folder.path();
  // Stands in for the photo service: the page under p0's instagram name gives the address of the
  // picture, which the next route serves.
  server.route("/elif.plays/", {200, "text/html", "{\"profile_pic_url_hd\":\"" + server.url("/elif.png") + "\"}"});
  server.route("/elif.png", {200, "image/png", portrait()});

  HubSession::Options o;
  o.dataDir = dir;
  o.clock = "2026-12-23T13:42:10Z";
  ContestSession s(o);
  s.signUp("deniz@zorvana.example");
  s.hub.click("//my_profile_bt");
  s.settle();
  s.hub.type("//nickname", "DenizK");
  s.hub.must({{"cmd", "submit"}, {"path", "//nickname"}});
  s.settle();
  s.toastGone();
  s.hub.click("//profile_panel/card/close_bt");
  s.hub.setDb("/users/" + s.me + "/hexa", 1180);
  s.hub.setPref("hexa", 1180);

  const char* names[] = {"ElifPlays", "Kaan34", "mertcan", "ZeynepY", "BurakTR", "SudeNaz", "Emre61", "AylinX",
                         "Ozan", "DefneB", "CanAtes", "Irmak07", "Baris", "Selin"};
  json players = json::object();
  for (int i = 0; i < 14; ++i) {
    // Scores run from 4200 down to 1405, all above the player's own 1180, so fourteen players
    // stand ahead and the player is outside the ten rows.
    json p = {{"nickname", names[i]}, {"hexa", 4200 - i * 215}, {"coin", 0}};
    if (i % 4 == 0) p["haftalik"] = 1;
    if (i % 3 == 0) p["isOnline"] = 1;
    else p["songorulme"] = kStartMillis - (i + 1) * 3600000LL;
    players["p" + std::to_string(i)] = p;
  }
  // These records hold only a reference to p0 and no hexa score.
  for (int i = 0; i < 12; ++i) players["friend" + std::to_string(i)] = {{"reference", "p0"}};
  players["p0"]["instagram"] = "elif.plays";
  players["p0"]["Totaltime"] = 5400000;
  players["p0"]["totalwin"] = 3;
  players["p0"]["where"] = 3;
  players["p0"]["stacktheblocks"] = 640;
  players["p0"]["match3030"] = 2210;
  // Comes after p0's extra fields are filled in, because putPlayers writes each record whole as it
  // stands at the call.
  s.putPlayers(players);

  const char* env = std::getenv("ZV_SCREENSHOT_DIR");
  // An empty variable counts as unset.
  const std::filesystem::path out = env && *env ? std::filesystem::path(env) : dir;
  std::filesystem::create_directories(out);

  s.board("hexa");
  ASSERT_TRUE(s.hub.active("//leaderboard_panel"));
  s.hub.advance(0.4);
  s.hub.must({{"cmd", "screenshot"}, {"file", (out / "contest-leaderboard.png").string()}});
  expectDrawn(out / "contest-leaderboard.png");

  // The first row is p0, the highest score and the one record with an instagram name.
  s.hub.click("//top10_0");
  s.settle();
  // settle() waits only for the loading panel, so the photo, which needs the page and then the
  // picture, gets a wait of its own before the screenshot.
  ASSERT_TRUE(s.hub.waitFor([&] { return s.hub.active("//insta_image"); }, 5));
  s.hub.advance(0.4);
  s.hub.must({{"cmd", "screenshot"}, {"file", (out / "contest-profile.png").string()}});
  expectDrawn(out / "contest-profile.png");
}

}  // namespace
}  // namespace zv::testing
