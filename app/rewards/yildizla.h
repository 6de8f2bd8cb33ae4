// `yildizla`: a one-time reward for rating the app; four or five stars also open the store page.
#pragma once

#include "platform/engine/engine.h"

namespace zv::app {

class coin_wallet;

class yildizla : public Component {
 public:
  coin_wallet* wallet = nullptr;  // handed over when the scene is built
  GameObject* yildizla_bt = nullptr;  // the rate button, gone once a rating is given
  GameObject* rate_panel = nullptr;  // the five stars

  void start() override;
  void puanla(int starIndex);  // a star pressed (0 to 4)
  void do_it();                // retires the button and pays 500 coins

  static void registerOperations();
};

}  // namespace zv::app
