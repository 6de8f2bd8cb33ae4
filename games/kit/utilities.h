// The kit utilities. The shared helpers are static; each copy adds what its game binds to buttons:
// Dedeve Zariza's Utilities is a scene component with the link operations, the button sound and
// the mute toggle; the block puzzle's plays its button sound; Devur Odode's has no extras; Dedu
// Rorizava's button sound does nothing (that game is silent).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "games/kit/date_time.h"
#include "platform/engine/engine.h"

namespace zv::tovik {

class UtilitiesCommon {
 public:
  // A step that ends once `time` seconds of real time have passed; it runs on while the game's
  // time scale is 0.
  static Sequence CRWaitForRealSeconds(float time);
  // Loads the scene, replacing the current one.
  static void GoToScene(std::string_view sceneName);
  // 0..length-1 in random order (every order equally likely), drawn from the app's random source.
  static std::vector<int> GenerateShuffleIndices(int length);
  // Stores the date's 64-bit form as decimal text and flushes the store to disk.
  static void StoreTime(std::string_view key, const DateTime& time);
  // The stored date, or `defaultTime` when the entry is missing, empty or not a stored date.
  static DateTime GetTime(std::string_view key, const DateTime& defaultTime);
  // URL-escaped text with spaces as "%20" (safe inside a mailto subject).
  static std::string EscapeURL(std::string_view text);
};

class Utilities final : public Component, public UtilitiesCommon {
 public:
  // The scene's instance while it lives (it does not survive scene loads).
  static Utilities* Instance() { return instance_; }

  static void PlayButtonSound();
  static void ToggleMute();
  static void RateApp();
  static void ShowMoreGames();
  static void OpenFacebookPage();
  static void OpenTwitterPage();
  static void ContactUs();
  // The support mail address ContactUs opens.
  static std::string ContactUsLink();

  void awake() override;
  void onDestroy() override;

 private:
  inline static Utilities* instance_ = nullptr;
};

class Utilities5 : public UtilitiesCommon {
 public:
  static void ButtonClickSound();
};

class Utilities12 : public UtilitiesCommon {};

class Utilitie15 : public UtilitiesCommon {
 public:
  static void ButtonClickSound() {}
};

}  // namespace zv::tovik
