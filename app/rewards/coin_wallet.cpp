/*
 * Holds the balance and shows it on the labels. Rewards and spendings meet in change, which hands
 * the new sum to the record and then to coin_updated, the operation that can also be called by
 * name.
 */
#include "app/rewards/coin_wallet.h"

#include "app/settings/bilingual.h"
#include "app/shell/databasee.h"
#include "platform/anim/anim.h"
#include <nlohmann/json.hpp>
#include "platform/engine/engine.h"
#include "platform/ui/ui.h"

namespace zv::app {

void coin_wallet::registerOperations() {
  Operations::add<coin_wallet>("coin_wallet", "get_coin",
                               [](coin_wallet& w, const OperationArgs&) -> OperationResult { return w.get_coin(); });
  Operations::add("coin_wallet", "coin_updated", &coin_wallet::coin_updated);
}

void coin_wallet::awake() {
  coin_ = 0;
  shown_ = 0;
  for (auto* l : labels)
    if (l) l->setText("0");
}

void coin_wallet::coin_updated(std::int32_t value) {
  coin_ = value;
  // Taken before shown_ moves on, so both labels roll from the same number, say 100 to 350.
  const std::int32_t from = shown_;
  shown_ = value;
  for (auto* l : labels) {
    if (!l) continue;
    auto show = [l](std::int64_t v) { l->setText(std::to_string(v)); };
    if (from == value || !l->gameObject().activeInHierarchy()) {
      show(value);
      continue;
    }
    // A roll still under way would go on writing its own numbers into the label.
    tween::killAll(l->gameObject());
    motion::rollCounter(l->gameObject(), from, value, show, &l->transform());
  }
}

std::int32_t coin_wallet::change(std::int32_t delta) {
  // A spending comes in as a negative delta: 300 and -50 give 250.
  const std::int32_t balance = get_coin() + delta;
  if (db) db->coin_updated_firebase(balance);
  coin_updated(balance);
  return balance;
}

void coin_wallet::award(std::int32_t amount) {
  change(amount);
  if (db) db->bildirim(coinsAddedText(amount));
}

std::string coinsAddedText(std::int32_t amount) {
  return std::to_string(amount) + say(" Coin eklendi", " Coins added");
}

}  // namespace zv::app
