// The block puzzle's game states and the phases of a touch.
#pragma once

namespace zv::games::blockpuzzle {

// PreGameOver is part of the enumeration but never entered.
enum class GameState5 { Prepare = 0, Playing = 1, Paused = 2, PreGameOver = 3, GameOver = 4 };

enum class TouchState { Enter = 0, Move = 1, Exit = 2 };

}  // namespace zv::games::blockpuzzle
