// The character screen: the characters of a list laid out on a line or around a circle, the one in
// the middle larger and turning, moved by horizontal swipes and snapped to the nearest one when the
// finger lifts; with the coin balance, the price of the current character and its unlock, lock and
// select buttons. One implementation; the Dedu Rorizava and block puzzle copies differ in the
// traits below and in where their list, coins and sounds come from.
#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "games/kit/character.h"
#include "platform/engine/engine.h"

namespace zv {
class Camera;
class GameObject;
namespace ui {
class Text;
}
}  // namespace zv

namespace zv::tovik {

enum class ScrollerStyle { Line = 0, Circle = 1 };

struct ScrollerCopy {
  std::string_view layerName;  // the display layer the characters are put on
  bool worldSpaceLine;         // the line layout moves and measures in world coordinates
  bool limitsVerticalTravel;   // a swipe also needs a vertical travel of at most swipeThresholdY
  bool tintsLocked;            // locked characters tinted lockColor, unlocked ones white
  bool unlockShowsSelect;      // a purchase shows the select button at once
};

inline constexpr ScrollerCopy kSpinBreakoutScroller{"CharacterSelectionUI", false, false, false, false};
inline constexpr ScrollerCopy kBlockPuzzleScroller{"Character5SelectionUI", true, true, true, true};

// The object layer of a named display layer (user layers from 8 on, in order of first use), so a
// camera can show just that layer: its culling mask bit.
int displayLayer(std::string_view name);

class CharacterCarousel : public Component {
 public:
  float minScale = 1;
  float maxScale = 1.5f;
  float characterSpace = 3;
  float moveForwardAmount = 2;
  float swipeThresholdX = 5;   // screen units of horizontal travel that count as a swipe
  float swipeThresholdY = 30;  // vertical tolerance (block puzzle copy)
  float rotateSpeed = 30;      // degrees per second
  float snapTime = 0.3f;
  float resetRotateSpeed = 180;  // degrees per second
  ScrollerStyle scrollerStyle = ScrollerStyle::Line;
  float characterScrollerRadius = 100;
  float scrollSpeedFactor = 0.25f;
  Vec3 originalScale{1, 1, 1};
  Vec3 originalRotation{0, 0, 0};
  Color lockColor = Color::black();

  Vec3 centerPoint{};  // in the screen object's space
  Camera* characterScrollerCamera = nullptr;
  ui::Text* totalCoins = nullptr;
  ui::Text* priceText = nullptr;
  GameObject* priceImg = nullptr;
  GameObject* selectButon = nullptr;
  GameObject* unlockButton = nullptr;
  GameObject* lockButton = nullptr;

  // Buttons.
  void UnlockCharacter();
  void SelectCharacter();

  // --- run state ---
  const std::vector<KitCharacter*>& listCharacter() const { return run_.listCharacter; }
  KitCharacter* currentCharacter() const { return run_.currentCharacter; }
  KitCharacter* lastCurrentCharacter() const { return run_.lastCurrentCharacter; }
  bool isCurrentCharacterRotating() const { return run_.isCurrentCharacterRotating; }
  bool hasMoved() const { return run_.hasMoved; }
  bool isSnapping() const { return run_.snapping; }
  float characterAngleSpace() const { return run_.characterAngleSpace; }
  float currentAngle() const { return run_.currentAngle; }
  const ScrollerCopy& copy() const { return *copy_; }

  void start() override;
  void update() override;
  void onEnable() override;
  void onDisable() override;
  void onCloned(const CloneMap& map) override;

 protected:
  explicit CharacterCarousel(const ScrollerCopy& copy) : copy_(&copy) {}
  CharacterCarousel(const CharacterCarousel&) = default;

  virtual const std::vector<GameObject*>* characterTemplates() const = 0;
  virtual int storedIndex() const = 0;
  virtual void storeIndex(int index) = 0;
  virtual int coinBalance() const = 0;
  virtual void onSnapStarted() {}
  virtual void onUnlocked() {}

 private:
  struct Run {
    std::vector<KitCharacter*> listCharacter;
    KitCharacter* currentCharacter = nullptr;
    KitCharacter* lastCurrentCharacter = nullptr;
    bool isCurrentCharacterRotating = false;
    Vec2 startPos, endPos;
    double startTime = 0, endTime = 0;
    bool hasMoved = false;
    float characterAngleSpace = 0;
    float currentAngle = 0;
    Vec3 centerWorld{};
    bool built = false;
    bool snapping = false;
    SequenceHandle turn, snap;
    std::vector<std::pair<KitCharacter*, SequenceHandle>> turnBacks;
    Run() = default;
    Run(const Run&) : Run() {}  // a copy of the screen builds its own characters
  };

  void build();
  void placeOnCircle(int index);
  void placeOnLine(KitCharacter& character);
  void placeAll();
  void moveAlongLine(float dx);
  Vec3 linePosition(const KitCharacter& character) const;
  void setLinePosition(KitCharacter& character, Vec3 position);
  Vec3 lineCenter() const;
  KitCharacter* nearestToCenter() const;
  void swipe(float dx, double elapsed);
  void startSnap();
  Sequence snapOnLine();
  Sequence snapOnCircle(float target);
  void finishSnap();
  void startTurning();
  void stopTurning(bool turnBack);
  Sequence turn(KitCharacter* character);
  Sequence turnBackToStart(KitCharacter* character);
  void stopTurnBack(KitCharacter* character);
  void refreshCoinsAndPrice();
  void refreshButtons();

  const ScrollerCopy* copy_;
  Run run_;
};

// Dedu Rorizava's screen: characters from CharacterManage15, coins from the shared balance.
class CharacterScroller final : public CharacterCarousel {
 public:
  CharacterScroller() : CharacterCarousel(kSpinBreakoutScroller) {}
  CharacterScroller(const CharacterScroller&) = default;

 protected:
  const std::vector<GameObject*>* characterTemplates() const override;
  int storedIndex() const override;
  void storeIndex(int index) override;
  int coinBalance() const override;
};

// The block puzzle's unit-skin screen (characters from CharacterManager5), with its tick and
// unlock sounds.
class Character5Scroller5 final : public CharacterCarousel {
 public:
  Character5Scroller5() : CharacterCarousel(kBlockPuzzleScroller) {}
  Character5Scroller5(const Character5Scroller5&) = default;

  void UnlockCharacter5() { UnlockCharacter(); }
  void SelectCharacter5() { SelectCharacter(); }

 protected:
  const std::vector<GameObject*>* characterTemplates() const override;
  int storedIndex() const override;
  void storeIndex(int index) override;
  int coinBalance() const override;
  void onSnapStarted() override;
  void onUnlocked() override;
};

}  // namespace zv::tovik
