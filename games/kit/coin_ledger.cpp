/*
 * Each change reads the stored balance, applies a clamped add or subtract, writes the result and
 * only then raises the event, so a handler that reads the balance finds the new one.
 */
#include "games/kit/coin_ledger.h"

namespace zv::tovik {

int CoinLedger::storedCoins(const KitCopy& copy, int initial) { return copyPrefs(copy).getInt(kCoinsKey, initial); }

int CoinLedger::Coins() const { return storedCoins(*copy_, initialCoins); }

void CoinLedger::AddCoins(int amount) { store(saturatingAdd(Coins(), amount)); }

void CoinLedger::RemoveCoins(int amount) { store(saturatingSub(Coins(), amount)); }

void CoinLedger::store(int balance) {
  copyPrefs(*copy_).setInt(kCoinsKey, balance);
  coinsUpdated_->raise(balance);
}

}  // namespace zv::tovik
