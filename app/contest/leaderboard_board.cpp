/*
 * Shows a leaderboard for one record field, from button press to filled rows. leader_board(key)
 * prepares the player's own row and calls the two-argument form, which queries the users;
 * queryAnswered opens the panel, plans the rows with planBoard and hands each to score_obje_func.
 * That method reports through ben_varmiyim whether the player was placed among the rows, and
 * queryAnswered then hides or shows the separate own row.
 */
#include "app/contest/leaderboard_board.h"

#include "app/contest/leaderboard_ranking.h"
#include "app/contest/profile_view.h"
#include "app/settings/bilingual.h"
#include "app/shell/calls_in_flight.h"
#include "app/shell/databasee.h"
#include "app/shell/hub_backend.h"
#include "app/shell/panel_motion.h"
#include "app/shell/record_values.h"
#include "platform/engine/engine.h"
#include "platform/ui/ui.h"

namespace zv::app {

namespace {

void setActive(GameObject* o, bool on) {
  if (o) o->setActive(on);
}

}  // namespace

void LeaderboardBoard::start() {
  for (auto& [button, key] : board_buttons) {
    if (!button) continue;
    button->onClick.subscribe(guard_.wrap([this, key = key] { leader_board(key); }));
    const bool isTab = leaderboard_panel && button->transform().isChildOf(&leaderboard_panel->transform());
    auto* face = button->gameObject().getComponent<ui::Image>();
    ui::Text* label = childText(button->gameObject(), "Text");
    // The original colours are kept, since markOpenTab overwrites them and needs them to restore a
    // tab that is no longer open. Buttons outside the panel open a board but are not tabs.
    if (isTab && face && label) tabs_.push_back({button, key, face->color, label->color});
  }
  for (std::size_t i = 0; i < 10; ++i) {
    GameObject* row = top10[i];
    if (!row) continue;
    auto* button = row->getComponent<ui::Button>();
    if (!button) continue;
    button->onClick.subscribe(guard_.wrap([this, row] {
      // The id is read at the click, not when subscribing, so it is that of the player the row
      // shows by then.
      if (profile) profile->other_profile_view(childText(*row, "userid"));
    }));
  }
}

void LeaderboardBoard::leader_board(const std::string& key) {
  GameObject* own = ownRow();
  if (key == kContestWinsKey) {
    // With the contest title already showing or the profile open, the press does nothing and sends
    // no query.
    if ((encok_win_title && encok_win_title->activeInHierarchy()) || isShown(profile_panel)) return;
    std::string wins = "0";
    if (const databasee* db = hub.db) wins = numberOr(db->my_profile_snap, kContestWinsKey, "0");
    if (own) setChildText(*own, "score", wins);
    setActive(encok_win_title, true);
  } else {
    if (own) setChildText(*own, "score", std::to_string(PrefsStore::instance().getInt(key, 0)));
    setActive(encok_win_title, false);
  }
  leader_board(key, static_cast<int>(kBoardQueryLimit));
}

void LeaderboardBoard::leader_board(const std::string& key, int limit) {
  if (!backendReady()) return;
  hub.showBusy(true);
  leaderboard_snap.clear();
  ++pending_;
  // The query sorts ascending, so the highest scores are the last ones. The max turns a limit of
  // -1 into 0, which would otherwise become a huge size_t.
  auto query =
      hubDatabase().reference("users").orderByChild(key).limitToLast(static_cast<std::size_t>(std::max(limit, 0)));
  tracked(query.get()).then(guard_.wrap([this, key](const backend::Completion<backend::Snapshot>& c) {
    --pending_;
    hub.showBusy(false);
    if (c.isFaulted()) {
      log::error("leaderboard " + key + ": " + c.error());
      hub.toast(operationFailedText());
      return;
    }
    // An empty answer leaves the panel and its rows as they were, though leaderboard_snap is
    // already cleared.
    if (!c.isCompleted() || !c.value().exists() || c.value().childrenCount() == 0) return;
    queryAnswered(key, c.value());
  }));
}

void LeaderboardBoard::markOpenTab(const std::string& key) {
  for (const TabLook& tab : tabs_) {
    const bool open = tab.key == key;
    if (auto* face = tab.button->gameObject().getComponent<ui::Image>())
      face->color = open ? ui::theme::kHighlight : tab.fill;
    if (ui::Text* label = childText(tab.button->gameObject(), "Text"))
      label->color = open ? ui::theme::kTextOnAccent : tab.label;
  }
}

void LeaderboardBoard::queryAnswered(const std::string& key, const backend::Snapshot& result) {
  showPanel(leaderboard_panel);
  markOpenTab(key);
  for (GameObject* mark : empty_marks) setActive(mark, false);
  if (leaderboard_scroll) leaderboard_scroll->setVerticalNormalizedPosition(1);
  hub.showBottomAdvert();

  const std::string me = hub.playerId();
  // Must be filled before planning and stay unchanged until the loop ends, as each row.entry is an
  // index into it.
  leaderboard_snap = result.children();
  const BoardPlan plan = planBoard(leaderboard_snap, key, me);

  if (GameObject* own = ownRow()) {
    setChildText(*own, "index", plan.ownIndex);
    setChildText(*own, "userid", me);
    setActive(childObject(*own, "premium"), PrefsStore::instance().getInt("haftalik") == 1);
    // The player looking at the board is connected: their own mark says so.
    if (GameObject* mark = childObject(*own, "online")) {
      setChildText(*mark, "aaa", "online");
      if (auto* image = mark->getComponent<ui::Image>()) image->color = online_clr;
    }
  }

  indexs_lead = 1;
  ben_varmiyim = 0;
  // With 3 entries and a larger kBoardRows, walked is 3: rows from index 3 (rank 4) on are hidden
  // below, and indexs_lead ends at 4.
  const int walked = static_cast<int>(std::min<std::size_t>(leaderboard_snap.size(), kBoardRows));
  for (const BoardRow& row : plan.rows) {
    const backend::Snapshot& entry = leaderboard_snap[row.entry];
    score_obje_func(entry, entry.child(key).valueText(), row.rank, key);
  }
  indexs_lead = walked + 1;
  // Rows below the end of a shorter list would show another board's players: they go.
  for (int i = walked; i < kBoardRows; ++i) setActive(top10[static_cast<std::size_t>(i)], false);

  const bool placed = ben_varmiyim == 1;
  setActive(ownRow(), !placed);
  setActive(leader_cizgi, !placed);
}

void LeaderboardBoard::score_obje_func(const backend::Snapshot& entry, const std::string& scoreText, int rank,
                                       const std::string&) {
  // Ranks count from 1 and top10 from 0, so rank 1 fills top10[0]; ranks outside the board are
  // ignored.
  if (rank < 1 || rank > kBoardRows) return;
  GameObject* row = top10[static_cast<std::size_t>(rank - 1)];
  if (!row) return;
  row->setActive(true);
  // The chain stops at the first text the row lacks, and the half-filled row is then hidden rather
  // than shown with another player's leftovers.
  const bool filled = setChildText(*row, "nickname", shownNickname(entry)) &&
                      setChildText(*row, "score", scoreText) && setChildText(*row, "userid", entry.key());
  databasee* db = hub.db;
  if (!filled || !db) {
    row->setActive(false);
    return;
  }
  const bool isMe = entry.key() == db->user_id;
  if (auto* background = row->getComponent<ui::Image>()) background->color = isMe ? ben_clr : normal_clr;
  // Set only after the row was filled, so if that fails the separate own row stays visible.
  if (isMe) ben_varmiyim = 1;
  setActive(childObject(*row, "premium"), entry.hasChild("haftalik"));
  applyRowPresence(*row, entry, {online_clr, offline_clr}, *db);
}

}  // namespace zv::app
