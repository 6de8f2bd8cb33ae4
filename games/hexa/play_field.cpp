/*
 * Turns a press on the field into a removed piece, and keeps the camera and sound in step with the
 * game. PieceTapper finds the piece by a ray, plays its effects, deactivates it and then raises
 * `tapped` for the game's rules. FallCamera and HexaSounds read the shared GameManager but also
 * work when there is none.
 */
#include "games/hexa/play_field.h"

#include "games/hexa/game_manager.h"
#include "games/hexa/pieces.h"
#include "platform/physics/physics.h"
#include "platform/render/render.h"

namespace zv::games::hexa {

void BurstPool::Burst(Vec3 at, const Color& color) {
  if (effects.empty()) return;
  // Takes the effects in turn: with six of them, the seventh burst reuses the first.
  ParticleSystem* p = effects[next_++ % effects.size()];
  p->transform().setPosition({at.x, at.y, 0});
  p->startColor = color;
  p->gameObject().setActive(true);
  p->play();
  p->emit(22);
}

PieceScript* PieceTapper::PieceAt(Vec2 viewport) const {
  if (!camera) return nullptr;
  const CameraRay ray = camera->viewportPointToRay(viewport);
  const RaycastHit2D hit =
      Physics2D::getRayIntersection(Ray{ray.origin, ray.direction}, kInfiniteDistance, layerBit(kPieceLayer));
  if (!hit) return nullptr;
  auto* piece = hit.gameObject()->getComponent<PieceScript>();
  // A piece that is already falling cannot be tapped, nor one with `isRayOn` off.
  return piece && piece->isRayOn && piece->isKinematic ? piece : nullptr;
}

bool PieceTapper::TapAt(Vec2 viewport) {
  PieceScript* piece = PieceAt(viewport);
  if (!piece) return false;
  HexaSounds::Play(&HexaSounds::tap);
  const CameraRay ray = camera->viewportPointToRay(viewport);
  if (bursts) bursts->Burst(ray.origin, piece->color());
  piece->gameObject().setActive(false);
  // Raised after the piece is deactivated, so listeners that count active pieces find it gone.
  tapped.raise(*piece);
  return true;
}

void PieceTapper::update() {
  const Input& input = world().input();
  if (!input.pointerDown() || input.isPointerOverUI() || !camera) return;
  if (blocked && blocked()) return;
  TapAt(camera->screenToViewportPoint(input.pointerPosition()));
}

void FallCamera::start() {
  // Target height minus camera height: a target at 2 and a camera at 0 give 2, so when the target
  // falls to -3 the camera heads for -5.
  if (target) distance_ = target->position().y - transform().position().y;
}

void FallCamera::fixedUpdate() {
  auto* gm = GameManager::Instance();
  if (!target || (gm && gm->gameOver)) return;
  Vec3 at = transform().position();
  at.y = smoothDamp(at.y, target->position().y - distance_, velocity_, smoothTime, Time::fixedDeltaTime());
  transform().setPosition(at);
}

// Takes a pointer to the member, so callers need no instance; a missing instance, source or clip
// means silence.
void HexaSounds::Play(audio::ClipPtr HexaSounds::*clip) {
  HexaSounds* s = instance();
  if (s && s->efx && s->*clip) s->efx->playOneShot(s->*clip);
}

void HexaSounds::ApplyMusicSwitch() {
  auto* gm = GameManager::Instance();
  const bool on = !gm || gm->data.isMusicOn;
  // Saved on the first call only, since later calls would record the 0 or 1 set here.
  if (!applied_) volumeBefore_ = audio::appMixer()->volume();
  applied_ = true;
  audio::appMixer()->setVolume(on ? 1.0f : 0.0f);
}

void HexaSounds::start() {
  ApplyMusicSwitch();
  if (music && music->clip()) music->play();
}

void HexaSounds::onDestroy() {
  // The hub and the other games keep the volume they had.
  if (applied_) audio::appMixer()->setVolume(volumeBefore_);
  Singleton::onDestroy();
}

}  // namespace zv::games::hexa
