#include "app/contest/insta_photo.h"

#include <algorithm>

#include "app/contest/profile_picture_decode.h"
#include "app/contest/profile_picture_page.h"
#include "app/settings/hub_settings.h"
#include "platform/engine/engine.h"
#include "platform/render/render.h"
#include "platform/system/system.h"
#include "platform/ui/ui.h"

namespace zv::app {

namespace {

// A page is logged for diagnosis, but only its start: a whole page would flood the log kept in memory.
constexpr std::size_t kLoggedPageChars = 300;
constexpr float kMinAspect = 0.5f;
constexpr float kMaxAspect = 2.0f;

}  // namespace

http::HttpClient& InstaPhoto::web() {
  if (!web_) web_ = std::make_unique<http::HttpClient>(world().mainThread());
  return *web_;
}

void InstaPhoto::onDestroy() {
  web_.reset();  // aborts what is in flight; nothing comes back to a hub that is gone
}

void InstaPhoto::requestDone(std::uint64_t generation) {
  if (generation == generation_) current_ = 0;
}

void InstaPhoto::cancel() {
  ++generation_;
  if (!current_) return;
  web().cancel(current_);
  current_ = 0;
}

void InstaPhoto::insta_photo(const std::string& username, GameObject* target) {
  cancel();
  const std::uint64_t generation = generation_;
  if (username.empty() || !target) return;
  if (!sys::SystemServices::instance().network.reachable()) {
    log::info("insta_photo: offline");
    return;
  }
  const std::string base = baseAddress.empty() ? HubSettings::current().photoShareBase : baseAddress;
  current_ = web().get(profilePageAddress(base, username), pageLimits,
                       guard_.wrap([this, generation, target](const http::Response& page) {
                         requestDone(generation);
                         if (generation == generation_) pageArrived(generation, target, page);
                       }));
}

void InstaPhoto::pageArrived(std::uint64_t generation, GameObject* target, const http::Response& page) {
  if (!page.ok) {
    log::info("insta_photo: page failed: " + page.error);
    return;
  }
  log::info("insta_photo page (" + std::to_string(page.body.size()) + " bytes): " +
            page.body.substr(0, kLoggedPageChars));
  const std::optional<std::string> pictureUrl = pictureAddressIn(page.body);
  if (!pictureUrl) {
    log::info("insta_photo: the page names no picture");
    return;
  }

  auto onMain = guard_.wrap([this, generation, target](const std::optional<DecodedPicture>& picture) {
    requestDone(generation);
    if (generation != generation_) return;
    if (!picture) {
      log::info("insta_photo: no usable picture");
      return;
    }
    auto* image = target->getComponentInChildren<ui::Image>(true);
    if (!image) return;
    image->texture = Texture::create(picture->image, "insta_photo");
    // A strip-shaped picture someone chose must not cover the profile: the shape is kept within 1:2 and 2:1.
    const float aspect = std::clamp(
        static_cast<float>(picture->sourceHeight) / static_cast<float>(picture->sourceWidth), kMinAspect, kMaxAspect);
    target->transform().setLocalScale({1, aspect, 1});
    target->setActive(true);
  });
  current_ = web().fetch(*pictureUrl, pictureLimits, [onMain](http::Response&& r) mutable -> std::function<void()> {
    // Decoding runs here, on the web worker: a large photo never stalls a frame.
    std::optional<DecodedPicture> picture;
    if (r.ok) {
      const auto* bytes = reinterpret_cast<const std::uint8_t*>(r.body.data());
      picture = decodePicture(std::span(bytes, r.body.size()));
      if (picture) cutToCircle(picture->image);
    } else {
      log::info("insta_photo: picture failed: " + r.error);
    }
    return [onMain = std::move(onMain), picture = std::move(picture)]() mutable { onMain(picture); };
  });
}

}  // namespace zv::app
