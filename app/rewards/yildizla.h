// `yildizla`: a one-time reward for rating the app; four or five stars also open the store page.
#pragma once

#include "platform/engine/engine.h"

namespace zv::app {

class coin_wallet;

class yildizla : public Component {
 public:
  coin_wallet* wallet = nullptr;  // handed over when the scene is built
  GameObject* yildizla_bt = nullptr;
  GameObject* rate_panel = nullptr;  // the five stars

  void start() override;
  void puanla(int starIndex);
  void do_it();

  static void registerOperations();
};

}  // namespace zv::app
