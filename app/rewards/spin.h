// `spin`: the spin prize. The player watches the shared rewarded video and wins 10 to 149 coins;
// the button then cools down for 61 seconds, its label counting down as minutes:seconds.
#pragma once

#include <string>

#include "app/shell/life_guard.h"
#include "platform/engine/engine.h"

namespace zv::ui {
class Button;
class Text;
}  // namespace zv::ui

namespace zv::app {

// What the shared rewarded video is playing for.
inline constexpr int kRewardForSpin = 1;
inline constexpr int kRewardForGameEntry = 2;  // pays nothing

class coin_wallet;

class spin : public Component {
 public:
  coin_wallet* wallet = nullptr;  // handed over when the scene is built
  int hangi_odul = 0;  // what the shared rewarded video pays when it ends: kRewardForSpin or nothing
  ui::Button* video_izle_coin_bt = nullptr;  // "watch a video for coins", locked while the cooldown runs
  ui::Text* sayac = nullptr;  // the button's label
  GameObject* spin_panel = nullptr;  // the panel that shows the prize won
  ui::Text* spin_body = nullptr;     // its "You won N Coins"
  int gecici_sayac = 0;  // seconds left of the cooldown

  void start() override;
  void update() override { sayac_check(); }
  void onDestroy() override;

  void reklam_goster_odullu();  // plays the video for the spin prize
  void Rewarded_odullu_spin();  // the video ended: pays 10 to 149 coins and starts the cooldown
  void sayac_check();           // the cooldown's label and the button's lock, every frame

  static void registerOperations();

 private:
  Subscription closed_;
  Subscription rewarded_;
};

// The cooldown label for `elapsed` seconds since the prize: "1:0" in the first second, "0:1" one
// second before the spin is free again. Empty once more than 61 seconds have passed.
std::string spinCooldownLabel(double elapsedSeconds);

}  // namespace zv::app
