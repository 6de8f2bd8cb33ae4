/*
 * Judges an address by its text alone: forbidden bytes first, then the scheme, then whether a host
 * is left once user info and port are cut away.
 */
#include "platform/http/internal/web_address.h"

#include <cctype>

namespace zv::http {

namespace {

// Only the text is folded, so the prefix must be given in lower case.
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

}  // namespace

bool isWebAddress(std::string_view url) {
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7F) return false;
  std::string_view rest;
  if (startsWithNoCase(url, "https://")) rest = url.substr(8);
  else if (startsWithNoCase(url, "http://")) rest = url.substr(7);
  else return false;
  // The host part ends at the first '/', '?' or '#'; user info ("a@") does not count as a host.
  const std::size_t end = rest.find_first_of("/?#");
  std::string_view authority = rest.substr(0, end);
  if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos) authority = authority.substr(at + 1);
  // A ']' marks a bracketed IPv6 host, whose own colons are no port. "host:80" becomes "host";
  // ":80" becomes empty and is refused.
  if (const std::size_t colon = authority.rfind(':');
      colon != std::string_view::npos && authority.find(']') == std::string_view::npos)
    authority = authority.substr(0, colon);
  return !authority.empty();
}

}  // namespace zv::http
