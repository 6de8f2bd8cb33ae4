// The states of a Dedu Rorizava game. Paused and PreGameOver exist but are never entered: a pause
// works through the time scale alone.
#pragma once

namespace zv::games::spinbreakout {

enum class GameStat15 { Prepare = 0, Playing = 1, Paused = 2, PreGameOver = 3, GameOver = 4 };

}  // namespace zv::games::spinbreakout
