/*
 * Simulates particles on the CPU and draws them as flat shapes. Each frame update() hands the
 * scaled or unscaled delta to simulate(), which ages, drops and moves the living particles first
 * and only then lets advanceEmission() add new ones through spawn(). Because of that order a
 * newborn gets its share of the step just once, as the age passed to spawn(). Timed emission needs
 * a play() first; emit() and the ageing work without one.
 */
#include "platform/render/internal/scene/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/internal/random.h"
#include "platform/engine/internal/transform.h"
#include "platform/engine/internal/world.h"
#include "platform/render/internal/draw/shapes.h"

namespace zv {

namespace {
constexpr float kMinDuration = 0.01f;  // a looping system of no length would never leave its loop
}

// Copies the settings only, so a copy of a playing system starts idle and empty. A new setting has
// to be added to this list by hand, or copies silently get its default.
ParticleSystem::ParticleSystem(const ParticleSystem& o)
    : Renderer(o),
      duration(o.duration),
      looping(o.looping),
      playOnAwake(o.playOnAwake),
      startDelay(o.startDelay),
      startLifetime(o.startLifetime),
      startSpeed(o.startSpeed),
      startSize(o.startSize),
      startColor(o.startColor),
      startColorMax(o.startColorMax),
      startSpeedRandomness(o.startSpeedRandomness),
      gravityModifier(o.gravityModifier),
      simulationSpace(o.simulationSpace),
      maxParticles(o.maxParticles),
      useUnscaledTime(o.useUnscaledTime),
      rateOverTime(o.rateOverTime),
      bursts(o.bursts),
      shape(o.shape),
      shapeAngle(o.shapeAngle),
      shapeRadius(o.shapeRadius),
      fadeOut(o.fadeOut),
      endSizeMultiplier(o.endSizeMultiplier),
      look(o.look),
      blend(o.blend) {}

void ParticleSystem::play() {
  playing_ = true;
  emitting_ = true;
  time_ = 0;
  rateCarry_ = 0;
  delayLeft_ = std::max(0.0f, startDelay);
  burstFired_.assign(bursts.size(), 0);
}

void ParticleSystem::stop(bool clearParticles) {
  emitting_ = false;
  playing_ = false;
  if (clearParticles) clear();
}

void ParticleSystem::clear() { particles_.clear(); }

void ParticleSystem::emit(int count) {
  for (int i = 0; i < count; ++i) spawn(0);
}

void ParticleSystem::onRendererEnable() {
  if (!playOnAwake) return;
  clear();
  play();
}

void ParticleSystem::onRendererDisable() { stop(true); }

void ParticleSystem::update() {
  const TimeState& t = world().time();
  simulate(useUnscaledTime ? t.unscaledDeltaTime : t.deltaTime);
}

// `age` is how long before the end of the step the particle was born. At maxParticles the newcomer
// is dropped; no living one makes room.
void ParticleSystem::spawn(float age) {
  if (int(particles_.size()) >= maxParticles) return;
  Vec3 pos, dir;
  const float azimuth = Random::value() * 2 * kPi;
  switch (shape) {
    case ParticleShape::Cone: {
      const float polar = Random::value() * shapeAngle * kDegToRad;
      // The square root spreads points evenly over the disc: a draw of 0.25 gives half the radius,
      // and the inner half-radius disc holds a quarter of the area.
      const float r = shapeRadius * std::sqrt(Random::value());
      pos = {std::cos(azimuth) * r, std::sin(azimuth) * r, 0};
      dir = {std::sin(polar) * std::cos(azimuth), std::sin(polar) * std::sin(azimuth), std::cos(polar)};
      break;
    }
    case ParticleShape::Circle: {
      const float r = shapeRadius * std::sqrt(Random::value());
      dir = {std::cos(azimuth), std::sin(azimuth), 0};
      pos = dir * r;
      break;
    }
    case ParticleShape::Point:
    case ParticleShape::Sphere: {
      // An even spread of z over -1..1 covers the sphere without crowding at the poles. The cube
      // root below does the same for the volume: a draw of 0.125 gives half the radius.
      const float z = Random::value() * 2 - 1;
      const float s = std::sqrt(std::max(0.0f, 1 - z * z));
      dir = {s * std::cos(azimuth), s * std::sin(azimuth), z};
      pos = shape == ParticleShape::Sphere ? dir * (shapeRadius * std::cbrt(Random::value())) : Vec3{};
      break;
    }
  }
  Particle p;
  const float speed = startSpeed * (1 - std::clamp(startSpeedRandomness, 0.0f, 1.0f) * Random::value());
  // World particles are placed once, at birth, and stay behind when the object moves; local ones
  // go through toWorld() at each draw and follow it.
  if (simulationSpace == SimulationSpace::World) {
    p.position = transform().transformPoint(pos);
    p.velocity = transform().localToWorld().transformDirection(dir).normalized() * speed;
  } else {
    p.position = pos;
    p.velocity = dir * speed;
  }
  p.lifetime = std::max(startLifetime, 1e-3f);
  p.size = startSize;
  p.color = startColorMax ? Color::lerp(startColor, *startColorMax, Random::value()) : startColor;
  // Born part-way through a step: it has already lived (and moved) for the rest of it.
  p.age = std::max(0.0f, age);
  p.position += p.velocity * p.age;
  if (p.age < p.lifetime) particles_.push_back(p);
}

void ParticleSystem::advanceEmission(float dt) {
  // The step in which the delay runs out still emits for the rest of it: 0.25 s of delay and a
  // step of 0.5 s leave 0.25 s.
  if (delayLeft_ > 0) {
    delayLeft_ -= dt;
    if (delayLeft_ > 0) return;
    dt = -delayLeft_;
    delayLeft_ = 0;
  }
  const float length = std::max(duration, kMinDuration);
  if (burstFired_.size() != bursts.size()) burstFired_.assign(bursts.size(), 0);
  float remaining = dt;
  // Each pass runs to the end of the cycle at most, so one long step can cover several loops. Time
  // left after 1000 passes is dropped.
  for (int guard = 0; guard < 1000; ++guard) {
    const float step = std::min(remaining, length - time_);
    const float end = time_ + step;
    const float after = remaining - step;  // time of this frame still to come after `end`
    // The fraction is carried on so that low rates work: 10 per second with steps of 0.0625 s adds
    // 0.625, which gives no particle, then one with 0.25 left.
    rateCarry_ += std::max(0.0f, rateOverTime) * step;
    const int n = int(rateCarry_);
    rateCarry_ -= float(n);
    // Births are spread over the step, each at the middle of its slot: 2 particles in 0.125 s get
    // ages 0.09375 and 0.03125 s, plus `after`.
    for (int i = 0; i < n; ++i) spawn(step * (1 - (float(i) + 0.5f) / float(n)) + after);
    for (std::size_t i = 0; i < bursts.size(); ++i) {
      const ParticleBurst& b = bursts[i];
      int& fired = burstFired_[i];
      for (;;) {
        // Several firings can fall due in one step, hence the loop; the least interval and the cap
        // on endless bursts keep it finite. A burst at 0.25 s in a step from 0.125 to 0.375 s
        // spawns with age 0.125.
        const float at = b.time + float(fired) * std::max(b.interval, 1e-3f);
        if ((b.cycles > 0 && fired >= b.cycles) || at > end || (b.cycles <= 0 && fired > 10000)) break;
        for (int k = 0; k < b.count; ++k) spawn(end - std::max(at, time_) + after);
        ++fired;
      }
    }
    time_ = end;
    remaining = after;
    if (time_ < length) break;
    if (!looping) {
      emitting_ = false;
      break;
    }
    time_ = 0;
    std::fill(burstFired_.begin(), burstFired_.end(), 0);
    if (remaining <= 0) break;
  }
}

void ParticleSystem::simulate(float dt) {
  if (dt < 0) dt = 0;
  const Vec2 g2 = world().sceneGravity2D();
  const Vec3 gravity = Vec3{g2.x, g2.y, 0} * gravityModifier;
  // The living age first; particles born during the step get the part of it they lived in spawn().
  for (std::size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      // The last particle fills the gap and `i` stays put so that it gets its turn too. The list
      // doesn't keep its order.
      p = particles_.back();
      particles_.pop_back();
      continue;
    }
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
    ++i;
  }
  if (playing_ && emitting_) advanceEmission(dt);
  if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

Vec3 ParticleSystem::toWorld(Vec3 p) const {
  return simulationSpace == SimulationSpace::World ? p : transform().transformPoint(p);
}

Bounds ParticleSystem::worldBounds() const {
  const Vec3 origin = transform().position();
  Bounds b{origin, origin};
  float pad = 0;
  for (const Particle& p : particles_) {
    b.encapsulate(toWorld(p.position));
    // Half of this is drawn to each side, so even a square's corner, about 0.71 sizes from its
    // centre, stays inside the bounds.
    pad = std::max(pad, p.size * std::max(1.0f, endSizeMultiplier));
  }
  return {b.min - Vec3{pad, pad, pad}, b.max + Vec3{pad, pad, pad}};
}

void ParticleSystem::draw(RenderPass& pass) {
  if (particles_.empty()) return;
  // One circle detail for the whole system, from its largest particle on screen.
  float largest = 0;
  for (const Particle& p : particles_) largest = std::max(largest, p.size * std::max(1.0f, endSizeMultiplier));
  const float pixelRadius = 0.5f * largest * pass.screenScaleAt(transform().position()) * pass.dc.pixelsPerUnit();
  const int segments = std::clamp(render::arcSegments(std::max(pixelRadius, 0.5f), 360), 6, 48);
  if (look == ParticleLook::Circle && segments != circleSegments_) {
    unitCircle_.resize(std::size_t(segments));
    for (int k = 0; k < segments; ++k) {
      const float a = 2 * kPi * float(k) / float(segments);
      unitCircle_[std::size_t(k)] = {std::cos(a), std::sin(a)};
    }
    circleSegments_ = segments;
  }
  render::TriangleBatch& out = pass.dc.beginGeometry({}, blend);
  for (const Particle& p : particles_) {
    const Vec3 w = toWorld(p.position);
    Vec2 c;
    if (!pass.project(w, c)) continue;
    const float life = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    const float r = 0.5f * p.size * lerp(1.0f, endSizeMultiplier, life) * pass.screenScaleAt(w);
    Color color = p.color;
    if (fadeOut) color.a *= 1 - life;
    if (r <= 0 || color.a <= 0) continue;
    const render::Rgba8 rgba = render::Rgba8::from(color);
    if (look == ParticleLook::Square) {
      render::addRect(out, {c.x - r, c.y - r, 2 * r, 2 * r}, color);
      continue;
    }
    const auto hub = out.addVertex(c, rgba);
    for (const auto& cs : unitCircle_) out.addVertex({c.x + cs[0] * r, c.y + cs[1] * r}, rgba);
    // A fan around the hub; the modulo closes the ring: with 6 segments the last triangle joins
    // rim vertices 6 and 1.
    for (std::uint32_t k = 0; k < std::uint32_t(circleSegments_); ++k)
      out.addTriangle(hub, hub + 1 + k, hub + 1 + (k + 1) % std::uint32_t(circleSegments_));
  }
  pass.dc.endGeometry();
}

}  // namespace zv
