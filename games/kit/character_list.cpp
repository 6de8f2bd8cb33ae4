/*
 * Reads and stores the selected character index, and keeps the character templates alive across
 * scene loads.
 */
#include "games/kit/character_list.h"

#include <algorithm>

#include "games/kit/kit_copy.h"
#include "platform/engine/engine.h"

namespace zv::tovik {

// The empty list is handled first because std::clamp needs a lower bound no greater than the
// upper. With count 5, index 7 gives 4 and -1 gives 0.
int clampIndex(int index, int count) { return count <= 0 ? 0 : std::clamp(index, 0, count - 1); }

int CharacterListCore::CurrentCharacterIndex() const { return appPrefs().getInt(kCurrentCharacterKey, 0); }

void CharacterListCore::SetCurrentCharacterIndex(int index) {
  appPrefs().setInt(kCurrentCharacterKey, index);
  PrefsStore::instance().flush();
}

int CharacterListCore::clampedCurrentIndex() const {
  return clampIndex(CurrentCharacterIndex(), static_cast<int>(characters.size()));
}

void CharacterListCore::keepTemplatesAlive(World& world) {
  for (GameObject* t : characters)
    if (t && !t->isDestroyed()) world.dontDestroyOnLoad(t);
}

}  // namespace zv::tovik
