// The numbered tiles, their colours and the containers that hold them. A tile's number is the
// hits it has left; it shows on the tile, in the colour of that number. A tile at 0 breaks with a
// small burst, and a container whose last tile broke goes too (the spawner then sends the next).
#pragma once

#include <vector>

#include "platform/engine/engine.h"

namespace zv {
class SpriteRenderer;
class TextMesh;
}  // namespace zv

namespace zv::games::spinbreakout {

// The tile colours, one persistent instance: the colour of number n is entry n-1.
class BreakTileColorManager : public Singleton<BreakTileColorManager> {
 public:
  std::vector<Color> tileColorList;

  int colorCount() const { return int(tileColorList.size()); }
  // The colour of a number, clamped into the list (white for an empty list).
  Color colorFor(int number) const;

  void awake() override;
};

// A tile's starting number. Random tiles draw from 1..maxRangeNumber (a range of one is just 1);
// tiles set by hand take setNumberByHand. Except for a range of one, the number is then capped at
// colorCount - 1 (and kept at least 1).
int startingNumber(bool isRandomNumber, int setNumberByHand, int maxRangeNumber, int colorCount);

class BreakTileContain;

class BreakableTile : public Component {
 public:
  BreakableTile() = default;
  BreakableTile(const BreakableTile& other);

  bool isRandomNumber = true;
  int setNumberByHand = 1;
  int maxRangeNumber = 1;
  int numberToBreak = 1;
  SpriteRenderer* sprite = nullptr;
  TextMesh* numberText = nullptr;
  GameObject* burstTemplate = nullptr;  // the small burst a breaking tile leaves

  // Takes `damage` hits off; at 0 or below the tile breaks.
  void Lower(int damage);
  bool isBroken() const { return broken_; }

  void start() override;
  void onCloned(const CloneMap& map) override;

 private:
  void show();
  void breakApart();

  bool broken_ = false;
};

// A group of tiles sent in together.
class BreakTileContain : public Component {
 public:
  int numberOfTileChild = 0;

  // One of its tiles broke; the container goes with its last one.
  void TileBroken();

  void start() override;
};

// Removes its object `timeDes` seconds after it is enabled (the deflectors).
class SelfDestroy : public Component {
 public:
  float timeDes = 0.8f;
  void onEnable() override;

 private:
  Sequence removeAfter(float seconds);
};

}  // namespace zv::games::spinbreakout
