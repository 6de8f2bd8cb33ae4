/*
 * Provides static helpers for scenes, waiting, shuffling, stored dates and URL text, and the
 * actions that game buttons call. Every link action ends in openLink, which logs and drops an
 * empty address. The sound actions look up the manager on each call and do nothing when there is
 * none. The Utilities component registers the kit operations as it wakes and publishes itself as
 * the instance.
 */
#include "games/kit/utilities.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "games/kit/app_info.h"
#include "games/kit/kit_operations.h"
#include "games/kit/sound_managers.h"
#include "platform/engine/engine.h"
#include "platform/system/system.h"

namespace zv::tovik {

namespace {
void openLink(const std::string& address) {
  if (address.empty()) {
    log::info("no link for this platform");
    return;
  }
  sys::SystemServices::instance().urls.open(address);
}
}  // namespace

Sequence UtilitiesCommon::CRWaitForRealSeconds(float time) { co_await WaitRealSeconds{time}; }

void UtilitiesCommon::GoToScene(std::string_view sceneName) { World::current().loadScene(sceneName); }

std::vector<int> UtilitiesCommon::GenerateShuffleIndices(int length) {
  // A negative length gives an empty list. Cast to size_t without the clamp, it would become a
  // huge size.
  std::vector<int> indices(static_cast<std::size_t>(std::max(length, 0)));
  for (int i = 0; i < length; ++i) indices[std::size_t(i)] = i;
  // Slot i swaps with a pick from i up to length - 1, itself included, so settled slots are not
  // touched again. For length 3 the picks come from 0..2, then 1..2, then 2 alone.
  for (int i = 0; i < length; ++i) std::swap(indices[std::size_t(i)], indices[std::size_t(Random::range(i, length))]);
  return indices;
}

void UtilitiesCommon::StoreTime(std::string_view key, const DateTime& time) {
  PrefsStore& store = PrefsStore::instance();
  store.setString(key, toStoredText(time));
  store.flush();
}

DateTime UtilitiesCommon::GetTime(std::string_view key, const DateTime& defaultTime) {
  const std::string text = PrefsStore::instance().getString(key);
  // An empty entry falls back silently; only text that fails to parse is logged.
  if (text.empty()) return defaultTime;
  if (auto stored = fromStoredText(text)) return *stored;
  log::warn("stored time \"" + std::string(key) + "\" is not a date: " + text);
  return defaultTime;
}

std::string UtilitiesCommon::EscapeURL(std::string_view text) {
  std::string out;
  // Unsigned matters for bytes above 0x7F: as a negative char, 0xC3 would be widened and print as
  // FFFFFFC3, too long for the buffer. Escaping goes byte by byte, so "é" in UTF-8 becomes
  // "%C3%A9".
  for (unsigned char c : text) {
    const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                            c == '-' || c == '_' || c == '.' || c == '~';
    if (unreserved) {
      out += static_cast<char>(c);
    } else if (c == ' ') {
      out += "%20";  // form escaping writes "+", which a mail client would show as is
    } else {
      // Room for the percent sign, two hex digits and the terminating zero.
      char buf[4];
      std::snprintf(buf, sizeof buf, "%%%02X", c);
      out += buf;
    }
  }
  return out;
}

void Utilities::awake() {
  registerKitOperations();
  instance_ = this;
}

void Utilities::onDestroy() {
  // A newer instance may already have taken the pointer in its awake; the old one must not clear
  // it.
  if (instance_ == this) instance_ = nullptr;
}

void Utilities::PlayButtonSound() {
  if (SoundManager* sounds = SoundManager::Instance()) sounds->PlaySound(sounds->button);
}

void Utilities::ToggleMute() {
  if (SoundManager* sounds = SoundManager::Instance()) sounds->ToggleMute();
}

void Utilities::RateApp() { openLink(currentLinks().storeLink()); }

void Utilities::ShowMoreGames() { openLink(currentLinks().homepageLink()); }

void Utilities::OpenFacebookPage() { openLink(currentLinks().FACEBOOK_LINK); }

void Utilities::OpenTwitterPage() { openLink(currentLinks().TWITTER_LINK); }

std::string Utilities::ContactUsLink() {
  const LinkSettings links = currentLinks();
  // The subject is escaped as one piece, brackets included: name "A B" with version 1.0 gives
  // "A%20B%20%5B1.0%5D%20Support".
  return "mailto:" + links.SUPPORT_EMAIL + "?subject=" + EscapeURL(links.APP_NAME + " [" + links.APP_VERSION + "] Support") +
         "&body=" + EscapeURL("");
}

void Utilities::ContactUs() { openLink(ContactUsLink()); }

void Utilities5::ButtonClickSound() {
  if (SoundManager5* sounds = SoundManager5::Instance()) sounds->PlaySound(sounds->button);
}

}  // namespace zv::tovik
