// The referral list against a run of listener calls: the rows stay in the list's order (newest
// first, equal times by id), a change fills again only the rows it concerns, and of a long list
// only a window of rows exists, following the scrolling, with spacers standing for the rest.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>

#include "app/contest/referral_list.h"
#include "app/contest/referral_rows.h"
#include "app/contest/referrals.h"
#include "backend/child_changes.h"
#include "platform/engine/internal/world.h"
#include "platform/ui/internal/builders.h"
#include "platform/ui/internal/layout_group.h"
#include "platform/ui/internal/rect_transform.h"
#include "platform/ui/internal/text.h"

namespace zv::app {
namespace {

using backend::core::Json;

constexpr float kRowHeight = 110, kSpacing = 12, kHeader = 60;

class ReferralListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject* canvas = world.createObject("Canvas");
    content = ui::element(*canvas, "content_myref");
    content->addComponent<ui::VerticalLayout>()->spacing = kSpacing;
    ui::element(*content, "silme", ui::Place::center({904, kHeader}));
    rowTemplate = world.createTemplate("myref_obje");
    rowTemplate->addComponent<ui::RectTransform>()->centered({904, kRowHeight});
    for (const char* child : {"nickname", "userid", "time"}) ui::text(*rowTemplate, child, "");
    ui::element(*rowTemplate, "premium");
    ui::text(*ui::element(*rowTemplate, "online"), "aaa", "");
    world.step(0);
  }

  ReferralRows makeRows(std::size_t window) {
    return ReferralRows(world, *content, *rowTemplate,
                        [this](GameObject& row, const std::string& id, const ReferralFacts& facts) {
                          filled.insert(id);
                          setText(row, "userid", id);
                          setText(row, "nickname", facts.nickname.is_string() ? facts.nickname.get<std::string>() : "");
                        },
                        window);
  }

  static Json players(const std::map<std::string, Json>& referred) {
    Json children = Json::array();
    for (const auto& [id, record] : referred) children.push_back(Json::array({id, record}));
    return children;
  }
  // One listener call: the players who named this one, as the query delivers them (by id).
  void deliver(ReferralRows& rows, const std::map<std::string, Json>& referred) {
    filled.clear();
    rows.sync(backend::Snapshot::ofChildren("users", players(referred)));
    world.step(0.02f);  // destroyed rows go at the end of the frame
  }

  static void setText(GameObject& row, const char* child, const std::string& text) {
    row.transform().find(child)->gameObject().getComponent<ui::Text>()->setText(text);
  }
  std::vector<std::string> shown(const char* child) const {
    std::vector<std::string> out;
    for (Transform* c : content->transform().children())
      if (c->gameObject().name() != "silme")
        out.push_back(c->gameObject().transform().find(child)->gameObject().getComponent<ui::Text>()->text());
    return out;
  }
  // The heights the spacers above and below the window stand for (0 when not shown).
  std::pair<float, float> spacers() const {
    std::vector<float> heights;
    for (Transform* c : content->transform().children())
      if (c->gameObject().name() == "silme")
        heights.push_back(c->gameObject().activeSelf() ? c->gameObject().getComponent<ui::RectTransform>()->sizeDelta.y
                                                       : 0);
    return heights.size() == 3 ? std::pair{heights[1], heights[2]} : std::pair{-1.0f, -1.0f};
  }

  World world;
  GameObject* content = nullptr;
  GameObject* rowTemplate = nullptr;
  std::set<std::string> filled;
};

Json referred(const std::string& nickname, long long createdAt) {
  return {{"nickname", nickname}, {"createdAt", createdAt}, {"reference", "me"}};
}

TEST_F(ReferralListTest, AChangeFillsAgainOnlyTheRowsItConcerns) {
  ReferralRows rows = makeRows(16);
  std::map<std::string, Json> list = {
      {"r1", referred("bir", 300)}, {"r2", referred("iki", 200)}, {"r3", referred("uc", 100)}};
  deliver(rows, list);
  EXPECT_EQ(shown("nickname"), (std::vector<std::string>{"bir", "iki", "uc"}));
  EXPECT_EQ(filled, (std::set<std::string>{"r1", "r2", "r3"}));

  list["r2"]["nickname"] = "ikinci";
  deliver(rows, list);
  EXPECT_EQ(shown("nickname"), (std::vector<std::string>{"bir", "ikinci", "uc"}));
  EXPECT_EQ(filled, (std::set<std::string>{"r2"}));

  list["r3"]["isOnline"] = 1;
  list["r1"]["coin"] = 250;  // not shown in the row: nothing to fill
  deliver(rows, list);
  EXPECT_EQ(filled, (std::set<std::string>{"r3"}));

  // A new time moves the row; a newcomer goes into its place; a player gone leaves.
  list["r3"]["createdAt"] = 500;
  list["r4"] = referred("dort", 250);
  list.erase("r1");
  deliver(rows, list);
  EXPECT_EQ(shown("userid"), (std::vector<std::string>{"r3", "r4", "r2"}));

  deliver(rows, {});
  EXPECT_TRUE(shown("userid").empty());
  EXPECT_EQ(spacers(), (std::pair{0.0f, 0.0f}));
}

