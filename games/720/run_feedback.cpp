#include "games/720/run_feedback.h"

#include <algorithm>

#include "games/720/palette.h"
#include "platform/anim/anim.h"
#include "platform/engine/engine.h"
#include "platform/render/render.h"

namespace zv::games::run720 {
namespace {

constexpr int kFeedbackOrder = 20;  // over the obstacles and the ball
constexpr float kPopupHalfWidth = 1.7f;  // about half of "PERFECT +3" at its size, with a margin

}  // namespace

void RunFeedback::burst(Vec3 at, const Color& color, int count, float speed, float size) {
  GameObject* o = world().createObject("Burst");
  o->transform().setPosition({at.x, at.y, 0});
  auto* ps = o->addComponent<ParticleSystem>();
  ps->shape = ParticleShape::Circle;
  ps->shapeRadius = 0.15f;
  ps->duration = 0.5f;
  ps->looping = false;
  ps->rateOverTime = 0;
  ps->bursts = {ParticleBurst{0, count, 1, 0.01f}};
  ps->startLifetime = 0.45f;
  ps->startSpeed = speed;
  ps->startSpeedRandomness = 0.6f;
  ps->startSize = size;
  ps->endSizeMultiplier = 0.2f;
  ps->startColor = color;
  ps->startColorMax = Color::lerp(color, Color::white(), 0.5f);
  ps->setSortingOrder(kFeedbackOrder);
  world().destroy(o, 1.0f);
}

void RunFeedback::Landed(Vec3 at, const Color& color) { burst(at, color, 14, 2.6f, 0.13f); }

void RunFeedback::Coin(Vec3 at) { burst(at, palette::kCoin, 12, 2.0f, 0.11f); }

void RunFeedback::Perfect(Vec3 at) {
  // Over the launch, kept whole on screen (launches happen near the left edge too) and carried
  // with the view, so the camera following the ball does not scroll it away.
  const Camera* cam = Camera::main(world());
  float x = at.x;
  if (cam) {
    const float half = cam->orthographicSize * cam->aspect() - kPopupHalfWidth;
    const float cx = cam->transform().position().x;
    x = std::clamp(x, cx - half, cx + half);
  }
  GameObject* o = world().createObject("PerfectText");
  o->transform().setPosition({x, at.y + 0.7f, 0});
  if (cam) o->transform().setParent(&cam->transform());
  auto* label = o->addComponent<TextMesh>();
  label->setText(perfectText);
  label->setFontSize(0.5f);
  label->setBold(true);
  label->setColor(palette::kCoin);
  label->setSortingOrder(kFeedbackOrder);
  const Vec3 rise = o->transform().localPosition() + Vec3{0, 0.9f, 0};
  tween::moveLocalTo(o->transform(), rise, 0.7f).ease(Ease::OutCubic);
  tween::fadeTo(*label, 0, 0.7f).ease(Ease::InQuad);
  world().destroy(o, 0.75f);
}

}  // namespace zv::games::run720
