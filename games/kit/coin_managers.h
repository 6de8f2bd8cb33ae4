// The four copies of the coin service. Dedeve Zariza keeps its "TOVIK_COINS" in its own key space;
// Dedu Rorizava, the block puzzle and Devur Odode share one balance.
#pragma once

#include "games/kit/coin_ledger.h"
#include "games/kit/kit_singleton.h"

namespace zv::tovik {

template <class Self>
class CoinService : public KitSingleton<Self>, public CoinLedger {
 public:
  // Process-wide for the copy; starts with one empty handler.
  inline static PrimedEvent<int> CoinsUpdated;

  void start() override { Reset(); }

  // The balance whether or not the service is alive, and a purchase through it when it is (so its
  // event fires) or straight through the store when it is not.
  static int Balance() { return Self::Instance() ? Self::Instance()->Coins() : storedCoins(Self::kCopy); }
  static void Spend(int amount) {
    if (Self* live = Self::Instance()) {
      live->RemoveCoins(amount);
      return;
    }
    const int balance = saturatingSub(storedCoins(Self::kCopy), amount);
    copyPrefs(Self::kCopy).setInt(kCoinsKey, balance);
    CoinsUpdated.raise(balance);
  }

 protected:
  CoinService() : CoinLedger(Self::kCopy, CoinsUpdated) {}
  CoinService(const CoinService& other) : KitSingleton<Self>(other), CoinLedger(other) {}
};

class CoinManager final : public CoinService<CoinManager> {
 public:
  static constexpr const KitCopy& kCopy = kShootyClocksKit;
};

class CoinManager5 final : public CoinService<CoinManager5> {
 public:
  static constexpr const KitCopy& kCopy = kBlockPuzzleKit;
};

class CoinManager12 final : public CoinService<CoinManager12> {
 public:
  static constexpr const KitCopy& kCopy = kMergeChainKit;
};

class CoinManage15 final : public CoinService<CoinManage15> {
 public:
  static constexpr const KitCopy& kCopy = kSpinBreakoutKit;
};

}  // namespace zv::tovik
