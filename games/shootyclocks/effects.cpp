/*
 * Builds the board's particle bursts as templates and plays copies of them. Each template comes
 * from the same burst function, fed with a row of values, and throws out all its particles at once
 * without looping. playEffect clones a template, places it and schedules its removal after the
 * time worked out from the template's own particle systems.
 */
#include "games/shootyclocks/effects.h"

#include <algorithm>

#include "platform/render/render.h"
#include "platform/ui/ui.h"

namespace zv::games::shootyclocks {
namespace {

using ui::theme::rgb;

// Over the clocks, under the bullet (the bullet flies on through a hit's flakes).
constexpr int kEffectOrder = 25;

// The rows in buildBoardEffects fill these fields by position, so a field moved or inserted here
// shifts their values.
struct Look {
  ParticleShape shape = ParticleShape::Circle;
  ParticleLook flake = ParticleLook::Circle;
  int count = 20;
  float radius = 0.1f;
  float speed = 4;
  float lifetime = 0.5f;
  float size = 0.2f;
  float gravity = 0;
  Color from = Color::white();
  Color to = Color::white();
};

GameObject* burst(World& world, const char* name, const Look& look, Vec3 eulerDegrees = {}) {
  GameObject* o = world.createTemplate(name);
  o->transform().setLocalEulerAngles(eulerDegrees);
  auto* p = o->addComponent<ParticleSystem>();
  p->playOnAwake = true;
  p->looping = false;
  p->duration = 0.05f;
  p->rateOverTime = 0;
  // The single burst at time 0 is the only emission, as the rate over time is zero. The particle
  // limit below equals the same count, so the burst fits exactly.
  p->bursts = {ParticleBurst{0, look.count, 1, 0.01f}};
  p->shape = look.shape;
  p->shapeAngle = 70;
  p->shapeRadius = look.radius;
  p->startSpeed = look.speed;
  p->startSpeedRandomness = 0.65f;
  p->startLifetime = look.lifetime;
  p->startSize = look.size;
  p->endSizeMultiplier = 0.25f;
  p->gravityModifier = look.gravity;
  p->look = look.flake;
  p->startColor = look.from;
  p->startColorMax = look.to;
  p->maxParticles = look.count;
  p->setSortingOrder(kEffectOrder);
  return o;
}

}  // namespace

BoardEffects buildBoardEffects(World& world) {
  const Color white = Color::white(), gold = ui::theme::kGold, ink = rgb(0x15112E);
  BoardEffects e;
  // White like the faces, so a hit reads on every board colour.
  e.hit = burst(world, "HitEffect",
                {ParticleShape::Circle, ParticleLook::Square, 16, 0.45f, 3.4f, 0.4f, 0.16f, 0, white, white.withAlpha(0.75f)});
  e.hitSpecial =
      burst(world, "HitSpecialEffect", {ParticleShape::Circle, ParticleLook::Square, 26, 0.45f, 4.4f, 0.5f, 0.2f, 0, gold, white});
  e.passLevel = burst(world, "PassLevelEffect",
                      {ParticleShape::Circle, ParticleLook::Square, 50, 0.3f, 7, 1.3f, 0.22f, 0.5f, white, white.withAlpha(0.7f)});
  e.passLevelWithStar = burst(world, "PassLevelWithStarEffect",
                              {ParticleShape::Circle, ParticleLook::Square, 80, 0.3f, 8, 1.5f, 0.26f, 0.5f, gold, white});
  // Rotated so that its cone opens downwards from the top edge of the view.
  e.gameOver = burst(world, "GameOverEffect",
                     {ParticleShape::Cone, ParticleLook::Circle, 50, 0.8f, 6, 1.4f, 0.26f, 0.8f, ink, ink.withAlpha(0.55f)},
                     {90, 0, 0});
  return e;
}

float effectLifetime(const GameObject& effect) {
  float longest = 0;
  // The slowest system decides. With no start delay the hit burst gives 0.05 + 0.4 = 0.45 s; an
  // effect without particle systems gives 0.
  for (const auto* p : effect.getComponentsInChildren<ParticleSystem>(true))
    longest = std::max(longest, p->startDelay + p->duration + p->startLifetime);
  return longest;
}

GameObject* playEffect(World& world, const GameObject* effect, Vec2 at) {
  if (!effect) return nullptr;
  GameObject* copy = world.instantiate(*effect);
  if (!copy) return nullptr;
  // The copy is placed before it is switched on, because its particles play on awake and should
  // start at `at`.
  copy->transform().setPosition({at.x, at.y, 0});
  copy->setActive(true);
  world.destroy(copy, effectLifetime(*effect));
  return copy;
}

}  // namespace zv::games::shootyclocks
