/*
 * Checks how the language is chosen from the --lang option and the environment, and the code
 * reported for each language. The detection cases form a table run through one parameterised test,
 * with the environment passed in as a map, so the machine's own locale has no influence.
 */
#include "platform/system/internal/language.h"

#include <gtest/gtest.h>

namespace zv::sys {
namespace {

// One combination of inputs and the language it must give. Null and the empty string are different
// inputs here: null means not given at all.
struct LanguageCase {
  const char* override;  // nullptr: no --lang
  const char* lcAll;     // nullptr: unset
  const char* lang;
  Language expected;
};

class LanguageDetection : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(LanguageDetection, FollowsOptionThenLcAllThenLang) {
  const LanguageCase& c = GetParam();
  std::map<std::string, std::string, std::less<>> table;
  // A null entry is left out of the table, while an empty one is put in, so both unset and empty
  // variables are covered.
  if (c.lcAll) table["LC_ALL"] = c.lcAll;
  if (c.lang) table["LANG"] = c.lang;
  // Stays without a value when --lang is absent; an empty --lang becomes a present but empty view.
  std::optional<std::string_view> override;
  if (c.override) override = c.override;
  EXPECT_EQ(detectLanguage(override, Environment::fromTable(table)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LanguageDetection,
    ::testing::Values(LanguageCase{nullptr, nullptr, nullptr, Language::English},
                      LanguageCase{nullptr, nullptr, "tr_TR.UTF-8", Language::Turkish},
                      LanguageCase{nullptr, nullptr, "TR", Language::Turkish},
                      LanguageCase{nullptr, nullptr, "en_US.UTF-8", Language::English},
                      LanguageCase{nullptr, nullptr, "C.UTF-8", Language::English},
                      LanguageCase{nullptr, nullptr, "trk", Language::English},     // another language code
                      LanguageCase{nullptr, "tr_TR", "en_US", Language::Turkish},    // LC_ALL outranks LANG
                      LanguageCase{nullptr, "C", "tr_TR.UTF-8", Language::English},
                      LanguageCase{nullptr, "", "tr_TR.UTF-8", Language::Turkish},   // empty counts as unset
                      LanguageCase{"tr", "en_US", "en_US", Language::Turkish},       // --lang outranks both
                      LanguageCase{"en", "tr_TR", "tr_TR", Language::English},
                      LanguageCase{"de", nullptr, "tr_TR", Language::English},       // anything but tr
                      LanguageCase{"", nullptr, "tr_TR", Language::Turkish}));       // empty --lang: environment

// A default-constructed SystemLanguage is not Turkish.
TEST(SystemLanguage, CodeMatchesTheLanguage) {
  EXPECT_EQ(SystemLanguage(Language::Turkish).code(), "tr");
  EXPECT_TRUE(SystemLanguage(Language::Turkish).isTurkish());
  EXPECT_EQ(SystemLanguage(Language::English).code(), "en");
  EXPECT_FALSE(SystemLanguage().isTurkish());
}

}  // namespace
}  // namespace zv::sys
