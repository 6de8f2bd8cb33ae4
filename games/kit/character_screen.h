// Ready, drawn character screens: one call adds the character list (when none is alive yet), the
// screen with its own camera, the characters and the coin, price, unlock, lock and select controls
// to a game scene. The screen is placed away from the play area and draws over the game with a
// camera that shows only its own layer; activate or deactivate `root` to open or close it.
//
//   auto screen = tovik::buildCharacterScreen15(world, {.onClose = [&] { ui->CloseCharacterSelectionScene(); }});
//   screen.root->setActive(false);
#pragma once

#include <functional>
#include <vector>

#include "games/kit/character_look.h"
#include "games/kit/character_scroller.h"

namespace zv {
class Camera;
namespace ui {
class Canvas;
}
}  // namespace zv

namespace zv::tovik {

struct CharacterScreenSetup {
  std::vector<CharacterLook> characters;  // empty: the kit's cast for the game
  ScrollerStyle style = ScrollerStyle::Line;
  Vec3 position{0, -1000, 0};      // where the screen sits in the world, out of the game's view
  std::function<void()> onClose;   // set: a round back button at the top left calls it
  int canvasSortOrder = 20;        // over the game's own screens
  float cameraDepth = 20;
};

struct CharacterScreen {
  GameObject* root = nullptr;      // the screen: open and close it by activating this
  CharacterCarousel* scroller = nullptr;
  Camera* camera = nullptr;
  ui::Canvas* canvas = nullptr;
  GameObject* list = nullptr;      // the character list's object (the live one)
};

// Dedu Rorizava's screen (CharacterScroller, CharacterManage15, Characte15).
CharacterScreen buildCharacterScreen15(World& world, const CharacterScreenSetup& setup = {});
// The block puzzle's skin screen (Character5Scroller5, CharacterManager5, Character5); always the
// line layout.
CharacterScreen buildCharacterScreen5(World& world, const CharacterScreenSetup& setup = {});

}  // namespace zv::tovik
