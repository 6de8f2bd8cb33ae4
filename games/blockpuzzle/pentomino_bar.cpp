/*
 * Keeps the tray supplied with pieces. Each placed piece announces itself through
 * pentominoSnapToGrid and is struck off the list; when the list runs empty, a delayed sequence
 * fills all slots again and raises BarHasBeenRefilled. The first filling comes from onEnable and
 * raises no event.
 */
#include "games/blockpuzzle/pentomino_bar.h"

#include <algorithm>
#include <string>

#include "games/blockpuzzle/game_manager5.h"
#include "games/blockpuzzle/pentomino_holder.h"
#include "platform/engine/engine.h"

namespace zv::games::blockpuzzle {

void pentominoBar::awake() { instance_ = this; }

void pentominoBar::onDestroy() {
  if (snapped_) PentominoHolder::pentominoSnapToGrid.unsubscribe(snapped_);
  snapped_ = 0;
  // Only the current instance clears the pointer, so a tray that has taken over since keeps it.
  if (instance_ == this) instance_ = nullptr;
}

// After the game manager, which subscribed when its object was enabled.
void pentominoBar::start() {
  snapped_ = PentominoHolder::pentominoSnapToGrid.subscribe([this](PentominoHolder* p) { OnPentominoSnapToGrid(p); });
}

void pentominoBar::onEnable() {
  // Being switched off and on again with pieces left adds none.
  if (pentominoHolderList.empty()) fillSlots();
}

void pentominoBar::OnPentominoSnapToGrid(PentominoHolder* piece) {
  auto it = std::find(pentominoHolderList.begin(), pentominoHolderList.end(), piece);
  if (it == pentominoHolderList.end()) return;
  pentominoHolderList.erase(it);
  if (pentominoHolderList.empty()) reFillPentominoBar();
}

void pentominoBar::reFillPentominoBar() { startSequence(GeneratePentominoHolder()); }

Sequence pentominoBar::GeneratePentominoHolder() {
  const GameManager5* gm = GameManager5::Instance();
  co_await WaitSeconds{gm ? gm->refillDelayTime : 0.3f};
  fillSlots();
  // Raised after the filling, so listeners find the new pieces in the list.
  BarHasBeenRefilled.raise();
}

void pentominoBar::fillSlots() {
  if (!pieceTemplate) return;
  // Appends one piece per slot without looking at what the list holds, so it should be empty on
  // entry.
  for (std::size_t i = 0; i < defaultPositionList.size(); ++i) {
    const Vec3 at = defaultPositionList[i]->transform().position() + Vec3{0, 0, -1};
    GameObject* object = world().instantiate(*pieceTemplate, at, {0, 0, 0}, &transform());
    object->setName("Piece" + std::to_string(i));
    if (auto* piece = object->getComponent<PentominoHolder>()) pentominoHolderList.push_back(piece);
  }
}

}  // namespace zv::games::blockpuzzle
