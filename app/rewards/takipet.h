// `takipet`: a one-time reward for following the app's page on the photo-sharing service.
#pragma once

#include <cstdint>

#include "platform/engine/engine.h"

namespace zv::app {

class coin_wallet;

class takipet : public Component {
 public:
  coin_wallet* wallet = nullptr;  // handed over when the scene is built
  std::int32_t coin_miktar = 250;  // the reward
  GameObject* takipet_zuv_bt = nullptr;  // the follow button, gone once pressed

  void start() override;
  void zuv_insta();  // opens the page, retires the button and pays
  void do_it();      // pays the reward

  static void registerOperations();
};

}  // namespace zv::app
