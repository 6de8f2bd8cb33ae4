// One selectable character of a character screen, bought with kit coins. Its name, upper-cased when
// it is created, is also the key of its stored unlocked flag.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/engine/engine.h"

namespace zv {
class Tintable;
}

namespace zv::tovik {

class KitCharacter : public Component {
 public:
  int characterSequenceNumber = 0;  // its index in the list, set by the screen
  std::string characterName;
  int price = 0;
  bool isFree = false;

  bool IsUnlocked() const;
  // True at once when free or already bought; false when the coins do not reach the price;
  // otherwise stores the flag, flushes the store, takes the price and returns true.
  bool Unlock();

  // Multiplies every drawn colour of the character (white: as drawn, black: a silhouette).
  void tint(const Color& color);

  void awake() override;

 protected:
  KitCharacter() = default;
  // A template copy: the settings, not the colours taken from another object's renderers.
  KitCharacter(const KitCharacter& other)
      : Component(other),
        characterSequenceNumber(other.characterSequenceNumber),
        characterName(other.characterName),
        price(other.price),
        isFree(other.isFree) {}

  virtual int coinBalance() const = 0;
  virtual void spendCoins(int amount) = 0;

 private:
  std::vector<std::pair<Tintable*, Color>> drawnColors_;
  bool colorsTaken_ = false;
};

// Dedu Rorizava's characters, paid from the shared balance.
class Characte15 final : public KitCharacter {
 public:
  Characte15() = default;
  Characte15(const Characte15&) = default;

 protected:
  int coinBalance() const override;
  void spendCoins(int amount) override;
};

// The block puzzle's unit skins, paid from the same shared balance.
class Character5 final : public KitCharacter {
 public:
  Character5() = default;
  Character5(const Character5&) = default;

 protected:
  int coinBalance() const override;
  void spendCoins(int amount) override;
};

// ASCII upper case, whatever the device language (the name is a stored key).
std::string upperCaseName(std::string_view name);

}  // namespace zv::tovik
