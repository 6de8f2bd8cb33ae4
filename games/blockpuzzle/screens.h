// The game's screens, built once per scene load and handed to UIManager5.
#pragma once

namespace zv {
class World;
}

namespace zv::games::blockpuzzle {

class GameManager5;
class UIManager5;

void buildScreens(World& world, UIManager5& ui, GameManager5& game);

}  // namespace zv::games::blockpuzzle
