#include "platform/system/internal/language.h"

#include <cctype>

namespace zv::sys {

bool isTurkishTag(std::string_view tag) {
  if (tag.size() < 2) return false;
  if (std::tolower(static_cast<unsigned char>(tag[0])) != 't' || std::tolower(static_cast<unsigned char>(tag[1])) != 'r')
    return false;
  // "tr" alone or followed by a territory, codeset or modifier: not "trk" or "trv".
  return tag.size() == 2 || tag[2] == '_' || tag[2] == '-' || tag[2] == '.' || tag[2] == '@';
}

Language detectLanguage(std::optional<std::string_view> override, const Environment& env) {
  if (override && !override->empty()) return isTurkishTag(*override) ? Language::Turkish : Language::English;
  for (const char* variable : {"LC_ALL", "LANG"})
    if (auto value = env.nonEmpty(variable)) return isTurkishTag(*value) ? Language::Turkish : Language::English;
  return Language::English;
}

}  // namespace zv::sys
