/*
 * Pays a small random coin prize for a finished rewarded video and then locks the button for a
 * while. A press marks the shared video as playing for the spin; the video's rewarded event pays,
 * stamps the time in the preferences and shows the result. The per-frame check derives lock and
 * label from that stamp alone, so the cooldown survives a restart. An empty stamp means the spin
 * is free.
 */
#include "app/rewards/spin.h"

#include <cmath>

#include "app/rewards/coin_wallet.h"
#include "app/settings/bilingual.h"
#include "app/settings/device_timestamp.h"
#include "app/settings/hub_settings.h"
#include "app/shell/panel_motion.h"
#include "platform/ads/ads.h"
#include "platform/engine/engine.h"
#include "platform/ui/ui.h"

namespace zv::app {

namespace {
constexpr double kCooldownSeconds = 61;
}

std::string spinCooldownLabel(double elapsed) {
  if (elapsed > kCooldownSeconds) return {};
  const double left = kCooldownSeconds - elapsed;
  const long long minutes = static_cast<long long>(std::floor(left / 60));
  // Neither part is padded: at 56 seconds elapsed, 5 are left and the label reads "0:5".
  const long long seconds = static_cast<long long>(std::floor(std::fmod(left, 60.0)));
  return std::to_string(minutes) + ":" + std::to_string(seconds);
}

void spin::registerOperations() {
  Operations::add("spin", "reklam_goster_odullu", &spin::reklam_goster_odullu);
  Operations::add("spin", "Rewarded_odullu_spin", &spin::Rewarded_odullu_spin);
  Operations::add("spin", "sayac_check", &spin::sayac_check);
}

void spin::start() {
  auto& service = ads::service();
  service.initialize();
  auto& video = service.rewardedVideo();
  video.setUnit(HubSettings::current().adUnitRewarded);
  // Loads the next video as soon as one closes, so that a later press has one to show.
  closed_ = video.closed.scoped([&video] { video.load(); });
  rewarded_ = video.rewarded.scoped([this](const ads::Reward&) { Rewarded_odullu_spin(); });
  if (!video.isLoaded()) video.load();
  sayac_check();
}

void spin::onDestroy() {
  // The rewarded handler captures this, so it must be gone before the component is.
  closed_.reset();
  rewarded_.reset();
}

void spin::reklam_goster_odullu() {
  hangi_odul = kRewardForSpin;
  // No ad-free check: the video is the price of the prize.
  ads::service().rewardedVideo().show();
}

void spin::Rewarded_odullu_spin() {
  // The video is shared, so its end pays here only when it was marked as playing for the spin.
  if (hangi_odul != kRewardForSpin) return;
  const int prize = Random::range(10, 150);
  if (wallet) wallet->change(prize);
  PrefsStore::instance().setString("spin", formatTimestamp(deviceTimestamp()));
  if (spin_body) {
    const std::string n = std::to_string(prize);
    spin_body->setText(say("<color=#C3C23C>" + n + "</color> Coin kazandın", "You won <color=#C3C23C>" + n + "</color> Coins"));
  }
  showPanel(spin_panel);
}

void spin::sayac_check() {
  auto& prefs = PrefsStore::instance();
  const std::string stamp = prefs.getString("spin");
  if (stamp.empty()) {
    gecici_sayac = 0;
    if (sayac) sayac->setText(say("Çevir", "Spin"));
    if (video_izle_coin_bt) video_izle_coin_bt->setInteractable(true);
    return;
  }
  // An unreadable stamp frees the spin rather than locking it for ever.
  const double elapsed = deviceTimestamp() - parseTimestamp(stamp).value_or(0);
  if (elapsed > kCooldownSeconds) {
    // Only clears the stamp; the next frame finds it empty and restores label and button.
    prefs.setString("spin", "");
    return;
  }
  gecici_sayac = static_cast<int>(kCooldownSeconds - elapsed);
  if (sayac) sayac->setText(spinCooldownLabel(elapsed));
  if (video_izle_coin_bt) video_izle_coin_bt->setInteractable(false);
}

}  // namespace zv::app
