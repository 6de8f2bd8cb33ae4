/*
 * The stored next reward time is the timer's whole state: due checks subtract the clock from it,
 * and starting an interval overwrites it. The object itself holds only the settings and the shared
 * instance pointer.
 */
#include "games/kit/daily_reward_controller.h"

#include <cstdint>

#include "games/kit/kit_copy.h"
#include "games/kit/kit_operations.h"
#include "games/kit/utilities.h"
#include "platform/engine/engine.h"

namespace zv::tovik {

void DailyRewardController::awake() {
  if (instance_ && instance_ != this) {
    world().destroy(&gameObject());
    return;
  }
  instance_ = this;
  world().dontDestroyOnLoad(&gameObject());
  registerKitOperations();
}

void DailyRewardController::onDestroy() {
  // A duplicate rejected in awake passes through here too, and must not clear the pointer to the
  // instance that stays.
  if (instance_ == this) instance_ = nullptr;
}

DateTime DailyRewardController::GetNextRewardTime() const {
  return UtilitiesCommon::GetTime(kNextDailyRewardKey, DateTime::now());
}

double DailyRewardController::TimeUntilReward() const {
  // One reading of the clock: with nothing stored the next time is this very moment.
  const DateTime now = DateTime::now();
  return UtilitiesCommon::GetTime(kNextDailyRewardKey, now).secondsSince(now);
}

int DailyRewardController::GetRandomReward() const {
  if (maxRewardValue <= minRewardValue) return minRewardValue;
  // Counted in 64 bits, since the distance between two ints can exceed an int. For 20 and 50 the
  // span is 31, so the draw adds 0 to 30 to the minimum.
  const std::int64_t span = std::int64_t(maxRewardValue) - minRewardValue + 1;
  if (span > std::int64_t(INT32_MAX)) return Random::range(minRewardValue, maxRewardValue);
  return minRewardValue + Random::range(0, static_cast<int>(span));
}

void DailyRewardController::ResetNextRewardTime() {
  // Worked out in double, so large hour settings cannot overflow an int; 6 hours give 21600
  // seconds.
  const double interval = double(rewardIntervalHours) * 3600 + double(rewardIntervalMinutes) * 60 + rewardIntervalSeconds;
  StoreNextRewardTime(DateTime::now().plusSeconds(interval));
}

void DailyRewardController::StoreNextRewardTime(const DateTime& time) {
  UtilitiesCommon::StoreTime(kNextDailyRewardKey, time);
}

}  // namespace zv::tovik
