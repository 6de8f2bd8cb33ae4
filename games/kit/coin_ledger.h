// The coin service's rules, shared by every copy. The balance is read from the store on every
// access rather than cached: the copies of three games share one entry and all stay alive once
// visited, so a cached balance in one copy would overwrite coins spent through another.
#pragma once

#include "games/kit/kit_copy.h"
#include "platform/engine/engine.h"

namespace zv::tovik {

class CoinLedger {
 public:
  virtual ~CoinLedger() = default;

  // The balance used while "TOVIK_COINS" does not exist yet; set in the scene.
  int initialCoins = 0;

  int Coins() const;
  // Both write the balance at once and announce it. No lower bound: callers check first.
  void AddCoins(int amount);
  void RemoveCoins(int amount);
  // Takes the stored balance (or initialCoins). Kept for the scenes that call it; with the balance
  // read through there is nothing left to reload.
  void Reset() {}

  const KitCopy& copy() const { return *copy_; }

  // The copy's balance without a live service (a character screen opened before the service).
  static int storedCoins(const KitCopy& copy, int initial = 0);

 protected:
  CoinLedger(const KitCopy& copy, Event<int>& coinsUpdated) : copy_(&copy), coinsUpdated_(&coinsUpdated) {}
  CoinLedger(const CoinLedger&) = default;
  CoinLedger& operator=(const CoinLedger&) = delete;

 private:
  void store(int balance);

  const KitCopy* copy_;
  Event<int>* coinsUpdated_;
};

}  // namespace zv::tovik
