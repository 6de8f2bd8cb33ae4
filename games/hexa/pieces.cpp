/*
 * Moves pieces between two states, held in the tower and falling, and retires a block once its
 * pieces are gone. `isKinematic` is the state that decides, and the physics body is brought in
 * line with it. Pieces and blocks are deactivated rather than destroyed, so Respawn can put the
 * same objects back into the tower.
 */
#include "games/hexa/pieces.h"

#include <cmath>

#include "games/hexa/game_manager.h"
#include "platform/render/render.h"

namespace zv::games::hexa {

// The copied pointers still refer to the source's components until onCloned remaps them to the
// clone's own.
PieceScript::PieceScript(const PieceScript& other)
    : Component(other),
      ContactListener2D(other),
      body(other.body),
      box(other.box),
      pieceSprite(other.pieceSprite),
      isKinematic(other.isKinematic),
      isRayOn(other.isRayOn),
      startLocalPosition(other.startLocalPosition),
      startLocalEuler(other.startLocalEuler),
      maxFallSpeed(other.maxFallSpeed) {}

void PieceScript::onCloned(const CloneMap& map) {
  body = map.remap(body);
  box = map.remap(box);
  pieceSprite = map.remap(pieceSprite);
}

void PieceScript::awake() { applyBodyType(); }

// Sets the type only when it differs, which matters because update calls this every frame.
void PieceScript::applyBodyType() {
  if (!body) return;
  const RigidbodyType2D wanted = isKinematic ? RigidbodyType2D::Static : RigidbodyType2D::Dynamic;
  if (body->bodyType() != wanted) body->setBodyType(wanted);
}

// Undoes what onTriggerEnter2D changed, and clears the speed so that a reused piece does not start
// with its old motion.
void PieceScript::Restore(const Color& c) {
  isKinematic = true;
  transform().setLocalPosition(startLocalPosition);
  transform().setLocalEulerAngles(startLocalEuler);
  // A let-go piece falls through everything; a restored one holds the hexagon up again.
  if (box) box->setTrigger(false);
  applyBodyType();
  if (body) {
    body->setVelocity({0, 0});
    body->setAngularVelocity(0);
  }
  if (pieceSprite) {
    pieceSprite->setSortingOrder(kPieceSortingOrder);
    pieceSprite->setColor(c);
  }
  gameObject().setActive(true);
}

Color PieceScript::color() const { return pieceSprite ? pieceSprite->color() : Color::white(); }

void PieceScript::update() {
  applyBodyType();
  // The speed counts in both directions: with the default limit of 20, a vertical velocity of -20
  // or 20 removes the piece.
  if (body && !isKinematic && std::abs(body->velocity().y) >= maxFallSpeed) gameObject().setActive(false);
}

void PieceScript::onTriggerEnter2D(Collider2D& other) {
  // A piece already let go is ignored, so a second zone cannot dim it again.
  if (!isKinematic || !other.gameObject().compareTag(kGravityZoneTag)) return;
  // Left behind above the view: it tumbles away behind the tower, dimmed, instead of onto the
  // hexagon.
  isKinematic = false;
  // As a trigger the box no longer pushes against the hexagon or the tower.
  if (box) box->setTrigger(true);
  if (pieceSprite) {
    pieceSprite->setSortingOrder(kFallingSortingOrder);
    pieceSprite->setColor(pieceSprite->color().withAlpha(0.4f));
  }
  applyBodyType();
}

BlockScript::BlockScript(const BlockScript& other)
    : Component(other), pieces(other.pieces), childNum(other.childNum), countsSolved(other.countsSolved) {}

void BlockScript::onCloned(const CloneMap& map) {
  for (PieceScript*& p : pieces) p = map.remap(p);
}

// Counts each piece's own flag, so the result does not depend on whether the block itself is
// active.
int BlockScript::activePieceCount() const {
  int n = 0;
  for (const PieceScript* p : pieces)
    if (p->gameObject().activeSelf()) ++n;
  return n;
}

void BlockScript::Respawn(Vec3 position, const std::vector<Color>& colors) {
  transform().setPosition(position);
  transform().setEulerAngles({0, 0, 0});
  // Each piece draws its colour separately, so neighbours may match; an empty list gives white.
  for (PieceScript* p : pieces)
    p->Restore(colors.empty() ? Color::white() : colors[static_cast<std::size_t>(Random::range(0, int(colors.size())))]);
  gameObject().setActive(true);
}

void BlockScript::update() {
  if (activePieceCount() > 0) return;
  if (countsSolved)
    if (auto* gm = GameManager::Instance()) gm->BlockSolved();
  // Retiring the block in the same update that counted it keeps it from being counted again.
  gameObject().setActive(false);
}

}  // namespace zv::games::hexa
