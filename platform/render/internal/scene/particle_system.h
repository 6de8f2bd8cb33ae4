// Particles: bursts and streams of small circles or squares that fly, fall and fade — the
// explosion of a tapped piece, the sparkle of a merge, the confetti of a completed level.
//
// One system emits over `duration` seconds (again and again when looping): `rateOverTime`
// particles per second plus its bursts. Each particle starts at a point of the emission shape with
// the start speed along the shape's direction, lives `startLifetime` seconds, is pulled by the
// scene's gravity times gravityModifier, and fades and shrinks over its life when asked to.
// The cone emits along the object's forward axis (+z) like the usual engines; rotate the object
// (for example by -90 degrees about x) to emit upwards in a 2D scene.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/render/internal/scene/renderer.h"

namespace zv {

enum class ParticleShape : std::uint8_t { Point, Cone, Circle, Sphere };
enum class ParticleLook : std::uint8_t { Circle, Square };
enum class SimulationSpace : std::uint8_t { World, Local };

struct ParticleBurst {
  float time = 0;     // seconds into the cycle
  int count = 10;
  int cycles = 1;     // how often it fires (0: every interval for ever)
  float interval = 0.01f;
};

class ParticleSystem : public Renderer {
 public:
  ParticleSystem() = default;
  ParticleSystem(const ParticleSystem& other);

  // --- main ---
  float duration = 1;
  bool looping = false;
  bool playOnAwake = true;  // plays each time the object becomes active
  float startDelay = 0;
  float startLifetime = 1;
  float startSpeed = 5;
  float startSize = 0.2f;
  Color startColor = Color::white();
  // When set, each particle's colour is picked between startColor and this one.
  std::optional<Color> startColorMax;
  float startSpeedRandomness = 0;  // 0..1: speeds spread down to (1 - r) x startSpeed
  float gravityModifier = 0;
  SimulationSpace simulationSpace = SimulationSpace::World;
  int maxParticles = 1000;
  bool useUnscaledTime = false;

  // --- emission ---
  float rateOverTime = 10;
  std::vector<ParticleBurst> bursts;

  // --- shape ---
  ParticleShape shape = ParticleShape::Cone;
  float shapeAngle = 25;   // cone: half-angle in degrees
  float shapeRadius = 0.1f;

  // --- over the lifetime ---
  bool fadeOut = true;          // alpha goes to 0 at the end of life
  float endSizeMultiplier = 1;  // size at the end of life, as a share of the start size

  // --- look ---
  ParticleLook look = ParticleLook::Circle;
  render::BlendMode blend = render::BlendMode::Alpha;

  // --- control ---
  void play();                        // restarts the cycle (keeps live particles)
  void stop(bool clearParticles = false);  // stops emitting; live particles play out
  void clear();
  void emit(int count);               // now, at the emission shape
  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return playing_ && emitting_; }
  // Playing or with particles still alive.
  bool isAlive() const { return playing_ || !particles_.empty(); }
  int particleCount() const { return int(particles_.size()); }
  float time() const { return time_; }  // seconds into the current cycle

  // Advances the simulation by `seconds` (update() does it with the frame time).
  void simulate(float seconds);

  struct Particle {
    Vec3 position;  // world units (or local, in local simulation)
    Vec3 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 0.2f;
    Color color;
  };
  const std::vector<Particle>& particles() const { return particles_; }

  Bounds localBounds() const override { return {}; }
  Bounds worldBounds() const override;
  void draw(RenderPass& pass) override;
  void update() override;

 protected:
  void onRendererEnable() override;
  void onRendererDisable() override;

 private:
  void spawn(float age);
  void advanceEmission(float dt);
  Vec3 toWorld(Vec3 p) const;

  std::vector<Particle> particles_;
  bool playing_ = false;
  bool emitting_ = false;
  float time_ = 0;
  float delayLeft_ = 0;
  float rateCarry_ = 0;
  std::vector<int> burstFired_;
  std::vector<std::array<float, 2>> unitCircle_;  // cached cos / sin for the current segment count
  int circleSegments_ = 0;
};

}  // namespace zv
