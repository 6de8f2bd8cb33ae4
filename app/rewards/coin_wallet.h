// `coin_wallet`, on the hub's "ayarlar" object: the coin balance as the hub knows it, shown on
// the hub's coin counter and on the coin panel's. The record's `coin` is the authority; the
// wallet follows it through databasee's listener.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/engine/engine.h"

namespace zv::ui {
class Text;
}

namespace zv::app {

class databasee;

class coin_wallet : public Component {
 public:
  databasee* db = nullptr;  // the record the balance goes to, handed over when the scene is built
  std::int32_t coin_ = 0;
  std::array<ui::Text*, 2> labels{};  // the hub's counter, the coin panel's counter

  void awake() override;
  std::int32_t get_coin() const { return coin_; }
  // Sets the balance; the labels roll to it and pulse.
  void coin_updated(std::int32_t value);
  // Every reward and every spending: new balance = wallet ± amount, written to the record and to
  // the wallet. Returns the new balance.
  std::int32_t change(std::int32_t delta);
  // A reward: the balance change, then the toast "250 Coin eklendi" / "250 Coins added".
  void award(std::int32_t amount);

  static void registerOperations();

 private:
  std::int32_t shown_ = 0;
};

// "250 Coin eklendi" / "250 Coins added".
std::string coinsAddedText(std::int32_t amount);

}  // namespace zv::app
