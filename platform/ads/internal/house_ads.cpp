/*
 * Serves banners, interstitials and one rewarded video from the app's own views, with no network
 * behind them. A load posts its answer to the main-thread queue; the answer sets a loaded flag,
 * and a view's shared slot then tells whether it is on screen. Full-screen adverts also register
 * with the service, which lets show() refuse a second one and finishShowing() end the current one.
 * Taking such an advert down clears its flag, so the order is load, show, close, then load again.
 * Adverts keep a reference to their service, which must outlive them.
 */
#include "platform/ads/internal/house_ads.h"

#include <cmath>

#include "platform/ads/internal/house_ad_views.h"
#include "platform/engine/internal/log.h"
#include "platform/engine/internal/world.h"
#include "platform/ui/internal/text.h"

namespace zv::ads {

namespace {

constexpr const char* kNoFill = "No fill";

// Adverts answer later, like a network request: from the running world's main-thread queue.
void later(std::function<void()> work) {
  // With no current world the work is dropped, so the caller gets no answer at all rather than one
  // run inline.
  if (World::hasCurrent()) World::current().mainThread().post(std::move(work));
}

std::unique_ptr<AdService>& installed() {
  static std::unique_ptr<AdService> service;
  return service;
}

// Shared by the banner and the full-screen adverts: whether the object still exists when an
// answer it asked for arrives.
class Alive {
 public:
  // Expires when the owner is destroyed. Posted work tests the token without locking it, so owners
  // must be destroyed on the main thread, where that work runs.
  std::weak_ptr<bool> token() const { return token_; }

 private:
  std::shared_ptr<bool> token_ = std::make_shared<bool>(true);
};

class HouseBanner : public BannerAd {
 public:
  HouseBanner(HouseAdService& service, BannerRequest request) : service_(service), request_(std::move(request)) {}
  ~HouseBanner() override { destroyView(slot_); }

  void load() override {
    // Read now rather than in the posted work, so a setFill() between request and answer does not
    // change this request.
    const bool fill = service_.fill();
    later([this, alive = alive_.token(), fill] {
      if (alive.expired()) return;
      if (!fill) {
        failedToLoad.raise(kNoFill);
        return;
      }
      loaded_ = true;
      // Runs before the event, so a handler of `loaded` already finds the view built.
      refresh();
      loaded.raise();
    });
  }
  void show() override {
    shown_ = true;
    refresh();
  }
  void hide() override {
    shown_ = false;
    refresh();
  }
  bool isLoaded() const override { return loaded_; }
  bool isVisible() const override { return loaded_ && shown_ && slot_->root && slot_->root->activeSelf(); }
  const BannerRequest& request() const override { return request_; }

 private:
  // The view exists once an advert has arrived and follows the shown flag from then on.
  void refresh() {
    if (!loaded_) return;
    // A scene unload empties the slot while loaded_ stays true, so the next show() builds the
    // strip again without a new load.
    if (!slot_->root && World::hasCurrent()) buildBannerView(World::current(), request_, slot_);
    if (slot_->root) slot_->root->setActive(shown_);
  }

  HouseAdService& service_;
  BannerRequest request_;
  bool loaded_ = false;
  // Starts true, so a banner appears as soon as it loads; a hide() before the answer keeps it off.
  bool shown_ = true;
  std::shared_ptr<ViewSlot> slot_ = std::make_shared<ViewSlot>();
  Alive alive_;
};

// What the interstitial and the rewarded video share: loading, and one view on screen at a time.
class HouseFullScreen : public HouseAdService::Showing {
 public:
  explicit HouseFullScreen(HouseAdService& service) : service_(service) {}
  ~HouseFullScreen() override {
    // The entry is cleared only by the advert it names, since another one may be on screen when
    // this one is destroyed.
    if (service_.showing() == this) service_.setShowing(nullptr);
    destroyView(slot_);
  }

  // `events` is the calling advert seen through its other base, so the one alive check covers it
  // as well as `this`.
  void startLoad(AdEvents& events) {
    const bool fill = service_.fill();
    later([this, &events, alive = alive_.token(), fill] {
      if (alive.expired()) return;
      if (!fill) {
        events.failedToLoad.raise(kNoFill);
        return;
      }
      loaded_ = true;
      events.loaded.raise();
    });
  }
  bool hasLoaded() const { return loaded_; }
  bool showingNow() const { return slot_->root != nullptr; }

 protected:
  // Takes the advert off the screen; the next show needs a new load, as with a real network.
  void takeDown() {
    loaded_ = false;
    if (service_.showing() == this) service_.setShowing(nullptr);
    destroyView(slot_);
  }
  // A null `root` means no view was built: nothing is registered and show() ends without raising
  // `opened`.
  bool putUp(GameObject* root) {
    if (!root) return false;
    // A full-screen advert is over the app, not over one scene: a scene change under it keeps it.
    root->world().dontDestroyOnLoad(root);
    service_.setShowing(this);
    return true;
  }

  HouseAdService& service_;
  std::shared_ptr<ViewSlot> slot_ = std::make_shared<ViewSlot>();
  Alive alive_;

