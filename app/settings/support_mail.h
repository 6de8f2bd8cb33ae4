// The support mail link of the settings panel: "mailto:" + address + escaped subject and body.
#pragma once

#include <string>
#include <string_view>

namespace zv::app {

// Standard URL escaping (UTF-8 bytes, unreserved characters kept, blanks as "+"), then every "+"
// replaced by "%20": mail clients show a "+" literally.
std::string MyEscapeURL(std::string_view text);

// The subject names the app and, when the account panel's e-mail field holds one, the address.
std::string supportMailUrl(std::string_view supportAddress, std::string_view emailField, bool turkish);

}  // namespace zv::app
