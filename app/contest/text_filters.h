// What the contest's edit fields let through, applied on every edit as the player types: a
// nickname keeps ASCII letters and digits, a photo-sharing name also "." and "_", and a promo code
// loses its blanks.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zv::app {

inline constexpr std::size_t kMinimumNameLength = 3;

// Everything but "a"-"z", "A"-"Z" and "0"-"9" removed (letters outside ASCII go too).
std::string nicknameCharacters(std::string_view text);
// The same, keeping "." and "_".
std::string photoShareCharacters(std::string_view text);
// Every blank removed: spaces, tabs, line breaks and the no-break space.
std::string withoutBlanks(std::string_view text);

}  // namespace zv::app
