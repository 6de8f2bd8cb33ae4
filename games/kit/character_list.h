// The list of character templates of a character screen and the selected index, stored under
// "TOVIK_CURRENT_CHARACTER". Dedu Rorizava and the block puzzle store it under the same key, so
// choosing in one game moves the other's choice too; each clamps it to its own list.
#pragma once

#include <vector>

#include "games/kit/kit_singleton.h"
#include "platform/engine/engine.h"

namespace zv::tovik {

class CharacterListCore {
 public:
  virtual ~CharacterListCore() = default;

  // The character templates, in order (set in the scene).
  std::vector<GameObject*> characters;

  // The stored index as it is (default 0).
  int CurrentCharacterIndex() const;
  // Stores the index and flushes the store.
  void SetCurrentCharacterIndex(int index);
  // The stored index clamped to this list (0 for an empty list).
  int clampedCurrentIndex() const;

 protected:
  CharacterListCore() = default;
  CharacterListCore(const CharacterListCore&) = default;
  CharacterListCore& operator=(const CharacterListCore&) = delete;
  // The templates belong to the scene that made them; the list outlives it, so they must too.
  void keepTemplatesAlive(World& world);
};

// A persistent singleton per copy.
template <class Self>
class CharacterList : public KitSingleton<Self>, public CharacterListCore {
 public:
  void start() override { keepTemplatesAlive(this->world()); }

 protected:
  CharacterList() = default;
  CharacterList(const CharacterList& other) : KitSingleton<Self>(other), CharacterListCore(other) {}
  void serviceAwake() override { keepTemplatesAlive(this->world()); }
  void onCloned(const CloneMap& map) override {
    for (auto*& c : characters) c = map.remap(c);
  }
};

class CharacterManage15 final : public CharacterList<CharacterManage15> {};
class CharacterManager5 final : public CharacterList<CharacterManager5> {};

// Clamps an index to a list of `count` entries (0 for an empty list).
int clampIndex(int index, int count);

}  // namespace zv::tovik
