// The referral list against a run of listener calls: the rows stay in the list's order (newest
// first, equal times by id) and a change touches only the rows of the players it concerns; the
// others keep their objects.
#include <gtest/gtest.h>

#include <map>
#include <random>

#include "app/contest/referral_list.h"
#include "app/contest/referrals.h"
#include "platform/engine/world.h"
#include "platform/ui/builders.h"
#include "platform/ui/text.h"

namespace zv::app {
namespace {

using backend::core::Json;

class ReferralListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    desk = world.createObject("firebase")->addComponent<ReferralDesk>();
    GameObject* canvas = world.createObject("Canvas");
    content = ui::element(*canvas, "content_myref");
    ui::element(*content, "silme");
    GameObject* row = world.createTemplate("myref_obje");
    for (const char* child : {"nickname", "userid", "time"}) ui::text(*row, child, "");
    ui::element(*row, "premium");
    ui::text(*ui::element(*row, "online"), "aaa", "");
    desk->content_myref = content;
    desk->myref_obje = row;
    world.step(0);
  }

  // One listener call: the players who named this one, as the query delivers them (by id).
  void deliver(const std::map<std::string, Json>& referred) {
    Json children = Json::array();
    for (const auto& [id, record] : referred) children.push_back(Json::array({id, record}));
    desk->my_reference(backend::Snapshot::ofChildren("users", children));
    world.step(0.02f);  // destroyed rows go at the end of the frame
  }

  std::vector<GameObject*> rows() const {
    std::vector<GameObject*> out;
    for (Transform* child : content->transform().children())
      if (child->gameObject().name() != "silme") out.push_back(&child->gameObject());
    return out;
  }
  static std::string textOf(GameObject* row, const char* child) {
    return row->transform().find(child)->gameObject().getComponent<ui::Text>()->text();
  }
  std::vector<std::string> shown(const char* child) const {
    std::vector<std::string> out;
    for (GameObject* row : rows()) out.push_back(textOf(row, child));
    return out;
  }
  std::map<std::string, GameObject*> rowById() const {
    std::map<std::string, GameObject*> out;
    for (GameObject* row : rows()) out[textOf(row, "userid")] = row;
    return out;
  }

  World world;
  ReferralDesk* desk = nullptr;
  GameObject* content = nullptr;
};

Json referred(const std::string& nickname, long long createdAt) {
  return {{"nickname", nickname}, {"createdAt", createdAt}, {"reference", "me"}};
}

TEST_F(ReferralListTest, AChangeTouchesOnlyTheRowsOfThePlayersItConcerns) {
  deliver({{"r1", referred("bir", 300)}, {"r2", referred("iki", 200)}, {"r3", referred("uc", 100)}});
  EXPECT_EQ(shown("nickname"), (std::vector<std::string>{"bir", "iki", "uc"}));
  const auto before = rowById();

  // r2 renamed, r3 gone, r4 new and the newest, r5 new between r1 and r2.
  deliver({{"r1", referred("bir", 300)},
           {"r2", referred("ikinci", 200)},
           {"r4", referred("dort", 400)},
           {"r5", referred("bes", 250)}});
  EXPECT_EQ(shown("nickname"), (std::vector<std::string>{"dort", "bir", "bes", "ikinci"}));
  auto after = rowById();
  EXPECT_EQ(after["r1"], before.at("r1")) << "an unchanged player keeps their row";
  EXPECT_EQ(after["r2"], before.at("r2")) << "a renamed player's row is filled again in place";

  // A new time moves the row, still the same object.
  deliver({{"r1", referred("bir", 300)},
           {"r2", referred("ikinci", 500)},
           {"r4", referred("dort", 400)},
           {"r5", referred("bes", 250)}});
  EXPECT_EQ(shown("userid"), (std::vector<std::string>{"r2", "r4", "r1", "r5"}));
  EXPECT_EQ(rowById()["r2"], before.at("r2"));

  // Nobody left: only the fixed parts stay.
  deliver({});
  EXPECT_TRUE(rows().empty());
  ASSERT_EQ(content->transform().children().size(), 1u);
}

TEST_F(ReferralListTest, APlayerWithoutAUsableNicknameIsShownAsZUVuser) {
  deliver({{"a", {{"createdAt", 3}}},
           {"b", {{"createdAt", 2}, {"nickname", {{"first", "x"}}}}},
           {"c", {{"createdAt", 1}, {"nickname", ""}}}});
  EXPECT_EQ(shown("nickname"), (std::vector<std::string>{"ZUVuser", "ZUVuser", "ZUVuser"}));
}

TEST_F(ReferralListTest, ARunOfRandomChangesKeepsTheListsOrder) {
  std::mt19937 rng(11);
  std::map<std::string, Json> players;
  for (int step = 0; step < 60; ++step) {
    // A few players join, leave or get a new time (equal times are common: ids break the ties).
    for (int k = 0; k < 4; ++k) {
      const std::string id = "p" + std::to_string(rng() % 40);
      switch (rng() % 3) {
        case 0: players.erase(id); break;
        case 1: players[id] = referred(id, static_cast<long long>(rng() % 8)); break;
        default:
          if (players.count(id)) players[id]["isOnline"] = 1;
      }
    }
    deliver(players);
    Json children = Json::array();
    for (const auto& [id, record] : players) children.push_back(Json::array({id, record}));
    std::vector<backend::Snapshot> expected = backend::Snapshot::ofChildren("users", children).children();
    sortNewestFirst(expected);
    std::vector<std::string> ids;
    for (const auto& e : expected) ids.push_back(e.key());
    ASSERT_EQ(shown("userid"), ids) << "after step " << step;
  }
}

}  // namespace
}  // namespace zv::app
