// The hub's settings: addresses, advert unit identifiers and the support mail. The defaults live
// in the one configuration file assets/settings.json (each key documented there); a settings.json
// in the app's data folder overrides any of its keys for one installation.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace zv::app {

struct HubSettings {
  std::string databaseUrl;
  std::string adUnitBanner;
  std::string adUnitInterstitial;
  std::string adUnitRewarded;
  std::string storePage;
  std::string privacyPolicy;
  std::string communityChat;   // `discord`
  std::string socialPage;      // `facebook`
  std::string photoSharePage;  // the app's own page on the photo-sharing service (`instagram`, follow reward)
  std::string photoShareBase;  // profile base address: base + username + "/"
  std::array<std::string, 4> teamPages;
  std::string supportMail;

  // assets/settings.json, then the data folder's settings.json over it. Keys missing from both
  // keep empty values; a file that is not a JSON object (or is larger than 1 MiB, nested deeper
  // than 64 levels, not a regular file) is logged and skipped.
  static HubSettings load();
  static HubSettings loadFrom(std::string_view defaultsJson, const std::filesystem::path& overrideFile);
  // Applies the known keys of one JSON object text; false (nothing changed, `why` says why) when
  // it is not one or breaks the bounds of outside JSON.
  bool applyJson(std::string_view json, std::string* why = nullptr);
  // Applies the known keys of a parsed object.
  void apply(const nlohmann::json& object);

  // The settings of this run, loaded on first use.
  static const HubSettings& current();
  static void reload();
};

inline constexpr std::string_view kSettingsResource = "settings";
inline constexpr std::string_view kSettingsOverrideFile = "settings.json";

}  // namespace zv::app
