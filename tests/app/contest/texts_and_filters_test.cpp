// The contest's texts and filters: edit-field filters, the referral message in both languages,
// the referral order and the total-time format shown on profiles.
#include <gtest/gtest.h>

#include "app/contest/referral_list.h"
#include "app/contest/text_filters.h"
#include "app/settings/literal_text.h"
#include "app/shell/elapsed_time.h"
#include "platform/render/internal/draw/rich_text.h"

namespace zv::app {
namespace {

using backend::core::Json;

// Pins the pure text helpers behind the contest's input fields, share message, referral list and
// profile time against literal expected strings, with no running app. The tests share no state, so
// their order is free. The filter and time tests loop over tables and stream the input into the
// failure, so a new case is one more row. The colour-tag test goes through parseRichText, and the
// order test builds its list from a JSON snapshot.
TEST(EditFilters, EachFieldKeepsOnlyWhatItsRecordFieldAccepts) {
  struct Case {
    // One typed string and what each filter leaves of it. The nickname loses "_" and "." while
    // photoShare keeps them; both drop "-" and letters such as "Ç". The promo column loses only
    // blanks, the no-break space C2 A0 included.
    std::string typed, nickname, photoShare, promo;
  } cases[] = {
      {"ayse_k.99", "aysek99", "ayse_k.99", "ayse_k.99"},
      {"a-b c", "abc", "abc", "a-bc"},
      {"Çiğdem", "idem", "idem", "Çiğdem"},
      {" SUMMER 2026\t", "SUMMER2026", "SUMMER2026", "SUMMER2026"},
      {"no\xC2\xA0" "break", "nobreak", "nobreak", "nobreak"},
      {"", "", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(nicknameCharacters(c.typed), c.nickname) << c.typed;
    EXPECT_EQ(photoShareCharacters(c.typed), c.photoShare) << c.typed;
    EXPECT_EQ(withoutBlanks(c.typed), c.promo) << c.typed;
  }
}

TEST(LiteralText, ColourTagsInAPlayersTextStayLettersInsideARichText) {
  // U+2060, the word joiner, as its three UTF-8 bytes; it has no visible width.
  constexpr std::string_view kJoiner = "\xE2\x81\xA0";
  for (const std::string raw : {"<color=#FF0000>RedBoss</color>", "a<color=red>b", "</color>x", "<<color=\"red\">>",
                                "<COLOR=blue>x</COLOR>"}) {
    const std::string shown = literalText(raw);
    const auto runs = render::parseRichText("won " + shown, Color::white());
    // A tag taken as markup would split the text or change its colour, so one white run shows that
    // none was.
    ASSERT_EQ(runs.size(), 1u) << raw;
    EXPECT_EQ(runs[0].color, Color::white()) << raw;
    std::string letters = runs[0].text;
    // Joiners are removed before comparing, so the check does not depend on where literalText puts
    // them.
    for (std::size_t at; (at = letters.find(kJoiner)) != std::string::npos;) letters.erase(at, kJoiner.size());
    EXPECT_EQ(letters, "won " + raw);
  }
  EXPECT_EQ(literalText("Deniz7 > 3"), "Deniz7 > 3") << "only a \"<\" can open a tag";
}

TEST(ReferralMessage, CarriesTheCodeAndTheStorePageInBothLanguages) {
  EXPECT_EQ(referralShareText(false, "UID42", "https://store/x"),
            "I found a legendary game. You can win a lot of digital codes. Download it too and we win together.\n"
            "My reference code is:\nUID42\n\nClick to download:\nhttps://store/x");
  EXPECT_EQ(referralShareText(true, "UID42", "https://store/x"),
            "Efsane bi oyun buldum, bir sürü oyun kodu kazanabiliyorsun. Sen de indir, birlikte kazanalım.\n"
            "Referans kodum:\nUID42\n\nİndirmek için tıkla:\nhttps://store/x");
}

TEST(ReferralOrder, NewestFirstWithUnknownTimesLast) {
  // The input is deliberately unsorted. "two" holds its time as the string "2000.5", which must
  // still land between 3000 and 1000; "none" has no createdAt.
  Json children =
      Json::array({Json::array({"one", {{"createdAt", 1000}}}), Json::array({"three", {{"createdAt", 3000}}}),
                   Json::array({"none", {{"nickname", "x"}}}), Json::array({"two", {{"createdAt", "2000.5"}}})});
  auto list = backend::Snapshot::ofChildren("users", children).children();
  sortNewestFirst(list);
  std::vector<std::string> order;
  for (auto& s : list) order.push_back(s.key());
  EXPECT_EQ(order, (std::vector<std::string>{"three", "two", "one", "none"}));
}

TEST(TotalTime, HoursElseMinutesElseSecondsElseNew) {
  struct Case {
    // Text, so that rows can hold fractions or no number at all. Only the largest whole unit is
    // shown: 5400000 is 1.5 hours and gives "1 h". The suffix "s" means seconds in English but
    // hours in Turkish, where seconds are "sn".
    const char* millis;
    bool turkish;
    std::string text;
  } cases[] = {
      {"59000", false, "59 s"},    {"0", false, "New"},     {"5400000", false, "1 h"}, {"5400000", true, "1 s"},
      {"59000", true, "59 sn"},    {"60000", false, "1 m"}, {"999", false, "New"},     {"7199999.9", false, "1 h"},
      {"not a number", false, "New"},
  };
  for (const Case& c : cases) EXPECT_EQ(totalTimeText(c.millis, c.turkish), c.text) << c.millis;
}

}  // namespace
}  // namespace zv::app
