// The profile picture end to end, served from a loopback server the test starts (the photo-sharing
// base address is a setting, pointed at it through the data folder's settings.json): a page
// naming a picture, a page without the marker, a broken picture, and a server that never answers.
#include <gtest/gtest.h>

#include "platform/render/internal/draw/png.h"
#include "tests/app/contest/contest_session.h"
#include "tests/platform/http/loopback_server.h"

namespace zv::testing {
namespace {

using nlohmann::json;
using Reply = LoopbackServer::Reply;

std::string pngBytes(int w, int h) {
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4, 255);
  auto png = render::encodePng(w, h, rgba.data());
  return std::string(png.begin(), png.end());
}

std::string pageNaming(const std::string& picture) {
  return "<html><script>{\"user\":{\"full_name\":\"A\",\"profile_pic_url_hd\":\"" + picture +
         "\",\"is_private\":false}}</script></html>";
}

class ProfilePicture : public ::testing::Test {
 protected:
  // The photo-sharing base address of this installation points at the loopback server.
  static HubSession::Options withServer(const LoopbackServer& server, const TestFolder& folder) {
    folder.writeSettings({{"photo_share_base", server.base()}});
    HubSession::Options o;
    o.dataDir = folder.path();
    return o;
  }

  bool pictureShown() { return s.hub.active("//insta_image"); }
  // Waits until the component has nothing more under way for the profile on screen.
  void waitForLog(const std::string& line) {
    EXPECT_TRUE(s.hub.waitFor([&] { return s.hub.logHas(line); }, 5)) << line;
  }

  LoopbackServer server;
  TestFolder folder{::testing::UnitTest::GetInstance()->current_test_info()->name()};
  ContestSession s{withServer(server, folder)};
};

TEST_F(ProfilePicture, APageNamingAPictureShowsItAtItsAspectRatio) {
  ASSERT_TRUE(server.running());
  s.signUp("pic@example.com");
  server.route("/ayse.k/", {200, "text/html", pageNaming(server.url("/pics/p.png?size=hd\\u0026v=2"))});
  server.route("/pics/p.png?size=hd&v=2", {200, "image/png", pngBytes(40, 60)});
  s.putPlayers({{"withpic", {{"nickname", "ayse"}, {"instagram", "ayse.k"}}}});

  s.profile("withpic");
  ASSERT_TRUE(s.hub.active("//profile_panel"));
  EXPECT_TRUE(s.hub.active("//instagram_profile_obje"));
  ASSERT_TRUE(s.hub.waitFor([&] { return pictureShown(); }, 5));
  const json picture = s.hub.must({{"cmd", "get"}, {"path", "//insta_image"}});
  EXPECT_NEAR(picture["scale"][0].get<double>(), 1.0, 1e-6);
  EXPECT_NEAR(picture["scale"][1].get<double>(), 1.5, 1e-6);
  EXPECT_EQ(server.requests(), (std::vector<std::string>{"/ayse.k/", "/pics/p.png?size=hd&v=2"}));

  // The photo-sharing button opens the same page.
  s.hub.call("firebase", "databasee", "insta_go");
  EXPECT_EQ(s.hub.opened().back(), server.url("/ayse.k/"));

  // The next profile hides the picture of the last one until its own arrives (it has none).
  s.putPlayers({{"nopic", {{"nickname", "plain"}}}});
  s.profile("nopic");
  EXPECT_FALSE(pictureShown());
  EXPECT_FALSE(s.hub.active("//instagram_profile_obje"));
}

TEST_F(ProfilePicture, APageWithoutTheMarkerOrABrokenPictureShowsNothing) {
  s.signUp("pic2@example.com");
  server.route("/no.marker/", {200, "text/html", "<html>\"profile_pic_url\":\"http://127.0.0.1/x.png\"</html>"});
  server.route("/broken_pic/", {200, "text/html", pageNaming(server.url("/broken.png"))});
  server.route("/broken.png", {200, "image/png", "this is not a picture at all"});
  s.putPlayers({{"nomark", {{"nickname", "nomark"}, {"instagram", "no.marker"}}},
                {"broken", {{"nickname", "broken"}, {"instagram", "broken_pic"}}}});

  s.profile("nomark");
  waitForLog("insta_photo: the page names no picture");
  EXPECT_FALSE(pictureShown());
  EXPECT_TRUE(s.hub.active("//profile_panel"));

  s.profile("broken");
  waitForLog("insta_photo: no usable picture");
  EXPECT_FALSE(pictureShown());
  EXPECT_EQ(s.hub.text("//nickname_profil"), "broken");
}

TEST_F(ProfilePicture, AServerThatNeverAnswersBlocksNothing) {
  s.signUp("pic3@example.com");
  server.route("/silent.one/", {200, "", "", LoopbackServer::Behaviour::NeverAnswer});
  s.putPlayers({{"silent", {{"nickname", "quiet"}, {"instagram", "silent.one"}}}});

  s.profile("silent");
  ASSERT_TRUE(s.hub.waitFor([&] { return server.requests().size() == 1; }, 5));
  // Frames go on and the rest of the profile is there while the page never comes.
  const int before = s.hub.must({{"cmd", "state"}})["frame"];
  s.hub.advance(1);
  EXPECT_EQ(s.hub.must({{"cmd", "state"}})["frame"].get<int>(), before + 60);
  EXPECT_EQ(s.hub.text("//nickname_profil"), "quiet");
  EXPECT_FALSE(pictureShown());
  // The session ends here, with the request still open: the app must quit cleanly (exit code 0).
}

}  // namespace
}  // namespace zv::testing
