// The game's screens, built once per scene load and handed to UIManage15: the header, the start
// screen, the game-over card, the resume layer and the character selection.
#pragma once

namespace zv {
class World;
}

namespace zv::games::spinbreakout {

class UIManage15;

void buildScreens(World& world, UIManage15& ui);

}  // namespace zv::games::spinbreakout
