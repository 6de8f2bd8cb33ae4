// Promo codes, carried out here for `databasee`: the field loses its blanks as the player types,
// and the confirm writes the code to the record, where the backend accepts it (and grants its
// coins through the coin listener) or refuses the write. A refused code and a failed network look
// the same from here, so they share one message.
#pragma once

#include "app/contest/contest_hub.h"
#include "app/shell/life_guard.h"
#include "platform/engine/engine.h"

namespace zv::ui {
class Button;
class InputField;
}

namespace zv::app {

class PromoCodeDesk : public Component {
 public:
  ContestHub hub;  // set when the scene is built

  ui::InputField* promocode_input = nullptr;
  ui::Button* promocode_bt = nullptr;

  void promocode_check(ui::InputField* field);
  void promocode(ui::InputField* field);

  void start() override;  // connects the field's edits and the confirm button

 private:
  LifeGuard guard_;
};

}  // namespace zv::app
