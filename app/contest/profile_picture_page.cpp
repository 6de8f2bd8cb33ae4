/*
 * Plain text work with no request of its own: one function builds the page address, the other cuts
 * the picture address out of the page.
 */
#include "app/contest/profile_picture_page.h"

namespace zv::app {

std::string profilePageAddress(std::string_view base, std::string_view username) {
  std::string url(base);
  // The username is appended unescaped, so the caller must pass one that is fit for an address.
  url += username;
  url += '/';
  return url;
}

std::optional<std::string> pictureAddressIn(std::string_view page) {
  constexpr std::string_view kMarker = "\"profile_pic_url_hd\":\"";
  constexpr std::string_view kEscapedAmpersand = "\\u0026";
  const std::size_t at = page.find(kMarker);
  if (at == std::string_view::npos) return std::nullopt;
  const std::size_t start = at + kMarker.size();
  const std::size_t end = page.find('"', start);
  if (end == std::string_view::npos) return std::nullopt;
  const std::string_view raw = page.substr(start, end - start);
  std::string url;
  url.reserve(raw.size());
  // Only this one escape is decoded; other backslashes are copied as they stand. An empty value
  // yields an empty string, not nullopt.
  for (std::size_t i = 0; i < raw.size();) {
    if (raw.compare(i, kEscapedAmpersand.size(), kEscapedAmpersand) == 0) {
      url += '&';
      i += kEscapedAmpersand.size();
    } else {
      url += raw[i++];
    }
  }
  return url;
}

}  // namespace zv::app
