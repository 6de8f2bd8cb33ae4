/*
 * Registers the contest's operations under the name databasee and translates their JSON arguments
 * into typed calls. Each handler receives the databasee component, checks the argument count,
 * finds the contest component on the same object through beside, and calls its method with the
 * converted arguments. An argument refused here throws before that method is called, so the
 * component is not touched. Registration only fills the registry; components are looked up when an
 * operation runs.
 */
#include "app/contest/contest_operations.h"

#include <stdexcept>

#include "app/contest/insta_photo.h"
#include "app/contest/leaderboard_board.h"
#include "app/contest/nickname_edit.h"
#include "app/contest/profile_view.h"
#include "app/contest/promo_code.h"
#include "app/contest/referrals.h"
#include "app/contest/scroll_top.h"
#include "app/shell/databasee.h"
#include <nlohmann/json.hpp>
#include "platform/engine/engine.h"
#include "platform/ui/ui.h"

namespace zv::app {

namespace {

using Args = OperationArgs;

// Finds a sibling component on the object of d. A miss is a runtime_error, since the scene is at
// fault and not the caller's argument, which the other helpers answer with invalid_argument.
template <class C>
C& beside(databasee& d) {
  C* c = d.gameObject().getComponent<C>();
  if (!c) throw std::runtime_error("needs the contest components on the \"firebase\" object");
  return *c;
}

// Both bounds are inclusive: 1 and 2 accept one or two arguments, and equal bounds such as 4 and 4
// demand exactly that number. Anything but a JSON array is refused, so handlers may index a up to
// the checked count.
void expectCount(const Args& a, std::size_t low, std::size_t high) {
  if (!a.is_array() || a.size() < low || a.size() > high)
    throw std::invalid_argument(low == high ? "expects " + std::to_string(low) + " argument(s)"
                                            : "expects " + std::to_string(low) + " to " + std::to_string(high) +
                                                  " arguments");
}

// Never returns null: an unknown path throws, and get itself throws a JSON type error when the
// argument is not a string.
GameObject* objectAt(databasee& d, const Args& path) {
  GameObject* o = d.world().findByPath(path.get<std::string>());
  if (!o) throw std::invalid_argument("no object at \"" + path.get<std::string>() + "\"");
  return o;
}

template <class C>
C* componentAt(databasee& d, const Args& path) {
  C* c = objectAt(d, path)->getComponent<C>();
  if (!c)
    throw std::invalid_argument("the object at \"" + path.get<std::string>() + "\" has none of the expected element");
  return c;
}

// An entry of a list the component keeps: by its position or by the player's id.
const backend::Snapshot& entryOf(const std::vector<backend::Snapshot>& list, const Args& which) {
  // The sign is tested before the cast, as -1 cast to size_t would be a huge index. With three
  // entries, 0 to 2 are accepted; 3 falls through to the exception below, as does an id that
  // matches no key.
  if (which.is_number_integer()) {
    const auto i = which.get<std::int64_t>();
    if (i >= 0 && static_cast<std::size_t>(i) < list.size()) return list[static_cast<std::size_t>(i)];
  } else if (which.is_string()) {
    for (const auto& e : list)
      if (e.key() == which.get<std::string>()) return e;
  }
  throw std::invalid_argument("no such entry in the last list");
}

// Wraps a method without arguments or result. The member pointer is captured by value, as the
// handler outlives this call.
template <class C>
void addSimple(const char* name, void (C::*member)()) {
  Operations::add<databasee>("databasee", name, [member](databasee& d, const Args& a) -> OperationResult {
    expectCount(a, 0, 0);
    (beside<C>(d).*member)();
    return std::nullopt;
  });
}

template <class Fn>
void add(const char* name, Fn fn) {
  Operations::add<databasee>("databasee", name, std::function<OperationResult(databasee&, const Args&)>(fn));
}

}  // namespace

void registerContestOperations() {
  // --- leaderboards ---
  add("leader_board", [](databasee& d, const Args& a) -> OperationResult {
    expectCount(a, 1, 2);
    auto& board = beside<LeaderboardBoard>(d);
    // The one-argument form also fills the player's own score and shows or hides the contest
    // title, then queries with kBoardQueryLimit; the two-argument form only queries.
    if (a.size() == 1) board.leader_board(a[0].get<std::string>());
    else board.leader_board(a[0].get<std::string>(), a[1].get<int>());
    return std::nullopt;
  });
  add("score_obje_func", [](databasee& d, const Args& a) -> OperationResult {
    expectCount(a, 4, 4);
    auto& board = beside<LeaderboardBoard>(d);
    // Copied, because entryOf returns a reference into leaderboard_snap, which a new query clears.
    const backend::Snapshot entry = entryOf(board.leaderboard_snap, a[0]);
    board.score_obje_func(entry, a[1].get<std::string>(), a[2].get<int>(), a[3].get<std::string>());
    return std::nullopt;
  });

  // --- profiles ---
  addSimple("my_profile_view", &ProfileView::my_profile_view);
  add("other_profile_view", [](databasee& d, const Args& a) -> OperationResult {
    expectCount(a, 1, 1);
    // The row's "userid" text, by its path; a bare id is taken as the text itself.
    const std::string arg = a[0].get<std::string>();
    // A slash marks the argument as a path; a name without one is read as a player's id.
    GameObject* o = arg.find('/') != std::string::npos ? d.world().findByPath(arg) : nullptr;
    if (o && o->getComponent<ui::Text>()) beside<ProfileView>(d).other_profile_view(o->getComponent<ui::Text>());
    else if (o) throw std::invalid_argument("the object at \"" + arg + "\" has no text");
    else beside<ProfileView>(d).profile_view(arg);
    return std::nullopt;
  });
  add("profile_view", [](databasee& d, const Args& a) -> OperationResult {
    expectCount(a, 1, 1);
    beside<ProfileView>(d).profile_view(a[0].get<std::string>());
    return std::nullopt;
  });
  addSimple("insta_go", &ProfileView::insta_go);
  add("fulltext_view", [](databasee& d, const Args& a) -> OperationResult {
    expectCount(a, 1, 1);
    beside<ProfileView>(d).fulltext_view(componentAt<ui::Text>(d, a[0]));
    return std::nullopt;
  });
  add("insta_photo", [](databasee& d, const Args& a) -> OperationResult {
    expectCount(a, 2, 2);
    // objectAt has already refused an unknown path, so the target is not null here.
    beside<InstaPhoto>(d).insta_photo(a[0].get<std::string>(), objectAt(d, a[1]));
    return std::nullopt;
  });

  // --- names ---
  addSimple("nickname_check", &NameEditor::nickname_check);
  addSimple("nickname_update", &NameEditor::nickname_update);
  addSimple("instagram_check", &NameEditor::instagram_check);
  addSimple("instagram_update", &NameEditor::instagram_update);

  // --- referrals ---
  addSimple("ref_share", &ReferralDesk::ref_share);
  addSimple("ref_save", &ReferralDesk::ref_save);
  addSimple("ref_count_calculate", &ReferralDesk::ref_count_calculate);
  add("myref_func", [](databasee& d, const Args& a) -> OperationResult {
    expectCount(a, 1, 1);
    auto& desk = beside<ReferralDesk>(d);
    const backend::Snapshot entry = entryOf(desk.myref_snap(), a[0]);
    desk.myref_func(entry);
    return std::nullopt;
  });
  add("panel_content_destroy", [](databasee& d, const Args& a) -> OperationResult {
    expectCount(a, 1, 1);
    beside<ReferralDesk>(d).panel_content_destroy(objectAt(d, a[0]));
    return std::nullopt;
  });

  // --- promo codes: the field by its path, or the panel's own field ---
  add("promocode_check", [](databasee& d, const Args& a) -> OperationResult {
    expectCount(a, 0, 1);
    auto& desk = beside<PromoCodeDesk>(d);
    // The panel's own field is passed on as it is, while a given path must lead to an input field
    // or the operation throws.
    desk.promocode_check(a.empty() ? desk.promocode_input : componentAt<ui::InputField>(d, a[0]));
    return std::nullopt;
  });
  add("promocode", [](databasee& d, const Args& a) -> OperationResult {
    expectCount(a, 0, 1);
    auto& desk = beside<PromoCodeDesk>(d);
    desk.promocode(a.empty() ? desk.promocode_input : componentAt<ui::InputField>(d, a[0]));
    return std::nullopt;
  });

  // --- scroll to top ---
  addSimple("market_scrll_up", &ScrollToTop::market_scrll_up);
  addSimple("info_scrll_up", &ScrollToTop::info_scrll_up);
  addSimple("ref_scrll_up", &ScrollToTop::ref_scrll_up);
}

}  // namespace zv::app
