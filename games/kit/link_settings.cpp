/*
 * Builds the link settings in layers: the values in the struct, then the defaults file, then the
 * overrides file, each replacing only the keys it holds. complete() then turns link prefixes into
 * full links, so it belongs after the last apply. The getters pick the store or homepage link by
 * platform.
 */
#include "games/kit/link_settings.h"

#include <nlohmann/json.hpp>

#include "platform/engine/engine.h"
#include "platform/system/system.h"

namespace zv::tovik {

namespace {

// The getters return references, so the case without a link needs an object that outlives the
// call.
const std::string kNoLink;

struct Field {
  const char* key;
  std::string LinkSettings::*member;
};

// A new text setting needs a member and a row here, or its key is ignored. "platform" is missing
// because it is an enum; apply() handles it separately.
constexpr Field kFields[] = {
    {"APP_NAME", &LinkSettings::APP_NAME},
    {"APP_VERSION", &LinkSettings::APP_VERSION},
    {"APPSTORE_ID", &LinkSettings::APPSTORE_ID},
    {"BUNDLE_ID", &LinkSettings::BUNDLE_ID},
    {"APPSTORE_LINK", &LinkSettings::APPSTORE_LINK},
    {"PLAYSTORE_LINK", &LinkSettings::PLAYSTORE_LINK},
    {"APPSTORE_SHARE_LINK", &LinkSettings::APPSTORE_SHARE_LINK},
    {"PLAYSTORE_SHARE_LINK", &LinkSettings::PLAYSTORE_SHARE_LINK},
    {"APPSTORE_HOMEPAGE", &LinkSettings::APPSTORE_HOMEPAGE},
    {"PLAYSTORE_HOMEPAGE", &LinkSettings::PLAYSTORE_HOMEPAGE},
    {"FACEBOOK_ID", &LinkSettings::FACEBOOK_ID},
    {"TWITTER_NAME", &LinkSettings::TWITTER_NAME},
    {"SUPPORT_EMAIL", &LinkSettings::SUPPORT_EMAIL},
    {"FACEBOOK_LINK", &LinkSettings::FACEBOOK_LINK},
    {"TWITTER_LINK", &LinkSettings::TWITTER_LINK},
};

void applyFile(LinkSettings& settings, const std::filesystem::path& file) {
  // The data folder's file is anybody's text: a FIFO, a huge or deeply nested file is refused.
  std::string why;
  // With no document and no reason given, the file is passed over silently.
  if (auto doc = sys::readSettingsFile(file, &why)) settings.apply(*doc);
  else if (!why.empty()) log::warn("link settings: " + file.string() + " is refused (" + why + "); skipped");
}

}  // namespace

bool LinkSettings::applyJson(std::string_view json, std::string* why) {
  auto doc = sys::parseSettingsObject(json, why);
  if (!doc) return false;
  apply(*doc);
  return true;
}

void LinkSettings::apply(const nlohmann::json& doc) {
  for (const Field& f : kFields) {
    auto it = doc.find(f.key);
    // A key with another type, such as a number for APPSTORE_ID, leaves the earlier value in
    // place.
    if (it != doc.end() && it->is_string()) this->*f.member = it->get<std::string>();
  }
  if (auto it = doc.find("platform"); it != doc.end() && it->is_string()) {
    const std::string p = it->get<std::string>();
    // The match is exact: "ios" gives Ios, but "iOS" gives Other. Without the key the platform
    // stays as it was.
    platform = p == "ios" ? StorePlatform::Ios : p == "android" ? StorePlatform::Android : StorePlatform::Other;
  }
}

LinkSettings LinkSettings::loadFrom(const std::filesystem::path& defaults, const std::filesystem::path& overrides) {
  LinkSettings settings;
  applyFile(settings, defaults);
  // Applied second so that it wins key by key; a key found only in the defaults survives.
  applyFile(settings, overrides);
  return settings;
}

LinkSettings LinkSettings::load() {
  auto& services = sys::SystemServices::instance();
  const auto defaults = services.resources.fileOf(kLinkSettingsName);
  if (!defaults) log::warn("link settings: no kit_links resource; using the built-in placeholders");
  // Without the resource an empty path stands in for the defaults, and the data folder's file is
  // still applied.
  return loadFrom(defaults.value_or(std::filesystem::path{}),
                  services.data.location() / (std::string(kLinkSettingsName) + ".json"));
}

void LinkSettings::complete() {
  // Appending is not repeatable: a second pass would turn a prefix plus "42" into the prefix plus
  // "4242".
  if (completed_) return;
  completed_ = true;
  APPSTORE_LINK += APPSTORE_ID;
  APPSTORE_SHARE_LINK += APPSTORE_ID;
  PLAYSTORE_LINK += BUNDLE_ID;
  PLAYSTORE_SHARE_LINK += BUNDLE_ID;
  FACEBOOK_LINK += FACEBOOK_ID;
  TWITTER_LINK += TWITTER_NAME;
}

// Until complete() has run, this is the link without its id. The reference points into this object
// or to kNoLink.
const std::string& LinkSettings::storeLink() const {
  switch (platform) {
    case StorePlatform::Android: return PLAYSTORE_LINK;
    case StorePlatform::Ios: return APPSTORE_LINK;
    case StorePlatform::Other: break;
  }
  return kNoLink;
}

const std::string& LinkSettings::homepageLink() const {
  switch (platform) {
    case StorePlatform::Android: return PLAYSTORE_HOMEPAGE;
    case StorePlatform::Ios: return APPSTORE_HOMEPAGE;
    case StorePlatform::Other: break;
  }
  return kNoLink;
}

}  // namespace zv::tovik