 private:
  bool loaded_ = false;
};

class HouseInterstitial : public InterstitialAd, private HouseFullScreen {
 public:
  explicit HouseInterstitial(HouseAdService& service) : HouseFullScreen(service) {}

  void load() override { startLoad(*this); }
  bool isLoaded() const override { return hasLoaded(); }
  bool isShowing() const override { return showingNow(); }
  void show() override {
    if (!hasLoaded() || showingNow() || service_.fullScreenShowing() || !World::hasCurrent()) return;
    auto alive = alive_.token();
    if (!putUp(buildInterstitialView(World::current(), slot_, [this, alive] {
          if (!alive.expired()) finish(FinishHow::Close);
        })))
      return;
    opened.raise();
  }

  bool canReward() const override { return false; }
  void finish(FinishHow) override {
    if (!showingNow()) return;
    // Flag and registration are cleared before `closed` goes out, so a handler can load again or
    // show another advert at once.
    takeDown();
    closed.raise();
  }
};

// Counts the video down on the device's unscaled time and ends it.
class RewardedTimer : public Component {
 public:
  RewardedTimer(ui::Text* countdown, std::function<void()> done) : countdown_(countdown), done_(std::move(done)) {}
  void update() override {
    elapsed_ += Time::unscaledDeltaTime();
    const float left = kRewardedVideoSeconds - elapsed_;
    if (left <= 0) {
      // Moved to a local first because the callback takes down the view that owns this component,
      // so the running function must not live in a member. The emptied done_ also keeps a later
      // update from ending the video twice.
      auto done = std::move(done_);
      done_ = nullptr;
      if (done) done();
      return;
    }
    // Rounding up makes the text run from 5 to 1 without showing 0: after 0.3 s the 4.7 left reads
    // 5, after 4.2 s the 0.8 left reads 1.
    if (countdown_) countdown_->setText(std::to_string(static_cast<int>(std::ceil(left))));
  }

 private:
  ui::Text* countdown_;
  std::function<void()> done_;
  float elapsed_ = 0;
};

class HouseRewarded : public RewardedAd, private HouseFullScreen {
 public:
  explicit HouseRewarded(HouseAdService& service) : HouseFullScreen(service) {}

  void setUnit(std::string unitId) override { unit_ = std::move(unitId); }
  void load() override { startLoad(*this); }
  bool isLoaded() const override { return hasLoaded(); }
  bool isShowing() const override { return showingNow(); }
  void show() override {
    if (!hasLoaded() || showingNow() || service_.fullScreenShowing() || !World::hasCurrent()) return;
    ui::Text* countdown = nullptr;
    GameObject* root = buildRewardedView(World::current(), slot_, &countdown);
    if (!putUp(root)) return;
    // Added after putUp() has succeeded, so no countdown runs for an advert that is not
    // registered.
    root->addComponent<RewardedTimer>(countdown, [this, alive = alive_.token()] {
      if (!alive.expired()) finish(FinishHow::Reward);
    });
    opened.raise();
  }

  bool canReward() const override { return true; }
  void finish(FinishHow how) override {
    if (!showingNow()) return;
    takeDown();
    // Goes out before `closed`, so a close handler can already rely on the reward having been
    // raised.
    if (how == FinishHow::Reward) rewarded.raise(Reward{});
    closed.raise();
  }

 private:
  std::string unit_;
};

}  // namespace

// The advert's constructor just stores this reference. It must not call the service, whose later
// members are not initialised yet.
HouseAdService::HouseAdService() : rewarded_(std::make_unique<HouseRewarded>(*this)) {}
HouseAdService::~HouseAdService() = default;

void HouseAdService::initialize(std::function<void()> done) {
  if (done) later(std::move(done));
}

std::unique_ptr<BannerAd> HouseAdService::createBanner(const BannerRequest& request) {
  return std::make_unique<HouseBanner>(*this, request);
}

std::unique_ptr<InterstitialAd> HouseAdService::createInterstitial(std::string) {
  return std::make_unique<HouseInterstitial>(*this);
}

RewardedAd& HouseAdService::rewardedVideo() { return *rewarded_; }

bool HouseAdService::fullScreenShowing() const { return showing_ != nullptr; }

// Checks the request before touching the advert: on failure the advert stays up and `error` is
// set, on success `error` is left as it was.
bool HouseAdService::finishShowing(FinishHow how, std::string& error) {
  if (!showing_) {
    error = "no advert is on screen";
    return false;
  }
  if (how == FinishHow::Reward && !showing_->canReward()) {
    error = "the advert on screen is not a rewarded video";
    return false;
  }
  showing_->finish(how);
  return true;
}

AdService& service() {
  // An empty slot is filled on demand, so after installService(nullptr) the next call creates a
  // fresh house service.
  auto& s = installed();
  if (!s) s = std::make_unique<HouseAdService>();
  return *s;
}

// Destroys the previous service, so references obtained from it must no longer be in use.
void installService(std::unique_ptr<AdService> service) { installed() = std::move(service); }

// Goes through service(), so merely asking creates the house service when none is installed.
HouseAdService* houseService() { return dynamic_cast<HouseAdService*>(&service()); }

}  // namespace zv::ads
