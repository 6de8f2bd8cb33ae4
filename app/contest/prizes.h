// The contest prizes' amounts, doubled for premium players, shown in the prizes panel
// (`premiumodul`). The eight prize kinds they pay in are `ayarlar::oduller_list`.
#pragma once

#include <array>

#include "platform/engine/engine.h"

namespace zv::ui {
class Text;
}

namespace zv::app {

class premiumodul : public Component {
 public:
  std::array<int, 8> premium_odul1 = {400, 400, 120, 10, 25, 300, 100, 30};
  std::array<ui::Text*, 8> amount_texts{};
  GameObject* oduller_panel = nullptr;
  GameObject* oduller_card = nullptr;  // the card inside the panel, which carries its size
  GameObject* extra_object = nullptr;  // shown to players who are not premium
  float premiumHeight = 656.2f;
  float normalHeight = 787.8f;

  void oduller_goster();

  static void registerOperations();
};

}  // namespace zv::app
