/*
 * Builds the settings from two JSON layers and keeps them for the run. load() finds the default
 * text and the override path, and loadFrom() applies them in that order, so a later value replaces
 * an earlier one. current() stores the result in one shared optional, which reload() empties.
 */
#include "app/settings/hub_settings.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "platform/engine/engine.h"
#include "platform/system/system.h"

namespace zv::app {

namespace {

// A missing key or a value that is not a string leaves the target as it was, which lets an
// override file name just the keys it changes. An empty string does count and blanks a default.
void take(const nlohmann::json& j, const char* key, std::string& into) {
  auto it = j.find(key);
  if (it != j.end() && it->is_string()) into = it->get<std::string>();
}

std::optional<HubSettings>& cached() {
  static std::optional<HubSettings> settings;
  return settings;
}

}  // namespace

bool HubSettings::applyJson(std::string_view text, std::string* why) {
  // Parsing ends before the first field is written, so a refused text changes nothing.
  auto j = sys::parseSettingsObject(text, why);
  if (!j) return false;
  apply(*j);
  return true;
}

void HubSettings::apply(const nlohmann::json& j) {
  take(j, "database_url", databaseUrl);
  take(j, "ad_unit_banner", adUnitBanner);
  take(j, "ad_unit_interstitial", adUnitInterstitial);
  take(j, "ad_unit_rewarded", adUnitRewarded);
  take(j, "store_page", storePage);
  take(j, "privacy_policy", privacyPolicy);
  take(j, "community_chat", communityChat);
  take(j, "social_page", socialPage);
  take(j, "photo_share_page", photoSharePage);
  take(j, "photo_share_base", photoShareBase);
  take(j, "support_mail", supportMail);
  // Overlaid slot by slot: ["a", 5] replaces the first page and keeps the other three; elements
  // past the fourth are ignored.
  if (auto it = j.find("team_pages"); it != j.end() && it->is_array())
    for (std::size_t i = 0; i < teamPages.size() && i < it->size(); ++i)
      if ((*it)[i].is_string()) teamPages[i] = (*it)[i].get<std::string>();
}

HubSettings HubSettings::loadFrom(std::string_view defaultsJson, const std::filesystem::path& overrideFile) {
  HubSettings s;
  std::string why;
  if (!defaultsJson.empty() && !s.applyJson(defaultsJson, &why))
    log::error("settings: the default settings are refused (" + why + ")");
  // The data folder's file is anybody's text: a FIFO, a huge or deeply nested file is refused.
  if (auto j = sys::readSettingsFile(overrideFile, &why)) s.apply(*j);
  else if (!why.empty()) log::error("settings: " + overrideFile.string() + " is refused (" + why + "); ignored");
  return s;
}

HubSettings HubSettings::load() {
  auto& services = sys::SystemServices::instance();
  auto defaults = services.resources.load(kSettingsResource);
  if (!defaults) log::error("settings: assets/settings.json is missing");
  // location(): reading must not create the data folder.
  return loadFrom(defaults.value_or(""), services.data.location() / kSettingsOverrideFile);
}

// The reference points into the cache, so do not hold it across reload().
const HubSettings& HubSettings::current() {
  auto& s = cached();
  if (!s) s = load();
  return *s;
}

void HubSettings::reload() { cached().reset(); }

}  // namespace zv::app
