/*
 * Runs a piece from its making to its drop. Touch events choose one piece for
 * pentominoObjectBeingDrag, and Exit ends as a tap that turns it or as a drop. While it is
 * dragged, update moves it and raises PentominoHolderMoved, on which its units look up their
 * target cells; the piece then shades those cells only if every unit has one. A drop asks the
 * units once more, then either hands them to the board and destroys the piece, or starts the glide
 * back. Turn and glide are sequences whose handles are kept so that they can be stopped.
 */
#include "games/blockpuzzle/pentomino_holder.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "games/blockpuzzle/game_manager5.h"
#include "games/blockpuzzle/grid_unit.h"
#include "games/blockpuzzle/pentomino_bar.h"
#include "games/blockpuzzle/pentomino_unit.h"
#include "games/kit/score_managers.h"
#include "platform/anim/anim.h"
#include "platform/engine/engine.h"

namespace zv::games::blockpuzzle {

namespace {

// The signed shortest turn from `from` to `to`, in -180..180 degrees.
float shortestAngle(float from, float to) {
  // The remainder lies between -360 and 360, so one correction is enough: from 180 to -90 gives
  // -270, which becomes 90.
  float d = std::fmod(to - from, 360.0f);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return d;
}

// A glide closer than this to its slot has arrived: an easing approach never covers its whole
// distance, so without it the glide would run on and pull a piece picked up again back.
constexpr float kArrived = 0.01f;

}  // namespace

void PentominoHolder::awake() {
  touch_ = GameManager5::TouchStateChange.subscribe([this](TouchState s) { OnTouchStateChanged(s); });
}

void PentominoHolder::start() {
  GameManager5* gm = GameManager5::Instance();
  if (!unitTemplate && gm) unitTemplate = gm->selectedUnitTemplate();
  // buildUnits may have been called before start with a given shape; built_ keeps a random one
  // from replacing it.
  if (!built_) CreatePentoMino();
  // The slot is wherever the piece stands now, so it must be in position before start runs; every
  // glide back ends here.
  defaultPosition = transform().position();
  if (gm) setScale(gm->polyominoHolderDefaultScale);
}

void PentominoHolder::update() { BeingDrag(); }

void PentominoHolder::onDestroy() {
  if (touch_) GameManager5::TouchStateChange.unsubscribe(touch_);
  touch_ = 0;
  // The pointer is shared by all pieces: left set, it would dangle and keep any other piece from
  // being picked up.
  if (pentominoObjectBeingDrag == this) pentominoObjectBeingDrag = nullptr;
}

// --- creation ---

ShapeCodes PentominoHolder::Randompolyomino() const {
  const GameManager5* gm = GameManager5::Instance();
  return randomPolyomino(gm ? gm->numberOfpolyominoType : kMaxPolyominoTypes);
}

void PentominoHolder::CreatePentoMino() { buildUnits(Randompolyomino()); }

void PentominoHolder::buildUnits(const ShapeCodes& shape, const std::array<int, 5>* colours) {
  built_ = true;
  for (PentominoUnit* old : pentominoUnitList) world().destroyImmediate(&old->gameObject());
  pentominoUnitList.clear();
  GameManager5* gm = GameManager5::Instance();
  if (!unitTemplate && gm) unitTemplate = gm->selectedUnitTemplate();
  if (!gm || !unitTemplate) return;

  const tovik::ScoreManager5* score = tovik::ScoreManager5::Instance();
  const ColorRule rule = gm->colorRule();
  std::vector<PieceUnit> created;
  std::size_t slot = 0;
  for (int code : shape) {
    // Code 0 is an empty entry and uses up no colour: for codes 7, 0, 8 the units take colours[0]
    // and colours[1].
    if (code == 0) continue;
    const UnitIndex at = cellOfCode(code);
    GameObject* object = world().instantiate(*unitTemplate, &transform());
    object->setName("Unit" + std::to_string(pentominoUnitList.size()));
    // Rows run downwards, hence the minus: row 1, column 2 lies at (2 * spacing, -spacing) until
    // the piece is centred.
    object->transform().setLocalPosition({gm->spacing * float(at.column), -gm->spacing * float(at.row), 0});
    object->transform().setLocalEulerAngles({0, 0, 0});
    auto* unit = object->getComponent<PentominoUnit>();
    if (!unit) unit = object->addComponent<PentominoUnit>();
    unit->setPiece(this);
    unit->pentominoUnitIndex = {float(at.row), float(at.column)};
    int colour = 0;
    if (colours) {
      colour = (*colours)[slot];
    } else {
      // The max keeps the upper limit of the draw above its lower limit of 1 even when the bound
      // is smaller. settleColour then gets the draw with the units made so far, so each unit is
      // settled against the earlier ones.
      const int bound = colourBound(rule, score ? score->Score() : 0);
      colour = settleColour(created, at, Random::range(1, std::max(bound, 2)), bound,
                            rule.numberOfpolyominoUnitStandNextToEachOthers);
    }
    ++slot;
    created.push_back({at, colour});
    unit->pentominoUnitColor = pentominoColor(colour);
    unit->SetPentominoUnitColor();
    // Grows in from nothing.
    object->transform().setLocalScale({0, 0, 0});
    if (auto* animator = object->getComponent<Animator>()) animator->setTrigger("New");
    pentominoUnitList.push_back(unit);
  }
  SetPentominoUnitAtCenter();
}

void PentominoHolder::SetPentominoUnitAtCenter() {
  if (pentominoUnitList.empty()) return;
  // Moves the units so that their mean lies on the piece's origin, which makes the piece turn
  // about its middle. Two units at x 0 and 1 have the mean 0.5 and end at -0.5 and 0.5.
  Vec3 mean{};
  for (const PentominoUnit* u : pentominoUnitList) mean = mean + u->transform().localPosition();
  mean = mean * (1.0f / float(pentominoUnitList.size()));
  for (PentominoUnit* u : pentominoUnitList) u->transform().setLocalPosition(u->transform().localPosition() - mean);
}

// --- the finger ---

PentominoHolder* PentominoHolder::FindClosedpolyominoHolder() {
  const GameManager5* gm = GameManager5::Instance();
  const pentominoBar* tray = pentominoBar::Instance();
  if (!gm || !tray) return nullptr;
  const Vec3 w = gm->pointerWorldPosition();
  PentominoHolder* found = nullptr;
  for (PentominoHolder* piece : tray->pentominoHolderList)
    for (const PentominoUnit* unit : piece->pentominoUnitList) {
      const Vec3 p = unit->transform().position();
      if (Vec2{p.x - w.x, p.y - w.y}.length() < gm->spacing) found = piece;
    }
  return found;
}

void PentominoHolder::OnTouchStateChanged(TouchState state) {
  GameManager5* gm = GameManager5::Instance();
  if (!gm) return;
  switch (state) {
    case TouchState::Enter:
      // Every piece receives this event; the comparison lets just the one under the finger select
      // itself, and a piece already selected stays so.
      if (FindClosedpolyominoHolder() == this && !pentominoObjectBeingDrag) pentominoObjectBeingDrag = this;
      break;
    case TouchState::Move:
      // Once past the threshold, beingDrag stays set until the touch ends, so moving the finger
      // back does not turn the drag into a tap.
      if (gm->deltaMousePosition.length() > gm->touchOrDragThresHold && pentominoObjectBeingDrag == this) {
        if (!beingDrag) {
          stopGlide();
          setLifted(true);
        }
        beingDrag = true;
        setScale({1, 1, 1});
      }
      break;
    case TouchState::Exit:
      if (pentominoObjectBeingDrag != this) break;
      if (!beingDrag) {
        RotatePentominoHolder();
      } else {
        // The order matters: this event makes the units look up their cells at the final position,
        // and CheckAndSnap decides by what they found. The lines after it still use this object,
        // even when it has just been given up for destruction.
        PentominoHolderDroped.raise(this);
        CheckAndSnap();
        ClearNearestGrid();
        beingDrag = false;
        setLifted(false);
        setScale(gm->polyominoHolderDefaultScale);
      }
      pentominoObjectBeingDrag = nullptr;
      break;
  }
}

void PentominoHolder::RotatePentominoHolder() {
  rotatePosition = (rotatePosition + 1) % 4;
  rotateZAngle = float(90 * rotatePosition);
  // Four taps give 90, 180, -90 and 0.
  if (rotateZAngle > 180) rotateZAngle -= 360;
  if (rotation_) stopSequence(rotation_);
  rotation_ = startSequence(rotate());
}

Sequence PentominoHolder::rotate() {
  isRotating = true;
  const GameManager5* gm = GameManager5::Instance();
  const float speed = gm ? gm->rotateSpeed : 6;
  for (;;) {
    const float delta = shortestAngle(zAngle_, rotateZAngle);
    if (!(delta > 0.01f)) break;
    // The step shrinks with the angle left: at speed 6 and 1/60 s a frame, 90 degrees left gives a
    // step of 9, then 81 left gives 8.1. zAngle_ is not wrapped, which shortestAngle allows for.
    zAngle_ += speed * std::min(std::abs(delta), 90.0f) * Time::deltaTime();
    transform().setLocalEulerAngles({0, 0, zAngle_});
    co_await NextFrame{};
  }
  isRotating = false;
  rotation_ = {};
}

void PentominoHolder::BeingDrag() {
  // A piece that is still turning neither follows the finger nor updates its shadow.
  if (isRotating) return;
  GameManager5* gm = GameManager5::Instance();
  if (beingDrag && gm) {
    const Vec3 w = gm->pointerWorldPosition();
    targetPosition = Vec3{w.x, w.y, defaultPosition.z - 2} + gm->movingOffset;
    const Vec3 at = transform().position();
    // Within this distance the piece rests and raises no event, so its units keep the cells they
    // found last.
    if ((targetPosition - at).length() > dragThreshold) {
      const float k = std::min(Time::deltaTime() * gm->dragSpeed, 1.0f);
      transform().setPosition(at + (targetPosition - at) * k);
      PentominoHolderMoved.raise(this);
      // Must follow each move event: a nearestGrid left over would make its unit the anchor again,
      // even for itself, at offset zero, and the targets would stay on the old cells.
      ClearNearestGrid();
    }
  }
  CheckAndClearShadow();
}

void PentominoHolder::CheckAndClearShadow() {
  const GameManager5* gm = GameManager5::Instance();
  if (!gm) return;
  // One unit without a target is enough to give the other cells their default colour, so a partial
  // fit shows no shadow.
  const bool fits = !pentominoUnitList.empty() &&
                    std::all_of(pentominoUnitList.begin(), pentominoUnitList.end(),
                                [](const PentominoUnit* u) { return u->gridUnitUnderThisPentominoUnit != nullptr; });
  for (PentominoUnit* u : pentominoUnitList) {
    if (!u->gridUnitUnderThisPentominoUnit) continue;
    // A cell that one unit left and the next one took must stay shaded while the piece fits.
    u->gridUnitUnderThisPentominoUnit->setCellColor(fits ? gm->gridShadowColor : gm->gridDefaultColor);
  }
}

void PentominoHolder::ClearNearestGrid() {
  for (PentominoUnit* u : pentominoUnitList) u->nearestGrid = nullptr;
}

void PentominoHolder::CheckAndSnap() {
  const bool fits = !pentominoUnitList.empty() &&
                    std::all_of(pentominoUnitList.begin(), pentominoUnitList.end(),
                                [](const PentominoUnit* u) { return u->gridUnitUnderThisPentominoUnit != nullptr; });
  if (fits) {
    // Raised while the list and the target cells are intact, since the units use their cells to
    // settle on the board.
    pentominoSnapToGrid.raise(this);
    // The units belong to the board now; the piece has none left to shade cells with.
    pentominoUnitList.clear();
    world().destroy(&gameObject());
    return;
  }
  for (PentominoUnit* u : pentominoUnitList) u->gridUnitUnderThisPentominoUnit = nullptr;
  stopGlide();
  glide_ = startSequence(SnapBackToDefaultPosition());
}

Sequence PentominoHolder::SnapBackToDefaultPosition() {
  const GameManager5* gm = GameManager5::Instance();
  const float speed = gm ? gm->snapSpeed : 8;
  const float distance = (defaultPosition - transform().position()).length();
  float moved = 0;
  while (moved < distance) {
    const Vec3 at = transform().position();
    if ((defaultPosition - at).length() < kArrived) break;
    // Covers a share of the rest each frame, at most all of it, so a long frame cannot overshoot.
    // At speed 8 and 1/60 s that is about 13 percent.
    const Vec3 step = (defaultPosition - at) * std::min(speed * Time::deltaTime(), 1.0f);
    moved += step.length();
    transform().setPosition(at + step);
    co_await NextFrame{};
  }
  transform().setPosition(defaultPosition);
  glide_ = {};
}

void PentominoHolder::stopGlide() {
  if (glide_) stopSequence(glide_);
  glide_ = {};
}

void PentominoHolder::putBackNow() {
  stopGlide();
  const GameManager5* gm = GameManager5::Instance();
  for (PentominoUnit* u : pentominoUnitList) {
    // Before the target is dropped, since ResetShadow reaches the shaded cell through it.
    u->ResetShadow();
    u->gridUnitUnderThisPentominoUnit = nullptr;
    u->nearestGrid = nullptr;
  }
  beingDrag = false;
  setLifted(false);
  transform().setPosition(defaultPosition);
  if (gm) setScale(gm->polyominoHolderDefaultScale);
  if (pentominoObjectBeingDrag == this) pentominoObjectBeingDrag = nullptr;
}

void PentominoHolder::setScale(Vec3 scale) { transform().setLocalScale(scale); }

void PentominoHolder::setLifted(bool lifted) {
  for (PentominoUnit* u : pentominoUnitList) u->setLifted(lifted);
}

}  // namespace zv::games::blockpuzzle
