// The particle bursts of a board, in the board's own colours: a pop of flakes where a bullet hits a
// clock (gold for a special clock), a shower of confetti at the world origin when the last clock
// falls (gold and white for a level with its star, white for one without), and a rain of dark
// drops from the top of the view when a shot is missed.
#pragma once

#include "platform/engine/engine.h"

namespace zv::games::shootyclocks {

struct BoardEffects {
  GameObject* hit = nullptr;
  GameObject* hitSpecial = nullptr;
  GameObject* passLevel = nullptr;
  GameObject* passLevelWithStar = nullptr;
  GameObject* gameOver = nullptr;
};

// The templates, built once per scene.
BoardEffects buildBoardEffects(World& world);

// A copy of the effect at `at`, removed once its last particle is gone; null when there is no
// effect.
GameObject* playEffect(World& world, const GameObject* effect, Vec2 at);

// How long a copy of the effect lives: its emission plus its particles' lifetime.
float effectLifetime(const GameObject& effect);

}  // namespace zv::games::shootyclocks
