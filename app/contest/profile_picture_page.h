// Finding a player's profile picture on their public page of the photo-sharing service: the page
// address from the configured base, and the picture address the page names after its
// "profile_pic_url_hd" key.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zv::app {

// The public page of `username`: the base address, the username, then "/".
std::string profilePageAddress(std::string_view base, std::string_view username);

// The text after the first `"profile_pic_url_hd":"` up to the next double quote, with every
// "\u0026" turned into "&". Nothing when the page has no such key or the value never ends.
std::optional<std::string> pictureAddressIn(std::string_view page);

}  // namespace zv::app
