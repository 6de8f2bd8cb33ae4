// Whether this frame's press is on a UI button: such a press is the button's, never a game tap.
// Panels and the shade do not count, only buttons (and what lies inside them).
#pragma once

namespace zv {
class World;
}

namespace zv::games::run720 {

bool pointerIsOnButton(World& world);

}  // namespace zv::games::run720