TEST_F(ReferralListTest, OfALongListOnlyAWindowOfRowsExistsAndFollowsTheScrolling) {
  ReferralRows rows = makeRows(8);
  std::map<std::string, Json> list;
  for (int i = 0; i < 40; ++i) list["p" + std::to_string(100 + i)] = referred("n" + std::to_string(i), 1000 - i);
  deliver(rows, list);
  const std::vector<std::string> order = rows.order();
  ASSERT_EQ(order.size(), 40u);
  EXPECT_EQ(order.front(), "p100") << "the newest first";
  const auto window = [&](std::size_t first) {
    const auto from = order.begin() + static_cast<long>(first);
    return std::vector<std::string>(from, from + 8);
  };
  const float pitch = kRowHeight + kSpacing;
  EXPECT_EQ(shown("userid"), window(0));
  EXPECT_EQ(spacers(), (std::pair{0.0f, 32 * pitch - kSpacing})) << "the rows below stand in one spacer";

  // Scrolled down to row 20: the window starts one row above it.
  rows.scrolledTo(kHeader + kSpacing + 20 * pitch + 5);
  world.step(0.02f);
  EXPECT_EQ(rows.windowStart(), 19u);
  EXPECT_EQ(shown("userid"), window(19));
  EXPECT_EQ(spacers(), (std::pair{19 * pitch - kSpacing, 13 * pitch - kSpacing}));

  // A change to a player out of view fills nothing; one in view fills their row.
  list["p101"]["nickname"] = "renamed";
  deliver(rows, list);
  EXPECT_TRUE(filled.empty());
  list["p122"]["nickname"] = "renamed";
  deliver(rows, list);
  EXPECT_EQ(filled, (std::set<std::string>{"p122"}));

  // Past the end, the window stops at the last rows.
  rows.scrolledTo(1e6f);
  world.step(0.02f);
  EXPECT_EQ(shown("userid"), window(32));
  EXPECT_EQ(spacers(), (std::pair{32 * pitch - kSpacing, 0.0f}));
}

TEST_F(ReferralListTest, ARunOfRandomChangesKeepsTheListsOrder) {
  ReferralRows rows = makeRows(10);
  std::mt19937 rng(11);
  std::map<std::string, Json> list;
  for (int step = 0; step < 60; ++step) {
    // A few players join, leave or get a new time (equal times are common: ids break the ties).
    for (int k = 0; k < 4; ++k) {
      const std::string id = "p" + std::to_string(rng() % 40);
      switch (rng() % 3) {
        case 0: list.erase(id); break;
        case 1: list[id] = referred(id, static_cast<long long>(rng() % 8)); break;
        default:
          if (list.count(id)) list[id]["isOnline"] = 1;
      }
    }
    deliver(rows, list);
    if (step % 5 == 0) {
      rows.scrolledTo(static_cast<float>(rng() % 3000));
      world.step(0.02f);
    }
    std::vector<backend::Snapshot> expected = backend::Snapshot::ofChildren("users", players(list)).children();
    sortNewestFirst(expected);
    std::vector<std::string> ids;
    for (const auto& e : expected) ids.push_back(e.key());
    ASSERT_EQ(rows.order(), ids) << "after step " << step;
    const std::size_t first = rows.windowStart();
    const std::size_t count = std::min<std::size_t>(10, ids.size() - first);
    ASSERT_EQ(shown("userid"), std::vector<std::string>(ids.begin() + static_cast<long>(first),
                                                        ids.begin() + static_cast<long>(first + count)))
        << "after step " << step;
  }
}

TEST_F(ReferralListTest, ResultsThatSayWhatChangedGiveTheRowsAWholeResultGives) {
  // Two lists side by side: one hears every result whole, the other the result the backend
  // client keeps, which after the first says which players changed.
  ReferralRows whole = makeRows(6), changed = makeRows(6);
  std::mt19937 rng(23);
  std::map<std::string, Json> list;
  backend::core::OrderedChildren previous;
  std::shared_ptr<const backend::QueryResult> kept = backend::QueryResult::fromChildren(Json::array());
  for (int step = 0; step < 50; ++step) {
    for (int k = 0; k < 3; ++k) {
      const std::string id = "p" + std::to_string(rng() % 20);
      if (rng() % 4 == 0) list.erase(id);
      else list[id] = referred("n" + std::to_string(rng() % 5), static_cast<long long>(rng() % 6));
    }
    backend::core::OrderedChildren next(list.begin(), list.end());
    kept = kept->applied(backend::core::childChanges(previous, next));
    previous = std::move(next);
    deliver(whole, list);
    const std::set<std::string> wholeFilled = filled;
    filled.clear();
    changed.sync(backend::Snapshot::ofResult("users", kept));
    world.step(0.02f);
    ASSERT_EQ(changed.order(), whole.order()) << "after step " << step;
    EXPECT_TRUE(std::includes(wholeFilled.begin(), wholeFilled.end(), filled.begin(), filled.end()))
        << "the changes fill no row the whole result would not, after step " << step;
  }
  // The rows forgotten (the list was cleared elsewhere): the next result is matched whole.
  changed.forget();
  list["p99"] = referred("late", 9);
  backend::core::OrderedChildren next(list.begin(), list.end());
  kept = kept->applied(backend::core::childChanges(previous, next));
  changed.sync(backend::Snapshot::ofResult("users", kept));
  deliver(whole, list);
  EXPECT_EQ(changed.order(), whole.order());
}

TEST_F(ReferralListTest, APlayerWithoutAUsableNicknameIsShownAsZUVuser) {
  auto* desk = world.createObject("firebase")->addComponent<ReferralDesk>();
  desk->content_myref = content;
  desk->myref_obje = rowTemplate;
  world.step(0);
  desk->my_reference(backend::Snapshot::ofChildren(
      "users", players({{"a", {{"createdAt", 3}}},
                        {"b", {{"createdAt", 2}, {"nickname", {{"first", "x"}}}}},
                        {"c", {{"createdAt", 1}, {"nickname", ""}}}})));
  world.step(0.02f);
  EXPECT_EQ(shown("nickname"), (std::vector<std::string>{"ZUVuser", "ZUVuser", "ZUVuser"}));
}

}  // namespace
}  // namespace zv::app
