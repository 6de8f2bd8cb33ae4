// What the house adverts look like: scene objects built with the UI toolkit. Each view is a root
// object with its own canvas, so it draws above the scene's UI; the service keeps only a slot that
// the view empties when its object goes (a scene unload takes a banner with it).
#pragma once

#include <memory>
#include <string>

#include "platform/ads/internal/ad_service.h"
#include "platform/engine/internal/component.h"

namespace zv {
class GameObject;
class World;
namespace ui {
class Text;
}
}  // namespace zv

namespace zv::ads {

// Where a view's root object is while it exists.
struct ViewSlot {
  GameObject* root = nullptr;
};

// Empties the slot when the view's object is destroyed, whoever destroys it.
class ViewWatch : public Component {
 public:
  explicit ViewWatch(std::shared_ptr<ViewSlot> slot) : slot_(std::move(slot)) {}
  void onDestroy() override {
    if (slot_ && slot_->root == &gameObject()) slot_->root = nullptr;
  }

 private:
  std::shared_ptr<ViewSlot> slot_;
};

// A labelled advert strip (or the large centre card) at the request's size and place.
GameObject* buildBannerView(World& world, const BannerRequest& request, const std::shared_ptr<ViewSlot>& slot);
// The interstitial: covers the screen; the close control calls `onClose`.
GameObject* buildInterstitialView(World& world, const std::shared_ptr<ViewSlot>& slot, std::function<void()> onClose);
// The rewarded video: covers the screen with a countdown text (named kCountdownTextName) that the
// caller updates; returns that text through `countdown`.
GameObject* buildRewardedView(World& world, const std::shared_ptr<ViewSlot>& slot, ui::Text** countdown);

void destroyView(const std::shared_ptr<ViewSlot>& slot);

}  // namespace zv::ads
