// `gunlukodul`: the daily reward on a seven-day ladder. The first fresh start on a device sets it
// up and shows it at once; afterwards it shows at the first fresh start 24 hours after a claim.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "platform/engine/engine.h"

namespace zv::ui {
class Button;
}

namespace zv::app {

class coin_wallet;

class gunlukodul : public Component {
 public:
  // Handed over when the scene is built: the wallet the claims pay into, and the bottom banner
  // that sits under the panel (`reklam`'s banner_ac_alt / banner_kapat_alt).
  coin_wallet* wallet = nullptr;
  std::function<void(bool shown)> bottomAdvert;
  std::array<std::int32_t, 7> gun_oduller = {250, 400, 600, 750, 850, 1000, 1500};
  std::array<GameObject*, 7> gunler{};  // day markers
  std::array<GameObject*, 7> gun_tikleri{};  // the check on a marker: that day's reward was claimed
  std::array<GameObject*, 7> gun_bugun{};    // "Today" on the marker of the day the next claim pays
  GameObject* gunluk_odul_panel = nullptr;
  ui::Button* odulu_al_bt = nullptr;     // the claim button
  GameObject* yarin_gel = nullptr;       // "come back tomorrow", while no claim is due

  void check0();  // the fresh start's check: the device's first one starts the ladder at day 1
  void check(bool force);  // offers the ladder when a claim is due (or always, forced)
  void odulu_al();  // the claim: pays the day's amount and moves the ladder on
  // The ladder from the hub's daily button: with a claim when one is due, to look at otherwise.
  void gunluk_goster();
  bool claimDue() const;

  // Preference: 1 from the moment a claim is offered until it is taken, so closing the panel
  // without claiming keeps the reward due.
  static constexpr const char* kClaimOfferedKey = "gunluk_odul_bekliyor";

  static void registerOperations();
};

}  // namespace zv::app
