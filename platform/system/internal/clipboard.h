// The desktop clipboard, for the share dialog's copy control.
#pragma once

#include <string>
#include <string_view>

namespace zv::sys {

// Puts the text on the clipboard of the SDL video session. False (and logged) when there is no
// video session, as in headless runs.
bool copyToClipboard(std::string_view text);
// The clipboard's text; empty without a video session.
std::string clipboardText();

}  // namespace zv::sys
