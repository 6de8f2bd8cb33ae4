// Referrals, carried out here for `databasee`: sharing the player's code (their id) with a
// ready-made message, entering the code of the player who invited you once, the live list of the
// players who named you (kept up to date row by row at every change of the query), and a
// diagnostic count.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/contest/contest_hub.h"
#include "app/contest/referral_rows.h"
#include "app/shell/life_guard.h"
#include "platform/backend/backend.h"
#include "platform/engine/engine.h"
#include "platform/ui/ui.h"

namespace zv::ui {
class Button;
class InputField;
class ScrollRect;
}  // namespace zv::ui

namespace zv::app {

class ReferralDesk : public Component {
 public:
  ContestHub hub;  // set when the scene is built

  // --- scene objects ---
  GameObject* reference = nullptr;  // the referral-code entry, shown while the record names no referrer
  ui::InputField* reference_input = nullptr;
  GameObject* myref_panel = nullptr;
  GameObject* myref_obje = nullptr;  // the row template
  GameObject* content_myref = nullptr;
  GameObject* myref_yok = nullptr;   // "no one yet"
  ui::ScrollRect* myref_list = nullptr;  // the list's scroll view
  std::size_t window = 16;           // rows that exist at a time: the view's and a few more
  ui::Button* ref_share_bt = nullptr;
  ui::Button* ref_save_bt = nullptr;
  Color online_clr = ui::theme::kSuccess;
  Color offline_clr = ui::theme::kSurfaceBorder;

  // The entries of the last listener call, newest first.
  std::vector<backend::Snapshot> myref_snap() const;

  // --- operations ---
  void ref_share();
  void ref_save();
  // The listener on the players whose `reference` is this player's id.
  void my_reference(const backend::Snapshot& result);
  void myref_func(const backend::Snapshot& entry);
  // Destroys every child of the list's content object except its fixed parts named "silme".
  void panel_content_destroy(GameObject* content);
  void ref_count_calculate();

  void start() override;  // connects the two buttons
  // While the panel is open, the rows follow the scrolling, and now and then their elapsed times
  // are brought up to date.
  void update() override;

  // The list's rows, once the scene has handed over the list's objects.
  ReferralRows* rows();

 private:
  void fillRow(GameObject& row, const std::string& id, const ReferralFacts& facts);

  std::unique_ptr<ReferralRows> rows_;
  int framesSinceRefill_ = 0;
  backend::Snapshot last_;
  LifeGuard guard_;
};

}  // namespace zv::app
