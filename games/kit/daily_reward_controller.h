// The daily reward timer of the Dedeve Zariza scene set: when the next reward is due, a random
// reward size, and starting the next interval. No game code consults it; scene buttons do.
// A persistent singleton; a second instance removes its object at the end of the frame.
#pragma once

#include "games/kit/date_time.h"
#include "platform/engine/engine.h"

namespace zv::tovik {

class DailyRewardController final : public Component {
 public:
  static DailyRewardController* Instance() { return instance_; }

  bool disable = false;
  int rewardIntervalHours = 6;
  int rewardIntervalMinutes = 0;
  int rewardIntervalSeconds = 0;
  int minRewardValue = 20;
  int maxRewardValue = 50;

  // The stored next reward time, or now when none is stored.
  DateTime NextRewardTime() const { return GetNextRewardTime(); }
  DateTime GetNextRewardTime() const;
  // Seconds until the next reward (0 or less: due).
  double TimeUntilReward() const;
  bool CanRewardNow() const { return TimeUntilReward() <= 0; }
  // minRewardValue..maxRewardValue inclusive, uniformly.
  int GetRandomReward() const;
  // The next reward is due one interval from now.
  void ResetNextRewardTime();
  void StoreNextRewardTime(const DateTime& time);

  void awake() override;
  void onDestroy() override;

 private:
  inline static DailyRewardController* instance_ = nullptr;
};

}  // namespace zv::tovik
