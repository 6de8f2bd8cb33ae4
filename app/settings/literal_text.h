// Texts that players or records supply (nicknames, names, values) are shown as written, never as
// markup. Where a text element draws them alone it is told not to read colour tags at all; where
// such a text goes inside a message that has tags of its own (a toast), it is escaped with this.
#pragma once

#include <string>
#include <string_view>

namespace zv::app {

// The text with an invisible word joiner (U+2060) after every "<": no colour tag can form in it,
// so a rich text draws it exactly as written, and the joiner neither takes room nor lets a line
// break there.
std::string literalText(std::string_view text);

}  // namespace zv::app
