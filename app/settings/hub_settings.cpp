#include "app/settings/hub_settings.h"

#include <fstream>
#include <optional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/engine/engine.h"
#include "platform/system/system.h"

namespace zv::app {

namespace {

void take(const nlohmann::json& j, const char* key, std::string& into) {
  auto it = j.find(key);
  if (it != j.end() && it->is_string()) into = it->get<std::string>();
}

std::optional<std::string> readFile(const std::filesystem::path& file) {
  std::error_code ec;
  if (file.empty() || !std::filesystem::is_regular_file(file, ec)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::optional<HubSettings>& cached() {
  static std::optional<HubSettings> settings;
  return settings;
}

}  // namespace

bool HubSettings::applyJson(std::string_view text) {
  auto j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return false;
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
  if (auto it = j.find("team_pages"); it != j.end() && it->is_array())
    for (std::size_t i = 0; i < teamPages.size() && i < it->size(); ++i)
      if ((*it)[i].is_string()) teamPages[i] = (*it)[i].get<std::string>();
  return true;
}

HubSettings HubSettings::loadFrom(std::string_view defaultsJson, const std::filesystem::path& overrideFile) {
  HubSettings s;
  if (!defaultsJson.empty() && !s.applyJson(defaultsJson)) log::error("settings: the default settings are not a JSON object");
  if (auto text = readFile(overrideFile); text && !s.applyJson(*text))
    log::error("settings: " + overrideFile.string() + " is not a JSON object; ignored");
  return s;
}

HubSettings HubSettings::load() {
  auto& services = sys::SystemServices::instance();
  auto defaults = services.resources.load(kSettingsResource);
  if (!defaults) log::error("settings: assets/settings.json is missing");
  // location(): reading must not create the data folder.
  return loadFrom(defaults.value_or(""), services.data.location() / kSettingsOverrideFile);
}

const HubSettings& HubSettings::current() {
  auto& s = cached();
  if (!s) s = load();
  return *s;
}

void HubSettings::reload() { cached().reset(); }

}  // namespace zv::app
