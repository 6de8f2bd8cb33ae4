// The device clock. In a player's session it is the computer's clock; in automation it is virtual:
// it starts at a chosen UTC moment and moves only when the frame loop advances it by each frame's
// unscaled time, so a scripted run sees the same dates every time.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zv::sys {

// Milliseconds since 1970-01-01 00:00 UTC.
using UtcMillis = std::int64_t;

// "2026-12-23T17:30:00Z", with optional fraction ("…:00.250Z") and optional offset ("+03:00");
// without a zone the time is taken as UTC. Digits past milliseconds are dropped.
std::optional<UtcMillis> parseUtc(std::string_view iso);
// "2026-12-23T17:30:00Z"; with `withMillis`, "2026-12-23T17:30:00.250Z".
std::string formatUtc(UtcMillis utc, bool withMillis = false);

struct LocalDateTime {
  int year = 1970, month = 1, day = 1;  // month 1..12
  int hour = 0, minute = 0, second = 0, millisecond = 0;
  int weekday = 4;                    // 0 = Sunday
  long utcOffsetSeconds = 0;          // local minus UTC, daylight saving included
};
// In the time zone of this process (TZ, else the system's).
LocalDateTime toLocal(UtcMillis utc);

class DeviceClock {
 public:
  enum class Mode { Real, Virtual };

  DeviceClock() = default;  // real
  static DeviceClock real() { return DeviceClock(); }
  static DeviceClock virtualAt(UtcMillis start);

  Mode mode() const { return mode_; }
  bool isVirtual() const { return mode_ == Mode::Virtual; }

  UtcMillis nowMillis() const;
  std::string nowIso(bool withMillis = false) const { return formatUtc(nowMillis(), withMillis); }
  // The device timestamp: seconds since 1970-01-01 00:00 UTC, with fraction.
  double timestamp() const;
  LocalDateTime localNow() const { return toLocal(nowMillis()); }

  // Called by the frame loop with the frame's unscaled time. Only a virtual clock moves; a real one
  // keeps its own pace. Negative, non-finite or absurd (over a year) steps are ignored.
  void advance(double unscaledSeconds);
  // Jumps to `utc`. A real clock keeps running from there at real pace.
  void set(UtcMillis utc);

 private:
  Mode mode_ = Mode::Real;
  // Virtual mode: the moment of the last set() plus the seconds advanced since. Frame steps such as
  // 1/60 s are not whole milliseconds; a compensated double sum keeps a long run from drifting.
  UtcMillis virtualBase_ = 0;
  double virtualElapsed_ = 0;
  double virtualCarry_ = 0;  // the low-order part the sum could not hold
  UtcMillis realOffset_ = 0;  // real mode: added to the computer's clock after set()
};

}  // namespace zv::sys
