// What the endless run and the levels share on the field: tapping pieces out (a ray from the
// camera through the finger against the piece layer), the bursts in the tapped piece's colour
// (a small set of particle systems used in turn), the camera that follows the falling hexagon,
// and the scene's sounds.
#pragma once

#include <functional>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/engine/engine.h"

namespace zv {
class Camera;
class ParticleSystem;
}  // namespace zv

namespace zv::games::hexa {

class PieceScript;

class BurstPool : public Component {
 public:
  std::vector<ParticleSystem*> effects;
  void Burst(Vec3 at, const Color& color);

 private:
  std::size_t next_ = 0;
};

class PieceTapper : public Component {
 public:
  Camera* camera = nullptr;
  BurstPool* bursts = nullptr;
  // True while a tap must do nothing (the game over, the pause panel up).
  std::function<bool()> blocked;
  Event<PieceScript&> tapped;

  // The piece under a viewport point, if any (what a tap there would take).
  PieceScript* PieceAt(Vec2 viewport) const;
  // Takes the piece under a viewport point out: sound, burst, gone. False when there is none.
  bool TapAt(Vec2 viewport);
  void update() override;
};

// Keeps the camera at the height it had over the hexagon at start, smoothed, in every physics
// step until the game is over.
class FallCamera : public Component {
 public:
  Transform* target = nullptr;
  float smoothTime = 0.05f;
  void start() override;
  void fixedUpdate() override;

 private:
  float distance_ = 0;
  float velocity_ = 0;
};

class HexaSounds : public Singleton<HexaSounds> {
 public:
  AudioSource* efx = nullptr;
  AudioSource* music = nullptr;
  audio::ClipPtr tap, click, star, lose, win, best;

  static void Play(audio::ClipPtr HexaSounds::*clip);
  // The global volume follows the saved switch while a Zuro scene is up.
  void ApplyMusicSwitch();
  void start() override;
  void onDestroy() override;

 private:
  float volumeBefore_ = 1;
  bool applied_ = false;
};

}  // namespace zv::games::hexa
