// Which addresses the app fetches from the web: plain web addresses only. A page or a picture
// address can come from text someone else wrote (a profile page names its picture), so anything
// that is not http or https with a host (file:, ftp:, gopher:, a bare path) is refused before a
// request is made.
#pragma once

#include <string_view>

namespace zv::http {

// "http://host…" or "https://host…" (scheme in any case), with a non-empty host and no blanks or
// control characters anywhere.
bool isWebAddress(std::string_view url);

}  // namespace zv::http
