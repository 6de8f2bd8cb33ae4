/*
 * Handles the purchase and tinting of a kit character: the unlocked flag lives in the preferences
 * under the character's name, and the subclasses supply the coin balance.
 */
#include "games/kit/character.h"

#include "games/kit/coin_managers.h"
#include "games/kit/kit_copy.h"
#include "platform/engine/engine.h"
#include "platform/render/render.h"

namespace zv::tovik {

std::string upperCaseName(std::string_view name) {
  std::string out(name);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

void KitCharacter::awake() { characterName = upperCaseName(characterName); }

bool KitCharacter::IsUnlocked() const { return isFree || appPrefs().getInt(characterName, 0) == 1; }

bool KitCharacter::Unlock() {
  // A character already unlocked returns here, so a repeated call does not take the price again.
  if (IsUnlocked()) return true;
  if (coinBalance() < price) return false;
  appPrefs().setInt(characterName, 1);
  PrefsStore::instance().flush();
  spendCoins(price);
  return true;
}

void KitCharacter::tint(const Color& color) {
  // The drawn colours are saved on the first tint only. Later tints multiply those saved values,
  // so white after black brings the original look back.
  if (!colorsTaken_) {
    colorsTaken_ = true;
    for (Tintable* t : gameObject().getComponentsInChildren<Tintable>(true)) drawnColors_.emplace_back(t, t->tint());
  }
  for (auto& [t, drawn] : drawnColors_) t->setTint(drawn * color);
}

int Characte15::coinBalance() const { return CoinManage15::Balance(); }
void Characte15::spendCoins(int amount) { CoinManage15::Spend(amount); }

int Character5::coinBalance() const { return CoinManager5::Balance(); }
void Character5::spendCoins(int amount) { CoinManager5::Spend(amount); }

}  // namespace zv::tovik
