// The device's system language. The app speaks Turkish on a Turkish system and English on every
// other one, so the only question asked of the system is "is it Turkish?".
#pragma once

#include <optional>
#include <string_view>

#include "platform/system/internal/environment.h"

namespace zv::sys {

enum class Language { English, Turkish };

// `tr`, `tr_TR.UTF-8`, `TR-tr`: a locale or language tag whose language part is "tr".
bool isTurkishTag(std::string_view tag);

// The --lang option wins when given (non-empty); otherwise LC_ALL, then LANG, as the C library
// ranks them for messages.
Language detectLanguage(std::optional<std::string_view> override, const Environment& env);

class SystemLanguage {
 public:
  explicit SystemLanguage(Language language = Language::English) : language_(language) {}
  Language language() const { return language_; }
  bool isTurkish() const { return language_ == Language::Turkish; }
  std::string_view code() const { return isTurkish() ? "tr" : "en"; }

 private:
  Language language_;
};

}  // namespace zv::sys
