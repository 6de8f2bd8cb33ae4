/*
 * Drains SDL's event queue once per pump() and passes each event that matters on to Input. Mouse
 * and touch positions both go through toScreen, so Input sees one coordinate system whatever the
 * window size or pixel density. Keys go through the table in keyOf, while typed characters take a
 * separate path as text.
 */
#include "platform/host/internal/window_events.h"

#include <SDL2/SDL.h>

#include "platform/engine/internal/input.h"
#include "platform/render/internal/draw/viewport.h"
#include "platform/render/internal/devices/window_device.h"

namespace zv::host {

namespace {

// Fingers after the mouse: the mouse is finger 0, touch i becomes finger 1 + i.
constexpr int kFirstTouchFinger = 1;

// Returns false and leaves the output untouched for a key outside the table, so callers may read
// it only after a true result.
bool keyOf(SDL_Keycode code, Key& out) {
  switch (code) {
    case SDLK_ESCAPE: case SDLK_AC_BACK: out = Key::Back; return true;
    case SDLK_LEFT: out = Key::Left; return true;
    case SDLK_RIGHT: out = Key::Right; return true;
    case SDLK_UP: out = Key::Up; return true;
    case SDLK_DOWN: out = Key::Down; return true;
    case SDLK_SPACE: out = Key::Space; return true;
    case SDLK_RETURN: case SDLK_KP_ENTER: out = Key::Enter; return true;
    case SDLK_BACKSPACE: out = Key::Backspace; return true;
    case SDLK_DELETE: out = Key::Delete; return true;
    case SDLK_TAB: out = Key::Tab; return true;
    case SDLK_HOME: out = Key::Home; return true;
    case SDLK_END: out = Key::End; return true;
    default: return false;
  }
}

}  // namespace

// Window points → output pixels → canvas units (y down) → screen units (y up).
static Vec2 toScreen(render::WindowDevice& w, float px, float py) {
  // Size and density are asked for on each call, so a resized window takes effect with the next
  // event. With 2 pixels per point, x = 100 becomes pixel 200 before the letterbox mapping; canvas
  // y = 0, the top, becomes kScreenHeight.
  Vec2 ppp = w.pixelsPerPoint();
  render::Viewport vp = render::Viewport::letterbox(w.outputSize());
  Vec2 canvas = vp.toCanvas({px * ppp.x, py * ppp.y});
  return {canvas.x, kScreenHeight - canvas.y};
}

bool WindowEvents::pump(Input& input) {
  bool open = true;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      // The loop goes on after a quit, so events queued behind it still reach the input.
      case SDL_QUIT: open = false; break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          input.releaseAll();  // a key or button held while focus left would stick forever
          mouseDown_ = false;
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
        // SDL can also report a touch as a mouse event under this id; taking it here would press
        // finger 0 as well as the touch's own finger.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        mouseDown_ = true;
        input.press(0, toScreen(window_, float(e.button.x), float(e.button.y)));
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        mouseDown_ = false;
        input.release(0, toScreen(window_, float(e.button.x), float(e.button.y)));
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        input.move(0, toScreen(window_, float(e.motion.x), float(e.motion.y)));
        break;
      case SDL_FINGERDOWN: case SDL_FINGERMOTION: case SDL_FINGERUP: {
        // Touch coordinates are normalised to the window.
        render::PixelSize ws = window_.windowSize();
        // SDL gives touches as fractions of the window, while toScreen expects points: 0.5 in a
        // window 400 points wide becomes 200.
        Vec2 at = toScreen(window_, e.tfinger.x * float(ws.width), e.tfinger.y * float(ws.height));
        // The remainder folds SDL's finger id into a small range, so id 10 becomes 1 + 2 = 3.
        // Down, motion and up compute it alike, which keeps one touch on one finger.
        int id = kFirstTouchFinger + static_cast<int>(e.tfinger.fingerId % 8);
        if (e.type == SDL_FINGERDOWN) input.press(id, at);
        else if (e.type == SDL_FINGERMOTION) input.move(id, at);
        else input.release(id, at);
        break;
      }
      case SDL_KEYDOWN: {
        Key k;
        // Auto-repeat is dropped, so holding a key counts as a single press; Backspace is the
        // exception below.
        if (!e.key.repeat && keyOf(e.key.keysym.sym, k)) input.keyDown(k);
        else if (e.key.repeat && e.key.keysym.sym == SDLK_BACKSPACE) {
          input.keyUp(Key::Backspace);  // a held backspace deletes again, like a phone keyboard
          input.keyDown(Key::Backspace);
        }
        break;
      }
      case SDL_KEYUP: {
        Key k;
        if (keyOf(e.key.keysym.sym, k)) input.keyUp(k);
        break;
      }
      // Letters have no entry in keyOf and reach the game only this way.
      case SDL_TEXTINPUT: input.typeText(e.text.text); break;
      default: break;
    }
  }
  return open;
}

}  // namespace zv::host
