// What players and records supply is shown as written: colour tags in a nickname are letters on
// every board, profile, referral row and toast, and a value of the wrong kind (an object where a
// nickname or a score belongs, a text where a number belongs) counts as missing.
#include <gtest/gtest.h>

#include "app/settings/literal_text.h"
#include "platform/render/internal/draw/image.h"
#include "tests/app/contest/contest_session.h"

namespace zv::testing {
namespace {

using nlohmann::json;

const std::string kRedName = "<color=#FF0000>RedBoss</color>";

// Pixels of the pure red a colour tag would paint; nothing in the hub's own look is that red.
int redPixels(HubSession& hub, const std::filesystem::path& file) {
  hub.must({{"cmd", "screenshot"}, {"file", file.string()}});
  auto image = render::loadImage(file.string());
  EXPECT_TRUE(image.has_value()) << file;
  if (!image) return -1;
  int red = 0;
  for (int y = 0; y < image->height; ++y)
    for (int x = 0; x < image->width; ++x) {
      auto p = image->pixel(x, y);
      if (p.r > 180 && p.g < 50 && p.b < 70) ++red;
    }
  return red;
}

TEST(PlayersTexts, AreShownAsWrittenAndValuesOfTheWrongKindCountAsMissing) {
  TestFolder folder("literal");
  HubSession::Options tr;
  tr.lang = "tr";  // the referral list is shown on Turkish systems
  tr.dataDir = folder.path();
  ContestSession s(tr);
  s.signUp("me@example.com");
  const long long created = kStartMillis - kDayMillis;
  s.putPlayers({{"red", {{"nickname", kRedName}, {"hexa", 500}, {"reference", s.me}, {"createdAt", created}}},
                {"boss", {{"nickname", "Boss"}, {"hexa", {{"a", 1}}}}},
                {"texty", {{"nickname", "Texty"}, {"hexa", "99999"}}},
                {"objnick",
                 {{"nickname", {{"first", "x"}}},
                  {"hexa", 400},
                  {"totalwin", "<color=red>9</color>"},
                  {"refcount", {{"n", 1}}},
                  {"reference", s.me},
                  {"createdAt", created - 1}}},
                {"noname", {{"reference", s.me}, {"createdAt", created - 2}}}});

  // The board: the tagged name at the top, as written; no value that is not a number is ranked,
  // and an object nickname keeps its row for nobody.
  s.board("hexa");
  ASSERT_TRUE(s.hub.active("//leaderboard_panel"));
  EXPECT_EQ(s.row(0, "nickname"), kRedName);
  EXPECT_EQ(s.row(0, "score"), "500");
  for (int i = 1; i < 10; ++i) {
    if (!s.rowShown(i)) continue;
    EXPECT_NE(s.row(i, "userid"), "boss") << "row " << i;
    EXPECT_NE(s.row(i, "userid"), "texty") << "row " << i;
    EXPECT_NE(s.row(i, "userid"), "objnick") << "row " << i;
  }
  s.hub.advance(0.4);
  EXPECT_EQ(redPixels(s.hub, folder.path() / "board.png"), 0);

  // A profile with the tagged name, and the same name toasted whole from the card.
  s.profile("red");
  EXPECT_EQ(s.hub.text("//nickname_profil"), kRedName);
  s.hub.call("firebase", "databasee", "fulltext_view", json::array({"//nickname_profil"}));
  EXPECT_EQ(s.hub.hubToast(), app::literalText(kRedName));
  s.hub.advance(0.4);
  EXPECT_EQ(redPixels(s.hub, folder.path() / "profile.png"), 0);
  s.toastGone();

  // An object for a name, a tagged text for a count, an object for another count: all missing.
  s.profile("objnick");
  EXPECT_EQ(s.hub.text("//nickname_profil"), "ZUVuser");
  EXPECT_EQ(s.hub.text("//totalwin"), "0");
  EXPECT_EQ(s.hub.text("//ref_count"), "0");
  EXPECT_EQ(s.hub.text("//hexa_score"), "400");
  s.hub.click("//profile_panel/card/close_bt");
  s.hub.advance(0.3);

  // The referral list: the tagged name as written, the object name as a missing one.
  s.hub.call("firebase", "databasee", "my_profile_view");
  s.settle();
  s.hub.click("//ref_bt_profile");
  s.hub.advance(0.4);
  ASSERT_TRUE(s.hub.active("//myref_panel"));
  const json items = s.hub.must({{"cmd", "texts"}, {"path", "//content_myref"}})["items"];
  std::vector<std::string> names;
  for (const auto& item : items)
    if (item["path"].get<std::string>().ends_with("/nickname")) names.push_back(item["text"]);
  ASSERT_GE(names.size(), 2u);
  EXPECT_EQ(names[0], kRedName);
  EXPECT_EQ(names[1], "ZUVuser");
  EXPECT_EQ(redPixels(s.hub, folder.path() / "referrals.png"), 0);
}

}  // namespace
}  // namespace zv::testing
