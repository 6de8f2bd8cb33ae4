/*
 * Builds the scene objects of the house adverts: banner, interstitial and rewarded video. Each
 * builder makes a canvas root, records it in the caller's shared ViewSlot, hangs the picture and
 * texts under it and returns it; destroyView later takes the root out of the slot and destroys it.
 * The builders only lay out: loading, counting down and what closing does are left to the caller.
 * Wording follows the language at the time of building, and nothing here retranslates an advert
 * already open.
 */
#include "platform/ads/internal/house_ad_views.h"

#include "platform/ads/internal/house_ads.h"
#include "platform/engine/internal/world.h"
#include "platform/system/internal/system_services.h"
#include "platform/ui/internal/builders.h"
#include "platform/ui/internal/button.h"
#include "platform/ui/internal/canvas.h"
#include "platform/ui/internal/text.h"

namespace zv::ads {

namespace {

bool turkish() { return sys::SystemServices::instance().language.isTurkish(); }

const char* adTag() { return turkish() ? "REKLAM" : "AD"; }

// Shared first step of the builders: a ViewWatch on the root is given the slot, and the slot is
// pointed at the root, so destroyView can find the view from the slot alone.
GameObject* rootWithCanvas(World& world, const std::string& name, int sortOrder, const std::shared_ptr<ViewSlot>& slot) {
  auto* canvas = ui::canvas(world, name, sortOrder);
  GameObject& root = canvas->gameObject();
  root.addComponent<ViewWatch>(slot);
  slot->root = &root;
  return &root;
}

// The small pill that says this is an advert.
void adTagPill(GameObject& parent, const ui::Place& place) {
  auto* pill = ui::image(parent, "ad_tag", place, ui::theme::kGold, ui::Image::Shape::Pill);
  ui::text(pill->gameObject(), "Text", adTag(), ui::TextStyle{ui::theme::kMinTextSize, true, ui::theme::kTextOnAccent},
           ui::Place::fill(8, 0, 8, 0));
}

}  // namespace

GameObject* buildBannerView(World& world, const BannerRequest& request, const std::shared_ptr<ViewSlot>& slot) {
  GameObject* root = rootWithCanvas(world, request.objectName, kBannerSortOrder, slot);
  // A negative width is taken like 0 and spans the screen.
  const float width = request.width <= 0 ? kScreenWidth : request.width;
  const float height = request.height;
  ui::Place place;
  switch (request.position) {
    case AdPosition::Top: place = ui::Place::at(ui::Align::Top, {width, height}); break;
    case AdPosition::Bottom: place = ui::Place::at(ui::Align::Bottom, {width, height}); break;
    case AdPosition::Center: place = ui::Place::center({width, height}); break;
  }
  auto* strip = ui::image(*root, "ad_strip", place, ui::theme::rgb(0x1B6F8C));
  strip->gradient = ui::Image::Gradient::Horizontal;
  strip->gradientEnd = ui::theme::rgb(0x3A2F8F);
  GameObject& s = strip->gameObject();
  const bool tr = turkish();
  // Height alone picks the layout: a request 650 high gets the card, the default 60 the one-line
  // strip. At 650 the card is 530 high after its insets of 60, and the ad_cta pill, reaching 182
  // below the centre, stays within the lower half of 265.
  if (height >= 300) {
    // The large centre card: a proper little poster.
    auto* card = ui::panel(s, "ad_card", ui::Place::fill(60, 60, 60, 60), ui::theme::kSurface);
    GameObject& c = card->gameObject();
    adTagPill(c, ui::Place::at(ui::Align::TopLeft, {tr ? 190.0f : 150.0f, 52}, {40, -40}));
    ui::text(c, "ad_title", "Zorvana Premium", ui::TextStyle{ui::theme::kTitleSize, true, ui::theme::kGold},
             ui::Place::center({860, 100}, {0, 60}));
    ui::TextStyle sub = ui::TextStyle::body();
    sub.color = ui::theme::kTextSecondary;
    ui::text(c, "ad_body", tr ? "Yarışmalarda 2 kat ödül, reklamsız oyun" : "Double prizes in every contest, no adverts",
             sub, ui::Place::center({860, 60}, {0, -40}));
    auto* cta = ui::image(c, "ad_cta", ui::Place::center({360, 84}, {0, -140}), ui::theme::kHighlight,
                          ui::Image::Shape::Pill);
    ui::text(cta->gameObject(), "Text", tr ? "Keşfet" : "Discover",
             ui::TextStyle{ui::theme::kCaptionSize, true, ui::theme::kTextOnAccent});
  } else {
    // The pill leaves 6 free above and below in a low strip and stops growing at 44. The default
    // height of 60 gives a pill 44 high and, in English, 44 * 2.6 = 114.4 wide.
    const float tagH = std::min(height - 12, 44.0f);
    const float tagW = tagH * (tr ? 3.6f : 2.6f);
    adTagPill(s, ui::Place::at(ui::Align::Left, {tagW, tagH}, {24, 0}));
    // The text size aims at the strip's height less 24, so 36 for a height of 60, and is then held
    // between the theme's minimum and caption sizes.
    ui::TextStyle line{std::min(ui::theme::kCaptionSize, std::max(ui::theme::kMinTextSize, height - 24)), true};
    line.align = ui::Align::Left;
    // The line starts after the pill's offset of 24, its width and a gap of 24: at 162.4 for a
    // height of 60 in English.
    ui::text(s, "ad_line", tr ? "Zorvana Premium · 2 kat ödül" : "Zorvana Premium · double prizes", line,
             ui::Place::fill(tagW + 48, 0, 24, 0));
  }
  return root;
}

GameObject* buildInterstitialView(World& world, const std::shared_ptr<ViewSlot>& slot, std::function<void()> onClose) {
  GameObject* root = rootWithCanvas(world, kInterstitialObjectName, kFullScreenSortOrder, slot);
  auto* bg = ui::image(*root, "ad_backdrop", ui::Place::fill(), ui::theme::rgb(0x0B0826));
  bg->gradient = ui::Image::Gradient::Vertical;
  bg->gradientEnd = ui::theme::rgb(0x1B6F8C);
  GameObject& b = bg->gameObject();
  const bool tr = turkish();
  adTagPill(b, ui::Place::at(ui::Align::TopLeft, {tr ? 190.0f : 150.0f, 52}, {ui::theme::kSafeMargin, -ui::theme::kSafeMargin - 30}));
  auto* card = ui::panel(b, "ad_card", ui::Place::center({900, 900}));
  GameObject& c = card->gameObject();
  auto* emblem = ui::image(c, "ad_emblem", ui::Place::center({260, 260}, {0, 220}), ui::theme::kGold,
                           ui::Image::Shape::Circle);
  ui::text(emblem->gameObject(), "Text", "2×", ui::TextStyle{96, true, ui::theme::kTextOnAccent});
  ui::text(c, "ad_title", "Zorvana Premium", ui::TextStyle{ui::theme::kTitleSize, true, ui::theme::kGold},
           ui::Place::center({820, 100}, {0, -10}));
  ui::TextStyle body = ui::TextStyle::body();
  // Lets the sentence break inside its 780 wide box, which leaves 60 on either side of the 900
  // wide card.
  body.wrap = true;
  body.color = ui::theme::kTextSecondary;
  ui::text(c, "ad_body",
           tr ? "Premium oyuncular her yarışmada iki kat ödül kazanır ve reklam görmez."
              : "Premium players win double prizes in every contest and never see an advert.",
           body, ui::Place::center({780, 160}, {0, -150}));
  // The view does not remove itself: the button only runs onClose, which has to see to that.
  ui::button(b, kCloseControlName, "×", std::move(onClose),
             ui::Place::at(ui::Align::TopRight, {ui::theme::kHomeButtonSize, ui::theme::kHomeButtonSize},
                           {-ui::theme::kSafeMargin, -ui::theme::kSafeMargin - 30}),
             ui::ButtonStyle::Round);
  return root;
}

// countdown must point to a variable of the caller. It receives the text in the ring, which starts
// at 5 and belongs to the view, so the pointer must not be used once the view is destroyed. Unlike
// the interstitial, this view gets no close button.
GameObject* buildRewardedView(World& world, const std::shared_ptr<ViewSlot>& slot, ui::Text** countdown) {
  GameObject* root = rootWithCanvas(world, kRewardedObjectName, kFullScreenSortOrder, slot);
  auto* bg = ui::image(*root, "ad_backdrop", ui::Place::fill(), ui::theme::rgb(0x120E33));
  bg->gradient = ui::Image::Gradient::Vertical;
  bg->gradientEnd = ui::theme::rgb(0x3A2F8F);
  GameObject& b = bg->gameObject();
  const bool tr = turkish();
  adTagPill(b, ui::Place::at(ui::Align::TopLeft, {tr ? 190.0f : 150.0f, 52}, {ui::theme::kSafeMargin, -ui::theme::kSafeMargin - 30}));
  ui::text(b, "ad_title", "Zorvana Premium", ui::TextStyle{ui::theme::kTitleSize, true, ui::theme::kGold},
           ui::Place::center({900, 100}, {0, 420}));
  ui::TextStyle body = ui::TextStyle::body();
  body.color = ui::theme::kTextSecondary;
  ui::text(b, "ad_body", tr ? "Ödülün birazdan geliyor" : "Your reward is on its way", body,
           ui::Place::center({900, 60}, {0, 320}));
  auto* ring = ui::image(b, "ad_ring", ui::Place::center({360, 360}), ui::theme::kSurface, ui::Image::Shape::Circle);
  ring->outlineColor = ui::theme::kGold;
  ring->outlineWidth = 14;
  *countdown = ui::text(ring->gameObject(), kCountdownTextName, "5", ui::TextStyle{160, true, ui::theme::kTextPrimary});
  ui::TextStyle cap = ui::TextStyle::caption();
  ui::text(b, "ad_hint", tr ? "Video bitince ödül hesabına eklenir" : "The reward is paid when the video ends", cap,
           ui::Place::center({900, 50}, {0, -300}));
  return root;
}

void destroyView(const std::shared_ptr<ViewSlot>& slot) {
  if (!slot || !slot->root) return;
  GameObject* root = slot->root;
  // Cleared before the destroy call, so code running during the destruction finds the slot empty
  // and a second call returns at the check above.
  slot->root = nullptr;
  root->world().destroy(root);
}

}  // namespace zv::ads
