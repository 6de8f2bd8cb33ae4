// Any player's profile, on the "firebase" object beside `databasee` (whose operations
// `profile_view`, `my_profile_view`, `other_profile_view`, `insta_go` and `fulltext_view` it
// carries out): name or "ZUVuser", premium badge, presence, referrals, total time, contest wins,
// the eight scores of the running contest and the photo-sharing picture. The player's own profile
// also offers the settings icon, the referral button and the two edit fields.
#pragma once

#include <string>

#include "app/contest/contest_hub.h"
#include "app/shell/life_guard.h"
#include "platform/backend/backend.h"
#include "platform/engine/engine.h"

namespace zv::ui {
class Button;
class ScrollRect;
class Text;
}  // namespace zv::ui

namespace zv::app {

class InstaPhoto;

class ProfileView : public Component {
 public:
  // --- the hub around it, and the picture fetcher (set when the scene is built) ---
  ContestHub hub;
  InstaPhoto* photo = nullptr;

  // --- scene objects (the rest of the profile's widgets are `databasee`'s) ---
  GameObject* profile_panel = nullptr;
  ui::ScrollRect* profile_scroll = nullptr;
  GameObject* instagram_profile_obje = nullptr;  // opens the shown player's photo-sharing page
  GameObject* insta_image = nullptr;             // the picture
  ui::Button* ref_bt_profile = nullptr;
  GameObject* ref_plus_icon = nullptr;
  ui::Button* instagram_button = nullptr;  // the button of instagram_profile_obje: insta_go
  ui::Text* fulltext_target = nullptr;     // a text shown cut short: a tap on it toasts it whole

  // The photo-sharing name of the profile on screen; empty when it has none.
  std::string instagram_profile;

  // --- operations ---
  void my_profile_view();
  // The profile of the id that a row's "userid" text holds.
  void other_profile_view(const ui::Text* useridText);
  void profile_view(const std::string& id);
  void insta_go();
  // Toasts a text that the screen shows cut short.
  void fulltext_view(const ui::Text* text);

  void start() override;  // connects the photo-sharing button and the full-text tap

 private:
  void recordArrived(const std::string& id, const backend::Snapshot& record);
  void showOwnControls(bool own);

  LifeGuard guard_;
};

}  // namespace zv::app
