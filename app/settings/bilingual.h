// Every text the hub shows exists in Turkish and English; the device's system language picks one.
#pragma once

#include <string>
#include <string_view>

#include "platform/system/system.h"

namespace zv::app {

inline bool deviceIsTurkish() { return sys::SystemServices::instance().language.isTurkish(); }

// The Turkish text on a Turkish system, the English one elsewhere.
inline std::string say(std::string_view turkish, std::string_view english) {
  return std::string(deviceIsTurkish() ? turkish : english);
}

// The hub's generic failure texts.
inline std::string operationFailedText() { return say("İşlem yapılamadı. Tekrar deneyin", "Operation failed. Try again"); }
inline std::string somethingWentWrongText() {
  return say("Bir hata oluştu. Tekrar deneyin", "Something went wrong. Try again");
}

}  // namespace zv::app
