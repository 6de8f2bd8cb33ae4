// The hub's leaderboards, on the "firebase" object beside `databasee` (whose operations
// `leader_board` and `score_obje_func` it carries out): one board per game key and one of contest
// wins, ten rows plus the player's own row, filled from the last 100 entries of the users ordered
// by that key. Tapping a row opens that player's profile.
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "app/contest/contest_hub.h"
#include "app/shell/life_guard.h"
#include "platform/backend/backend.h"
#include "platform/engine/engine.h"
#include "platform/ui/ui.h"

namespace zv::ui {
class Button;
class ScrollRect;
}

namespace zv::app {

class ProfileView;

class LeaderboardBoard : public Component {
 public:
  // --- the hub around it, and the profile a tapped row opens (set when the scene is built) ---
  ContestHub hub;
  ProfileView* profile = nullptr;

  // --- scene objects ---
  // Rows 0 to 9 show ranks 1 to 10; row 10 is the player's own. Each has the children
  // "nickname", "score", "userid", "premium", "online" > "aaa"; the own row also "index".
  std::array<GameObject*, 11> top10{};
  GameObject* leaderboard_panel = nullptr;
  ui::ScrollRect* leaderboard_scroll = nullptr;
  GameObject* leader_cizgi = nullptr;    // between the ten rows and the own row
  GameObject* encok_win_title = nullptr;  // shown with the contest-wins board
  GameObject* profile_panel = nullptr;
  // The board buttons and the key each opens; those inside the panel (its tabs) show which board
  // is open.
  std::vector<std::pair<ui::Button*, std::string>> board_buttons;
  // What the panel shows before any board has filled it.
  std::vector<GameObject*> empty_marks;

  Color online_clr = ui::theme::kSuccess;
  Color offline_clr = ui::theme::kSurfaceBorder;
  Color normal_clr = ui::theme::rgb(0x3A3486);
  Color ben_clr = ui::theme::rgb(0x4B3FA6);  // the background of the player's own row

  // --- state ---
  std::vector<backend::Snapshot> leaderboard_snap;  // the entries of the last query, as delivered
  int indexs_lead = 1;    // the rank the next walked entry gets
  int ben_varmiyim = 0;   // 1 once the player's entry took one of the ten rows

  // --- operations ---
  // Opens the board of a game key or of "totalwin".
  void leader_board(const std::string& key);
  // The query behind it.
  void leader_board(const std::string& key, int limit);
  // Fills the row of `rank` (1 to 10) from one entry; hides the row when that fails.
  void score_obje_func(const backend::Snapshot& entry, const std::string& scoreText, int rank, const std::string& key);

  // Connects the board buttons, and each row's tap to the profile of the player it shows.
  void start() override;

  // Query answers the scene is still waiting for (a benchmark or a test polls it).
  int pendingQueries() const { return pending_; }

 private:
  void queryAnswered(const std::string& key, const backend::Snapshot& result);
  void markOpenTab(const std::string& key);
  GameObject* ownRow() const { return top10[10]; }

  struct TabLook {
    ui::Button* button;
    std::string key;
    Color fill, label;
  };
  std::vector<TabLook> tabs_;

  int pending_ = 0;
  LifeGuard guard_;
};

}  // namespace zv::app
