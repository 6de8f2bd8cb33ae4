// The two scene objects that carry the hub's components: "firebase" (databasee, oturum_ac,
// bildirim) and "ayarlar" (ayarlar, reklam, the coin wallet, the rewards, dil, sayac, netcheck).
// The hub's own parts get their collaborators handed over when the scene is built; a lookup by
// object name is for code that has no such hand-over (yet).
#pragma once

#include <string>
#include <string_view>

#include "platform/engine/engine.h"

namespace zv::app {

inline constexpr std::string_view kFirebaseObject = "firebase";
inline constexpr std::string_view kAyarlarObject = "ayarlar";

template <class T>
T* hubComponent(const World& world, std::string_view objectName) {
  GameObject* o = world.findByPath("//" + std::string(objectName));
  return o ? o->getComponent<T>() : nullptr;
}
template <class T>
T* onFirebase(const World& world) {
  return hubComponent<T>(world, kFirebaseObject);
}
template <class T>
T* onAyarlar(const World& world) {
  return hubComponent<T>(world, kAyarlarObject);
}

}  // namespace zv::app
