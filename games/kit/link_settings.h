// The kit's link settings: store pages, the publisher page, the social pages and the support
// address. They are settings, not text in code: assets/kit_links.json holds the defaults (the
// placeholders and link prefixes), and a kit_links.json in the app's data folder overrides any of
// them for one installation.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace zv::tovik {

// Which store the running app belongs to. The desktop app stands in for the Android build.
enum class StorePlatform { Android, Ios, Other };

struct LinkSettings {
  std::string APP_NAME = "[YOUR_APP_NAME]";
  std::string APP_VERSION = "[YOUR_APP_VERSION]";
  std::string APPSTORE_ID = "[YOUR_APPSTORE_ID]";
  std::string BUNDLE_ID = "[YOUR_BUNDLE_ID]";
  std::string APPSTORE_LINK;
  std::string PLAYSTORE_LINK;
  std::string APPSTORE_SHARE_LINK;
  std::string PLAYSTORE_SHARE_LINK;
  std::string APPSTORE_HOMEPAGE;
  std::string PLAYSTORE_HOMEPAGE;
  std::string FACEBOOK_ID = "[YOUR_FACEBOOK_PAGE_ID]";
  std::string TWITTER_NAME = "[YOUR_TWITTER_NAME]";
  std::string SUPPORT_EMAIL = "[YOUR_SUPPORT_EMAIL]";
  std::string FACEBOOK_LINK;
  std::string TWITTER_LINK;
  StorePlatform platform = StorePlatform::Android;

  // The assets' kit_links.json, then the data folder's over it. Keys that are missing or not
  // text keep the values above; a file that is not JSON is logged and skipped.
  static LinkSettings load();
  // The same from explicit files (either may be missing).
  static LinkSettings loadFrom(const std::filesystem::path& defaults, const std::filesystem::path& overrides);
  // Applies the keys of one JSON object text; false (and nothing changed) when it is not one.
  bool applyJson(std::string_view json, std::string* why = nullptr);
  // Applies the keys of a parsed object.
  void apply(const nlohmann::json& object);

  // Appends the ids to the link prefixes, once: the store and share links get the app id (App
  // Store) or the bundle id (Play Store), the social links the page id and the account name.
  void complete();
  bool completed() const { return completed_; }

  // The page of this platform's store, and its publisher page; empty on other platforms.
  const std::string& storeLink() const;
  const std::string& homepageLink() const;

 private:
  bool completed_ = false;
};

inline constexpr std::string_view kLinkSettingsName = "kit_links";

}  // namespace zv::tovik
