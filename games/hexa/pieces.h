// What a tower is made of. A piece (`PieceScript`) is one coloured box of a block: a static body
// while it is kinematic (as made), a falling one once a gravity zone lets it go; it leaves the
// game when tapped or when it falls fast. A block (`BlockScript`) is a group of pieces that
// retires when all of them are gone, counting as solved in the endless run.
#pragma once

#include <vector>

#include "platform/engine/engine.h"
#include "platform/physics/physics.h"

namespace zv {
class SpriteRenderer;
}

namespace zv::games::hexa {

// The physics layer tapping looks at.
inline constexpr int kPieceLayer = 8;
inline constexpr const char* kGravityZoneTag = "GravityZone";
// Pieces in the tower draw over the background's decoration; falling ones behind the tower.
inline constexpr int kPieceSortingOrder = 2;
inline constexpr int kFallingSortingOrder = -1;

class PieceScript : public Component, public ContactListener2D {
 public:
  PieceScript() = default;
  PieceScript(const PieceScript& other);

  Rigidbody2D* body = nullptr;
  BoxCollider2D* box = nullptr;
  SpriteRenderer* pieceSprite = nullptr;  // on the first child
  bool isKinematic = true;
  bool isRayOn = true;
  // Where the block's template puts it.
  Vec3 startLocalPosition{};
  Vec3 startLocalEuler{};
  // Falling this fast (up or down) the piece is gone.
  float maxFallSpeed = 20;

  // Back to where the block's template put it, held in place, in a new colour.
  void Restore(const Color& color);
  Color color() const;

  void awake() override;
  void update() override;
  void onTriggerEnter2D(Collider2D& other) override;
  void onCloned(const CloneMap& map) override;

 private:
  void applyBodyType();
};

class BlockScript : public Component {
 public:
  BlockScript() = default;
  BlockScript(const BlockScript& other);

  std::vector<PieceScript*> pieces;
  int childNum = 0;  // pieces at creation
  // The endless run counts a block whose pieces are all gone as solved.
  bool countsSolved = false;

  // Taken from the pool to `position`: every piece restored with a colour from `colors`.
  void Respawn(Vec3 position, const std::vector<Color>& colors);
  int activePieceCount() const;

  void update() override;
  void onCloned(const CloneMap& map) override;
};

}  // namespace zv::games::hexa
