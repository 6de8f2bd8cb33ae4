// The profile picture (`insta_photo`): the player's public page on the photo-sharing service names
// the picture's address after "profile_pic_url_hd"; the picture is downloaded, decoded off the
// main thread and shown in the target (the avatar's circle) at its own aspect ratio. Each step
// that fails stops quietly and leaves the picture hidden. Only the picture of the profile asked
// for last is shown, so a slow answer for an earlier profile cannot take the place of the one on
// screen.
#pragma once

#include <memory>
#include <string>

#include "app/shell/life_guard.h"
#include "platform/engine/engine.h"
#include "platform/http/http.h"

namespace zv::app {

class InstaPhoto : public Component {
 public:
  // The profile base address; empty: the hub's setting "photo_share_base".
  std::string baseAddress;
  http::Limits pageLimits{.maxBytes = 2u << 20, .connectTimeoutMs = 5000, .totalTimeoutMs = 10000, .maxRedirects = 3};
  http::Limits pictureLimits{
      .maxBytes = 8u << 20, .connectTimeoutMs = 5000, .totalTimeoutMs = 15000, .maxRedirects = 3};

  void insta_photo(const std::string& username, GameObject* target);
  // Drops the request under way: its picture will not be shown (another profile is coming).
  void cancel();

  void onDestroy() override;

 private:
  http::HttpClient& web();
  void pageArrived(std::uint64_t generation, GameObject* target, const http::Response& page);
  // The request of that generation has answered: nothing is left to cancel.
  void requestDone(std::uint64_t generation);

  std::unique_ptr<http::HttpClient> web_;
  std::uint64_t generation_ = 0;
  http::HttpClient::RequestId current_ = 0;
  LifeGuard guard_;
};

}  // namespace zv::app
