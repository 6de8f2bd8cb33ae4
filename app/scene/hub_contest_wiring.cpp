// The contest's components on the "firebase" object, and the scene objects they fill: the
// leaderboard's rows and buttons, the profile's widgets, the referral panel, the promo-code row
// and the long panels' lists, and the hub's components they work with. Runs once every panel is
// built, so that it can find them by name.
#include "app/ads/reklam.h"
#include "app/contest/contest_hub.h"
#include "app/contest/insta_photo.h"
#include "app/contest/leaderboard_board.h"
#include "app/contest/leaderboard_ranking.h"
#include "app/contest/nickname_edit.h"
#include "app/contest/profile_view.h"
#include "app/contest/promo_code.h"
#include "app/contest/referrals.h"
#include "app/contest/scroll_top.h"
#include "app/scene/hub_parts.h"
#include "app/shell/databasee.h"
#include "app/shell/game_table.h"
#include "platform/engine/engine.h"
#include "platform/ui/ui.h"

namespace zv::app {

namespace {

GameObject* named(World& world, const std::string& name) { return world.findByPath("//" + name); }

template <class T>
T* namedComponent(World& world, const std::string& name) {
  GameObject* o = named(world, name);
  return o ? o->getComponent<T>() : nullptr;
}

// A control built to open its panel directly: from now on it runs `action` instead.
ui::Button* rebind(World& world, const std::string& name, std::function<void()> action) {
  auto* b = namedComponent<ui::Button>(world, name);
  if (!b) return nullptr;
  b->onClick.clear();
  b->onClick.subscribe(std::move(action));
  return b;
}

void wireLeaderboard(HubParts& p, LeaderboardBoard& board, ProfileView& profile) {
  World& w = *p.world;
  board.leaderboard_panel = named(w, "leaderboard_panel");
  board.leaderboard_scroll = namedComponent<ui::ScrollRect>(w, "leaderboard_scroll");
  board.leader_cizgi = named(w, "leader_cizgi");
  board.encok_win_title = named(w, "encok_win_title");
  board.profile_panel = named(w, "profile_panel");
  for (const char* mark : {"leaderboard_empty_icon", "leaderboard_empty"})
    if (GameObject* o = named(w, mark)) board.empty_marks.push_back(o);
  for (int i = 0; i < 11; ++i) {
    GameObject* row = named(w, "top10_" + std::to_string(i));
    board.top10[static_cast<std::size_t>(i)] = row;
    // The ten rows open the profile of the player they show.
    if (row && i < 10 && !row->getComponent<ui::Button>()) row->addComponent<ui::Button>();
  }
  if (GameObject* own = board.top10[10])
    if (Transform* nick = own->transform().find("nickname"))
      p.db->own_row_nickname = nick->gameObject().getComponent<ui::Text>();

  for (const auto& g : kGames)
    board.board_buttons.emplace_back(namedComponent<ui::Button>(w, std::string(g.key) + "_tab"), std::string(g.key));
  board.board_buttons.emplace_back(namedComponent<ui::Button>(w, "totalwin_tab"), std::string(kContestWinsKey));
  // The hub's "Leaders" button opens the first game's board.
  if (auto* leaders = namedComponent<ui::Button>(w, "leaderboard_bt")) {
    leaders->onClick.clear();
    board.board_buttons.emplace_back(leaders, std::string(kGames.front().key));
  }
  rebind(w, "my_profile_bt", [&profile] { profile.my_profile_view(); });
}

void wireProfile(HubParts& p, ProfileView& profile) {
  World& w = *p.world;
  profile.profile_panel = named(w, "profile_panel");
  profile.instagram_profile_obje = named(w, "instagram_profile_obje");
  profile.instagram_button = namedComponent<ui::Button>(w, "instagram_profile_obje");
  profile.insta_image = named(w, "insta_image");
  profile.ref_bt_profile = namedComponent<ui::Button>(w, "ref_bt_profile");
  profile.ref_plus_icon = named(w, "ref_plus_icon");
  // A long name is cut with "…" on the card; a tap on it toasts it whole.
  if (ui::Text* name = p.db->nickname_profil) {
    name->raycastTarget = true;
    if (!name->gameObject().getComponent<ui::Button>()) name->gameObject().addComponent<ui::Button>();
    profile.fulltext_target = name;
  }
}

void wireReferrals(HubParts& p, ReferralDesk& desk, ScrollToTop& scrolls) {
  World& w = *p.world;
  desk.reference = p.db->reference;
  desk.reference_input = namedComponent<ui::InputField>(w, "reference_input");
  desk.myref_panel = named(w, "myref_panel");
  desk.myref_obje = p.referralRow;
  desk.content_myref = named(w, "content_myref");
  desk.myref_yok = p.db->myref_yok;
  desk.myref_list = namedComponent<ui::ScrollRect>(w, "myref_list");
  desk.ref_share_bt = namedComponent<ui::Button>(w, "ref_share_bt");
  desk.ref_save_bt = namedComponent<ui::Button>(w, "ref_save_bt");

  scrolls.market_scroll = namedComponent<ui::ScrollRect>(w, "market_scroll");
  scrolls.info_scroll = namedComponent<ui::ScrollRect>(w, "info_scroll");
  scrolls.ref_scroll = namedComponent<ui::ScrollRect>(w, "myref_list");
  // The long panels open at the top of their lists.
  if (auto* info = namedComponent<ui::Button>(w, "info_bt"))
    info->onClick.subscribe([&scrolls] { scrolls.info_scrll_up(); });
  for (const char* opener : {"ref_bt_profile", "market_invite"})
    if (auto* b = namedComponent<ui::Button>(w, opener)) b->onClick.subscribe([&scrolls] { scrolls.ref_scrll_up(); });
}

}  // namespace

void wireContest(HubParts& p) {
  GameObject& firebase = p.db->gameObject();
  auto* board = firebase.addComponent<LeaderboardBoard>();
  auto* profile = firebase.addComponent<ProfileView>();
  auto* photo = firebase.addComponent<InstaPhoto>();
  auto* names = firebase.addComponent<NameEditor>();
  auto* referrals = firebase.addComponent<ReferralDesk>();
  auto* promo = firebase.addComponent<PromoCodeDesk>();
  auto* scrolls = firebase.addComponent<ScrollToTop>();

  // Each component gets the hub's components it works with now, once, instead of finding them by
  // their objects' names at every call.
  reklam* ads = p.ads;
  const ContestHub hub{p.db, [ads] { ads->banner_ac_alt(); }};
  board->hub = profile->hub = names->hub = referrals->hub = promo->hub = hub;
  board->profile = profile;
  profile->photo = photo;
  // The shell's referrals listener feeds the list.
  p.db->links.referralsChanged = [referrals](const backend::Snapshot& s) { referrals->my_reference(s); };

  wireLeaderboard(p, *board, *profile);
  wireProfile(p, *profile);
  wireReferrals(p, *referrals, *scrolls);
  promo->promocode_input = namedComponent<ui::InputField>(*p.world, "promocode_input");
  promo->promocode_bt = namedComponent<ui::Button>(*p.world, "promocode_bt");
}

}  // namespace zv::app
