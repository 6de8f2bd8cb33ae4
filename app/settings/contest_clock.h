// The contest day ends every day at 18:00 UTC. The countdown to that moment, as the hub shows it,
// and the index of the contest day a moment belongs to.
#pragma once

#include <cstdint>
#include <string>

#include "platform/system/system.h"

namespace zv::app {

struct ContestCountdown {
  int hour = 0;    // 41 - h from 18:00 UTC on, else 17 - h
  int minute = 0;  // 59 - m
  int second = 0;  // 59 - s
  int secondsLeft() const { return second + hour * 3600 + minute * 60; }
};

ContestCountdown countdownAt(sys::UtcMillis utc);

// Two digits below 10 ("00", "07"), the number itself from 10 on.
std::string kisaltma(int number);

// The words before the numbers, chosen by the hours left.
std::string countdownPrefix(int hoursLeft, bool turkish);
// The prefix, then H:M:S through kisaltma.
std::string countdownText(const ContestCountdown& c, bool turkish);

// Which contest day `utc` falls in: the count of 18:00 UTC moments since the epoch, so it changes
// exactly when a contest closes.
std::int64_t contestDayOf(sys::UtcMillis utc);

}  // namespace zv::app
