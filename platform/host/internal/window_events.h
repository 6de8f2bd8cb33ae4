// Turns the window's SDL events into what the game reads: the mouse as the primary pointer,
// touches as fingers, keys, typed text, and the close button as a quit request. Positions arrive
// in window points and leave in screen units (the portrait canvas, origin bottom-left).
#pragma once

namespace zv {
class Input;
namespace render {
class WindowDevice;
}
}  // namespace zv

namespace zv::host {

class WindowEvents {
 public:
  explicit WindowEvents(render::WindowDevice& window) : window_(window) {}
  // Drains the SDL event queue into `input`; returns false when the player closed the window.
  bool pump(Input& input);

 private:
  render::WindowDevice& window_;
  bool mouseDown_ = false;
};

}  // namespace zv::host
