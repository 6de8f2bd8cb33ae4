// Referrals, carried out here for `databasee`: sharing the player's code (their id) with a
// ready-made message, entering the code of the player who invited you once, the live list of the
// players who named you (rebuilt on every change of the query), and a diagnostic count.
#pragma once

#include <string>
#include <vector>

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
  // --- scene objects ---
  GameObject* reference = nullptr;  // the referral-code entry, shown while the record names no referrer
  ui::InputField* reference_input = nullptr;
  GameObject* myref_panel = nullptr;
  GameObject* myref_obje = nullptr;  // the row template
  GameObject* content_myref = nullptr;
  GameObject* myref_yok = nullptr;   // "no one yet"
  ui::Button* ref_share_bt = nullptr;
  ui::Button* ref_save_bt = nullptr;
  Color online_clr = ui::theme::kSuccess;
  Color offline_clr = ui::theme::kSurfaceBorder;

  std::vector<backend::Snapshot> myref_snap;  // the entries of the last listener call, newest first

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

 private:
  LifeGuard guard_;
};

}  // namespace zv::app
