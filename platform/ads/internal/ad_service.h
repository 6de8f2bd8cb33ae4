// The advertising service as the app sees it: banners of a size at a place on screen, full-screen
// interstitials, and one rewarded video shared by the whole app. Requests are asynchronous: each
// advert reports loaded or failed later, from the main-thread queue, never inside the call. The
// built-in house-ad service (house_ads.h) is installed unless another one is.
//
//   auto banner = ads::service().createBanner({unit, "reklamObjesi_banner", 0, 650, ads::AdPosition::Center});
//   banner->load();            // shows itself once loaded, until hide()
//   ads::service().rewardedVideo().rewarded.subscribe([](const ads::Reward&) { ... });
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/internal/event.h"

namespace zv::ads {

enum class AdPosition { Top, Bottom, Center };

// A width of 0 spans the whole screen width.
inline constexpr float kFullWidth = 0;

struct BannerRequest {
  std::string unitId;
  std::string objectName;  // the scene object that carries the banner (automation finds it by it)
  float width = kFullWidth;
  float height = 60;
  AdPosition position = AdPosition::Bottom;
};

struct Reward {
  std::string type = "coins";
  double amount = 1;
};

// Every advert reports its loading the same way.
class AdEvents {
 public:
  Event<> loaded;
  Event<const std::string&> failedToLoad;
};

class BannerAd : public AdEvents {
 public:
  virtual ~BannerAd() = default;
  // Requests an advert; the banner shows itself when it arrives, unless hidden meanwhile.
  virtual void load() = 0;
  virtual void show() = 0;
  virtual void hide() = 0;
  virtual bool isLoaded() const = 0;
  // Shown and holding an advert: what the player sees.
  virtual bool isVisible() const = 0;
  virtual const BannerRequest& request() const = 0;
};

class FullScreenAd : public AdEvents {
 public:
  virtual ~FullScreenAd() = default;
  virtual void load() = 0;
  virtual bool isLoaded() const = 0;
  // Covers the screen when loaded; does nothing otherwise.
  virtual void show() = 0;
  virtual bool isShowing() const = 0;
  Event<> opened;
  Event<> closed;
};

using InterstitialAd = FullScreenAd;

class RewardedAd : public FullScreenAd {
 public:
  // The unit the next load() requests.
  virtual void setUnit(std::string unitId) = 0;
  // Raised when the video has played to its end, before closed.
  Event<const Reward&> rewarded;
};

class AdService {
 public:
  virtual ~AdService() = default;
  // Starts the service; `done` runs later from the main-thread queue. Calling it again is harmless.
  virtual void initialize(std::function<void()> done = {}) = 0;
  virtual std::unique_ptr<BannerAd> createBanner(const BannerRequest& request) = 0;
  virtual std::unique_ptr<InterstitialAd> createInterstitial(std::string unitId) = 0;
  // The one rewarded video of the app.
  virtual RewardedAd& rewardedVideo() = 0;
};

// The installed service; the house-ad service when none was installed.
AdService& service();
// Replaces the installed service (null puts the house-ad service back on next use).
void installService(std::unique_ptr<AdService> service);

}  // namespace zv::ads
