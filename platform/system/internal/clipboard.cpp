/*
 * Copies text to and from the clipboard through SDL, checking first that its video subsystem is
 * running.
 */
#include "platform/system/internal/clipboard.h"

#include <SDL.h>

#include "platform/engine/internal/log.h"

namespace zv::sys {

bool copyToClipboard(std::string_view text) {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
    log::warn("clipboard: no video session; nothing copied");
    return false;
  }
  // The std::string supplies the terminating null that a string_view may lack.
  if (SDL_SetClipboardText(std::string(text).c_str()) != 0) {
    log::warn(std::string("clipboard: ") + SDL_GetError());
    return false;
  }
  return true;
}

std::string clipboardText() {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return {};
  char* text = SDL_GetClipboardText();
  std::string out = text ? text : "";
  // SDL allocated the text, so SDL frees it, after the copy.
  SDL_free(text);
  return out;
}

}  // namespace zv::sys
