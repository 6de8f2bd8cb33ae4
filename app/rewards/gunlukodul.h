// `gunlukodul`: the daily reward on a seven-day ladder. The first fresh start on a device sets it
// up and shows it at once; afterwards it shows at the first fresh start 24 hours after a claim.
#pragma once

#include <array>
#include <cstdint>

#include "platform/engine/engine.h"

namespace zv::ui {
class Button;
}

namespace zv::app {

class gunlukodul : public Component {
 public:
  std::array<std::int32_t, 7> gun_oduller = {250, 400, 600, 750, 850, 1000, 1500};
  std::array<GameObject*, 7> gunler{};  // day markers
  GameObject* gunluk_odul_panel = nullptr;
  ui::Button* odulu_al_bt = nullptr;     // the claim button
  GameObject* yarin_gel = nullptr;       // "come back tomorrow", while no claim is due

  void check0();
  void check(bool force);
  void odulu_al();
  // The ladder from the hub's daily button: with a claim when one is due, to look at otherwise.
  void gunluk_goster();
  bool claimDue() const;

  static void registerOperations();
};

}  // namespace zv::app
