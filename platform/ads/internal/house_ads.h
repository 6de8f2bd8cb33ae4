// The built-in house-ad service: every advert is one of the app's own, drawn with the look guide's
// shapes. Banners are labelled advert strips at the requested size and place; an interstitial
// covers the screen until its close control is pressed; the rewarded video plays a visible
// five-second countdown, then pays its reward and closes. Whether requests fill, and finishing the
// advert on screen, can be set from outside (the automation `ads` command, tests).
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ads/internal/ad_service.h"

namespace zv::ads {

inline constexpr float kRewardedVideoSeconds = 5.0f;
// Full-screen adverts sit above every canvas of the app; banners above the scene's own UI.
inline constexpr int kBannerSortOrder = 900;
inline constexpr int kFullScreenSortOrder = 1000;
// Object names of the full-screen views (banners carry the name of their request).
inline constexpr const char* kInterstitialObjectName = "interstitial_ad";
inline constexpr const char* kRewardedObjectName = "rewarded_ad";
inline constexpr const char* kCloseControlName = "ad_close";
inline constexpr const char* kCountdownTextName = "ad_countdown";

enum class FinishHow { Reward, Close };

class HouseAdService : public AdService {
 public:
  HouseAdService();
  ~HouseAdService() override;

  void initialize(std::function<void()> done = {}) override;
  std::unique_ptr<BannerAd> createBanner(const BannerRequest& request) override;
  std::unique_ptr<InterstitialAd> createInterstitial(std::string unitId) override;
  RewardedAd& rewardedVideo() override;

  // Whether requests made from now on load (true) or fail with "No fill".
  void setFill(bool fill) { fill_ = fill; }
  bool fill() const { return fill_; }

  // Ends the full-screen advert on screen. Reward is only for the rewarded video (reward event,
  // then closed); Close closes either kind without reward. False, with a sentence in `error`,
  // when nothing is on screen or the advert cannot finish that way.
  bool finishShowing(FinishHow how, std::string& error);
  bool fullScreenShowing() const;

  // For the views: the advert now covering the screen, if any.
  struct Showing;
  void setShowing(Showing* showing) { showing_ = showing; }
  Showing* showing() const { return showing_; }

 private:
  bool fill_ = true;
  std::unique_ptr<RewardedAd> rewarded_;
  Showing* showing_ = nullptr;
};

// The house-ad service when it is the installed one, else null.
HouseAdService* houseService();

// The part of a full-screen advert that the service can finish from outside.
struct HouseAdService::Showing {
  virtual ~Showing() = default;
  virtual bool canReward() const = 0;
  virtual void finish(FinishHow how) = 0;
};

}  // namespace zv::ads
