// One tile: its value, the points it is worth, where it sits, and how it looks and moves — the
// rounded square in its value's colour with an outline and its number, the chain segment that
// leaves it, the glide to its cell, the flight into a merge result, the level-up flash.
#pragma once

#include <string>
#include <vector>

#include "games/mergechain/item_point.h"
#include "games/mergechain/value_table.h"
#include "platform/anim/anim.h"
#include "platform/engine/engine.h"

namespace zv {
class LineRenderer;
class ParticleSystem;
class SpriteRenderer;
class TextMesh;
}  // namespace zv

namespace zv::games::mergechain {

class MatchItem : public Component {
 public:
  int ID = 0;
  int score = 0;
  ItemPoint point;

  // The parts, on the template and remapped on every copy.
  TextMesh* displayText = nullptr;
  LineRenderer* segmentBetweenItems = nullptr;
  SpriteRenderer* itemImage = nullptr;
  SpriteRenderer* outLineImage = nullptr;  // on the first child
  ParticleSystem* par = nullptr;

  void onCloned(const CloneMap& map) override;
  void update() override;
  void onDestroy() override;

  void SetData(int id, const ItemData& data, const std::string& text, Color textColor, Color outlineColor);
  Color TileColor() const { return color_; }

  void SetScale(float s);
  float Scale() const;

  // --- motion (local positions inside the board root) ---
  // At a steady speed in world units per second.
  void MoveTowards(Vec3 localTarget, float speed);
  // Over a fixed time, the progress shaped by the curve.
  void GlideTo(Vec3 localTarget, float seconds, const AnimationCurve& curve);
  // Towards another tile, which it follows if that one moves; this tile is destroyed on arrival.
  void FlyInto(MatchItem& target, float speed);
  bool IsMoving() const { return motion_ != Motion::None; }
  bool IsFlying() const { return motion_ == Motion::Fly; }

  // The merge result's flourish: the scale swells to `scaleIndex` times and back over `seconds`
  // while the colour flashes between the tile colour and that colour half-mixed with white.
  void PlayLevelUp(float scaleIndex, float seconds);
  bool IsLevelingUp() const { return levelUp_.active; }

  // --- the chain's segments leaving this tile (world points) ---
  // A fixed segment to the next member. A tile that joins the chain twice leaves it twice, so
  // its line runs out to each of its successors and back.
  void LinkTo(Vec3 worldPoint);
  void RemoveLastLink();
  int LinkCount() const { return int(links_.size()); }
  // The open segment from the chain's last tile to the finger.
  void PointTo(Vec3 worldPoint);
  void ClearPointer();
  void ClearSegment();
  bool HasSegment() const;
  void StopLevelUp();

  // The pop where a tile leaves the board: its particles, left behind as their own object.
  void Burst();

 private:
  enum class Motion { None, Steady, Eased, Fly };
  void advanceMotion(float dt);
  void advanceLevelUp(float dt);
  void stopFlyingInto();
  void rebuildSegment();

  Color color_ = Color::white();
  Motion motion_ = Motion::None;
  Vec3 target_{};
  Vec3 from_{};
  float speed_ = 0;
  float elapsed_ = 0;
  float duration_ = 0;
  AnimationCurve curve_;
  MatchItem* flyTarget_ = nullptr;
  std::vector<MatchItem*> incoming_;  // tiles flying into this one
  std::vector<Vec3> links_;
  bool pointing_ = false;
  Vec3 pointer_{};

  struct LevelUp {
    bool active = false;
    float from = 0, peak = 0, speed = 0, elapsed = 0, flashEvery = 0, duration = 0;
    bool growing = true;
  } levelUp_;
};

}  // namespace zv::games::mergechain
