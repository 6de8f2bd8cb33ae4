// Which screen the run is on; the UI manager holds it and the other components ask it.
#pragma once

namespace zv::games::run720 {

enum class GameState9 { MENU = 0, PLAYING = 1, PAUSED = 2, GAMEOVER = 3 };

}  // namespace zv::games::run720
