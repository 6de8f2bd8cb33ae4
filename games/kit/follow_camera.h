// The camera that follows a game's object with critically damped smoothing and can shake: the
// shake jitters it inside a sphere of shakeAmount around where it stood, for shakeDuration /
// decreaseFactor seconds (about 0.33 s with the defaults), then puts it back.
#pragma once

#include <functional>

#include "platform/engine/engine.h"

namespace zv::tovik {

class FollowCamera : public Component {
 public:
  Transform* playerTransform = nullptr;  // the followed object
  float smoothTime = 0.1f;
  float shakeDuration = 0.1f;
  float shakeAmount = 0.2f;
  float decreaseFactor = 0.3f;
  // Whether the game is in play (the camera follows only then); unset: always.
  std::function<bool()> isGamePlaying;

  // --- run state ---
  Vec3 originalDistance{};  // camera minus followed object, taken at start
  Vec3 velocity{};
  Vec3 originalPos{};
  float currentShakeDuration = 0;
  bool isShaking() const { return shaking_; }

  // Jumps to where the follow is heading.
  void FixPosition();
  void ShakeCamera();

  void start() override;
  void update() override;
  void onDisable() override;
  void onCloned(const CloneMap& map) override;

 protected:
  FollowCamera() = default;
  FollowCamera(const FollowCamera& other);
  virtual bool followsNow() const { return !isGamePlaying || isGamePlaying(); }

 private:
  Sequence shake();
  bool shaking_ = false;
};

// A uniform point inside the unit sphere, from the app's random source.
Vec3 randomInsideUnitSphere();

// Dedu Rorizava's copy: also needs IsFollowPlayer.
class CameraControlle15 final : public FollowCamera {
 public:
  CameraControlle15() = default;
  CameraControlle15(const CameraControlle15&) = default;
  bool IsFollowPlayer = false;

 protected:
  bool followsNow() const override { return IsFollowPlayer && FollowCamera::followsNow(); }
};

// The block puzzle's copy: the camera's blur is switched off at start and on for its dialogs.
class CameraController5 final : public FollowCamera {
 public:
  CameraController5() = default;
  CameraController5(const CameraController5&) = default;
  void EnableBlur() { setBlur(true); }
  void DisableBlur() { setBlur(false); }
  void start() override;

 private:
  void setBlur(bool on);
};

// Devur Odode's copy.
class CameraController final : public FollowCamera {
 public:
  CameraController() = default;
  CameraController(const CameraController&) = default;
};

}  // namespace zv::tovik
