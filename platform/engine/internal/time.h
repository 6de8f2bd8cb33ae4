// Frame time as game code reads it. One TimeState belongs to the running World; the static
// accessors of Time read the current world's, so game code can write Time::deltaTime().
#pragma once

#include <cstdint>

namespace zv {

struct TimeState {
  double time = 0;              // scaled seconds since start
  double unscaledTime = 0;      // real (or virtual) seconds since start, ignoring the time scale
  double fixedTime = 0;         // scaled time of the last fixed step
  float deltaTime = 0;          // scaled duration of this frame (the fixed step inside FixedUpdate)
  float unscaledDeltaTime = 0;  // unscaled duration of this frame
  float timeScale = 1;
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 1.0f / 3.0f;  // a stalled frame never advances the game by more than this
  std::int64_t frameCount = 0;
  int targetFrameRate = -1;  // -1: the driver's default (60 in the window)
  bool inFixedStep = false;
};

class Time {
 public:
  static float deltaTime();
  static float unscaledDeltaTime();
  static float fixedDeltaTime();
  static double time();
  static double unscaledTime();
  static float timeScale();
  static void setTimeScale(float scale);
  static std::int64_t frameCount();
  static int targetFrameRate();
  static void setTargetFrameRate(int fps);
  static TimeState& state();
};

}  // namespace zv
