// Referrals and promo codes end to end: the live list of referred players, entering a referrer's
// code, the share message in both languages, and a promo code accepted once.
#include <gtest/gtest.h>

#include "tests/app/contest/contest_session.h"

namespace zv::testing {
namespace {

using nlohmann::json;

// The texts of one kind of row child ("nickname", "time", ...) under the referral list, in order.
std::vector<std::string> listTexts(HubSession& hub, const std::string& child) {
  std::vector<std::string> out;
  const json reply = hub.must({{"cmd", "texts"}, {"path", "//content_myref"}});
  for (auto& item : reply["items"]) {
    const std::string path = item["path"];
    if (path.ends_with("/" + child)) out.push_back(item["text"]);
  }
  return out;
}

// The list's children other than its fixed parts ("silme": the header and the spacers).
json rowNames(HubSession& hub) {
  json rows = json::array();
  const json reply = hub.must({{"cmd", "children"}, {"path", "//content_myref"}});
  for (const auto& name : reply["names"])
    if (name != "silme") rows.push_back(name);
  return rows;
}

TEST(Referrals, TheLiveListShowsReferredPlayersNewestFirst) {
  HubSession::Options tr;
  tr.lang = "tr";  // the referral section is shown on Turkish systems
  ContestSession s(tr);
  s.signUp("ben@example.com");
  s.hub.call("firebase", "databasee", "my_profile_view");
  s.settle();
  s.hub.click("//ref_bt_profile");
  s.hub.advance(0.3);
  ASSERT_TRUE(s.hub.active("//myref_panel"));
  // Only the referrer is credited when a friend enters the code.
  EXPECT_EQ(s.hub.text("//myref_intro"),
            "Kodunu paylaş. Arkadaşın kodu girince coinleri sen kazanırsın, o kazanmaz.");
  EXPECT_TRUE(s.hub.active("//myref_yok"));
  EXPECT_EQ(rowNames(s.hub), json::array()) << "nothing but the fixed parts";

  const auto referred = [&](const std::string& nick, int daysAgo) {
    return json{{"nickname", nick}, {"reference", s.me}, {"createdAt", kStartMillis - daysAgo * kDayMillis}};
  };
  json premium = referred("iki", 2);
  premium["haftalik"] = 1;
  premium["isOnline"] = 1;
  json nameless = referred("", 4);
  nameless.erase("nickname");
  s.putPlayers({{"r1", referred("bir", 1)},
                {"r3", referred("uc", 3)},
                {"r2", premium},
                {"r4", nameless},
                {"other", {{"nickname", "x"}}}});
  s.hub.advance(0.3);

  EXPECT_FALSE(s.hub.active("//myref_yok"));
  // A referred player without a nickname is named as their profile names them.
  EXPECT_EQ(listTexts(s.hub, "nickname"), (std::vector<std::string>{"bir", "iki", "uc", "ZUVuser"}));
  EXPECT_EQ(listTexts(s.hub, "time"),
            (std::vector<std::string>{"1 gün önce", "2 gün önce", "3 gün önce", "4 gün önce"}));
  EXPECT_EQ(s.hub.text("//content_myref/myref_obje/userid"), "r1") << "the first row is the newest referral";
  EXPECT_EQ(rowNames(s.hub), json::array({"myref_obje", "myref_obje", "myref_obje", "myref_obje"}));
  EXPECT_EQ(listTexts(s.hub, "aaa").at(1), "online");

  // The list follows every change: one referral gone, one renamed, the rows follow.
  s.hub.setDb("/users/r1", nullptr);
  s.hub.setDb("/users/r3/nickname", "uc3");
  s.hub.advance(0.3);
  EXPECT_EQ(listTexts(s.hub, "nickname"), (std::vector<std::string>{"iki", "uc3", "ZUVuser"}));
  s.hub.call("firebase", "databasee", "ref_count_calculate");
  s.hub.advance(0.2);
  EXPECT_TRUE(s.hub.logHas("total reference count: 3"));

  // The share message with the code, in Turkish.
  s.hub.click("//ref_share_bt");
  json shares = s.hub.must({{"cmd", "opened"}})["shares"];
  ASSERT_EQ(shares.size(), 1u);
  EXPECT_EQ(shares[0]["subject"], "Zorvana");
  const std::string text = shares[0]["text"];
  EXPECT_TRUE(text.starts_with("Efsane bi oyun buldum, bir sürü oyun kodu kazanabiliyorsun. Sen de indir, birlikte "
                               "kazanalım.\nReferans kodum:\n" + s.me + "\n\nİndirmek için tıkla:\n"))
      << text;

  // A code is entered once: an unknown one is refused and the field emptied, a real one accepted.
  s.putPlayers({{"friend1", {{"nickname", "friend"}}}});
  s.hub.type("//reference_input", "nobody-here");
  s.hub.click("//ref_save_bt");
  s.hub.advance(0.3);
  EXPECT_EQ(s.hub.hubToast(), "İşlem yapılamadı. Tekrar deneyin");
  EXPECT_EQ(s.hub.text("//reference_input"), "");
  EXPECT_TRUE(s.hub.active("//reference"));
  s.toastGone();
  s.hub.type("//reference_input", "friend1");
  s.hub.click("//ref_save_bt");
  s.hub.advance(0.3);
  EXPECT_EQ(s.hub.hubToast(), "Referans Kabul edildi");
  EXPECT_EQ(s.hub.db("/users/" + s.me + "/reference"), "friend1");
  EXPECT_FALSE(s.hub.active("//reference"));
}

TEST(Referrals, ALongListKeepsAWindowOfRowsThatFollowsTheScroll) {
  HubSession::Options tr;
  tr.lang = "tr";
  ContestSession s(tr);
  s.signUp("many@example.com");
  json players = json::object();
  for (int i = 0; i < 60; ++i) {
    char id[8];
    std::snprintf(id, sizeof id, "f%02d", i);
    players[id] = {{"nickname", "arkadas" + std::to_string(i)},
                   {"reference", s.me},
                   {"createdAt", kStartMillis - (i + 1) * 60000LL}};
    if (i % 3 == 0) players[id]["isOnline"] = 1;
  }
  s.putPlayers(players);
  s.hub.call("firebase", "databasee", "my_profile_view");
  s.settle();
  s.hub.click("//ref_bt_profile");
  s.hub.advance(0.4);
  const auto names = [&] { return listTexts(s.hub, "nickname"); };
  const std::vector<std::string> top = names();
  ASSERT_FALSE(top.empty());
  EXPECT_EQ(top.front(), "arkadas0") << "the newest first";
  EXPECT_LT(rowNames(s.hub).size(), 60u) << "a window of rows, not one per player";

  // A finger drags the list up: further rows come into the window, in order.
  s.hub.must({{"cmd", "pointer"}, {"phase", "down"}, {"x", 0.5}, {"y", 0.25}});
  for (int i = 1; i <= 10; ++i) {
    s.hub.must({{"cmd", "pointer"}, {"phase", "move"}, {"x", 0.5}, {"y", 0.25 + 0.05 * i}});
    s.hub.advance(0.02);
  }
  s.hub.must({{"cmd", "pointer"}, {"phase", "up"}, {"x", 0.5}, {"y", 0.75}});
  s.hub.advance(1.0);
  const std::vector<std::string> further = names();
  ASSERT_FALSE(further.empty());
  EXPECT_NE(further.front(), "arkadas0");
  const int first = std::stoi(further.front().substr(7));
  // The rows show one player after another: each shows its own player's presence, never the
  // previous one's.
  const std::vector<std::string> marks = listTexts(s.hub, "aaa");
  ASSERT_EQ(marks.size(), further.size());
  for (std::size_t i = 0; i < further.size(); ++i) {
    const int player = first + static_cast<int>(i);
    EXPECT_EQ(further[i], "arkadas" + std::to_string(player));
    EXPECT_EQ(marks[i], player % 3 == 0 ? "online" : "") << further[i];
  }
}

TEST(Referrals, TheEnglishShareCarriesTheCode) {
  ContestSession s;
  s.signUp("new@example.com");
  EXPECT_EQ(s.hub.text("//myref_intro"), "Share your code. When a friend enters it, you win coins; they don't.");
  // The referral section is Turkish-only; its share operation still speaks English elsewhere.
  s.hub.call("firebase", "databasee", "ref_share");
  json shares = s.hub.must({{"cmd", "opened"}})["shares"];
  ASSERT_EQ(shares.size(), 1u);
  const std::string text = shares[0]["text"];
  EXPECT_TRUE(text.starts_with("I found a legendary game. You can win a lot of digital codes. Download it too and we "
                               "win together.\nMy reference code is:\n" + s.me + "\n\nClick to download:\n"))
      << text;
}

TEST(PromoCodes, BlanksVanishAsTypedAndACodeIsAcceptedOnce) {
  ContestSession s;
  s.signUp("promo@example.com");
  s.hub.setDb("/promocodes/SUMMER2026", {{"coins", 100}, {"active", true}});
  s.hub.call("ayarlar", "ayarlar", "market_ac");
  s.hub.advance(0.3);

  // An empty field sends nothing.
  s.hub.click("//promocode_bt");
  EXPECT_FALSE(s.hub.active("//yukleniyor"));
  EXPECT_FALSE(s.hub.active("//toast_panel"));

  EXPECT_EQ(s.hub.must({{"cmd", "type"}, {"path", "//promocode_input"}, {"text", " SUMMER 2026 "}})["text"],
            "SUMMER2026");
  s.hub.click("//promocode_bt");
  s.settle();
  EXPECT_EQ(s.hub.hubToast(), "Promo code accepted");
  EXPECT_EQ(s.hub.db("/users/" + s.me + "/promocode"), "SUMMER2026");
  EXPECT_EQ(s.hub.text("//promocode_input"), "");
  s.toastGone();

  s.hub.type("//promocode_input", "SUMMER2026");
  s.hub.click("//promocode_bt");
  s.settle();
  EXPECT_EQ(s.hub.hubToast(), "The code is invalid or there is no internet");
  EXPECT_EQ(s.hub.text("//promocode_input"), "");
}

}  // namespace
}  // namespace zv::testing
