/*
 * Checks the kit's general helpers: index shuffling, the binary and text forms of dates, stored
 * times, URL escaping, link settings, real-time waits and scene changes. Pure functions are tested
 * with plain TEST; whatever needs preferences, the device clock, opened links, the data folder or
 * a running world uses the KitTest fixture. Its services let a test move the clock by hand and
 * read back which links were opened.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <vector>

#include "games/kit/app_info.h"
#include "games/kit/date_time.h"
#include "games/kit/utilities.h"
#include "platform/engine/internal/prefs_store.h"
#include "platform/engine/internal/random.h"
#include "tests/games/kit/kit_fixture.h"

namespace zv::tovik {
namespace {

using UtilitiesTest = testing::KitTest;

TEST(ShuffleIndices, EmptyAndSingleLists) {
  EXPECT_TRUE(UtilitiesCommon::GenerateShuffleIndices(0).empty());
  // A negative count is treated as an empty list, not as an error.
  EXPECT_TRUE(UtilitiesCommon::GenerateShuffleIndices(-3).empty());
  EXPECT_EQ(UtilitiesCommon::GenerateShuffleIndices(1), std::vector<int>{0});
}

TEST(ShuffleIndices, EveryOrderIsEquallyLikely) {
  // A fixed seed makes the counts below the same on each run.
  Random::seed(7);
  std::map<std::vector<int>, int> seen;
  constexpr int kDraws = 6000;
  for (int i = 0; i < kDraws; ++i) ++seen[UtilitiesCommon::GenerateShuffleIndices(3)];
  // Three indices have 3! = 6 orders, and each must turn up at least once; the loops below see
  // only orders that did.
  ASSERT_EQ(seen.size(), 6u);
  // 1000 expected each; a biased shuffle (swapping with any index) gives 5/27 vs 4/27: ±185.
  for (auto& [order, count] : seen) EXPECT_NEAR(count, kDraws / 6, 120) << order[0] << order[1] << order[2];
  for (auto& [order, count] : seen) {
    // A sorted copy must be 0, 1, 2, which catches a repeated or lost index such as {0, 0, 2}. The
    // map's keys are const, hence the copy.
    std::vector<int> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2}));
  }
}

TEST(DateForm, RoundTripsEveryKindAndTheEdgesOfTheRange) {
  // The largest tick count must fit below the two kind bits, and the value with odd low digits
  // shows that no precision is lost on the way.
  const DateTime cases[] = {
      {0, DateKind::Unspecified},
      {DateTime::kUnixEpochTicks, DateKind::Utc},
      {DateTime::kMaxTicks, DateKind::Local},
      {638'770'000'123'456'789, DateKind::Local},
      {DateTime::kMaxTicks, DateKind::Unspecified},
  };
  for (const DateTime& d : cases) {
    EXPECT_EQ(DateTime::fromBinary(d.toBinary()), d);
    EXPECT_EQ(fromStoredText(toStoredText(d)), d);
  }
  // The kind sits in the top two bits: UTC is bit 62, local time sets the sign bit.
  EXPECT_EQ(DateTime::fromUtcMillis(0).toBinary(), (std::int64_t(1) << 62) + DateTime::kUnixEpochTicks);
  EXPECT_LT((DateTime{1, DateKind::Local}).toBinary(), 0);
  // The whole text must be a number: the leading 12 is not accepted on its own.
  EXPECT_EQ(fromStoredText("12x"), std::nullopt);
  EXPECT_EQ(fromStoredText(""), std::nullopt);
}

TEST_F(UtilitiesTest, StoredTimesComeBackAndMissingOrBadOnesGiveTheDefault) {
  const DateTime when = DateTime::now().plusSeconds(90);
  UtilitiesCommon::StoreTime("T", when);
  // The default passed here differs from the stored time, so a match proves the value came from
  // the store.
  EXPECT_EQ(UtilitiesCommon::GetTime("T", {}), when);
  // Kept as the decimal text of the 64-bit binary form, so the kind is saved along with the ticks.
  EXPECT_EQ(prefs().getString("T"), std::to_string(when.toBinary()));
  const DateTime fallback{42, DateKind::Utc};
  EXPECT_EQ(UtilitiesCommon::GetTime("absent", fallback), fallback);
  prefs().setString("empty", "");
  EXPECT_EQ(UtilitiesCommon::GetTime("empty", fallback), fallback);
  prefs().setString("bad", "yesterday");
  EXPECT_EQ(UtilitiesCommon::GetTime("bad", fallback), fallback);
}

TEST_F(UtilitiesTest, LocalNowFollowsTheDeviceClock) {
  const DateTime before = DateTime::utcNow();
  // Exact equality works because the fixture's clock stands still until a test advances it.
  EXPECT_EQ(before, DateTime::fromUtcMillis(*sys::parseUtc("2026-03-14T09:00:00Z")));
  services().clock.advance(60);
  EXPECT_DOUBLE_EQ(DateTime::utcNow().secondsSince(before), 60);
  EXPECT_EQ(DateTime::now().kind, DateKind::Local);
}

TEST(EscapeUrl, SpacesBecomePercentTwentyAndReservedCharactersAreEscaped) {
  EXPECT_EQ(UtilitiesCommon::EscapeURL("Zorvana [35] Support"), "Zorvana%20%5B35%5D%20Support");
  EXPECT_EQ(UtilitiesCommon::EscapeURL("a+b&c=d"), "a%2Bb%26c%3Dd");
  // Escaping goes by UTF-8 byte, not by character: this one letter is two bytes and becomes two
  // escapes.
  EXPECT_EQ(UtilitiesCommon::EscapeURL("ğ"), "%C4%9F");
  EXPECT_EQ(UtilitiesCommon::EscapeURL(""), "");
}

TEST_F(UtilitiesTest, LinksComeFromTheSettingsCompletedOnceWithTheIds) {
  add<Utilities>("Utilities");
  add<AppInfo>("AppInfo");
  frames(1);
  AppInfo* info = AppInfo::Instance();
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->PLAYSTORE_LINK, "https://play.google.com/store/apps/details?id=[YOUR_BUNDLE_ID]");
  EXPECT_EQ(info->TWITTER_LINK, "https://twitter.com/[YOUR_TWITTER_NAME]");
  // A second frame gives the completion a chance to run again; an id appended twice would show in
  // the link below.
  frames(1);
  EXPECT_EQ(info->FACEBOOK_LINK, "https://www.facebook.com/[YOUR_FACEBOOK_PAGE_ID]") << "completed once only";

  Utilities::RateApp();
  Utilities::OpenTwitterPage();
  Utilities::ContactUs();
  const auto& opened = services().urls.opened();
  ASSERT_EQ(opened.size(), 3u);
  EXPECT_EQ(opened[0], info->PLAYSTORE_LINK) << "the desktop app stands in for the Android build";
  EXPECT_EQ(opened[1], info->TWITTER_LINK);
  // The subject is escaped, brackets included, while the address goes in as it stands.
  EXPECT_EQ(opened[2], "mailto:[YOUR_SUPPORT_EMAIL]?subject=%5BYOUR_APP_NAME%5D%20%5B35%5D%20Support&body=");
}

TEST_F(UtilitiesTest, AnInstallationOverridesTheSettingsInItsDataFolder) {
  std::filesystem::create_directories(dataDir());
  // The temporary stream closes at the end of the statement, so the file is complete before
  // currentLinks() reads it. Each call reads the folder afresh, which is why rewriting the file
  // below takes effect.
  std::ofstream(dataDir() / "kit_links.json") << R"({"SUPPORT_EMAIL": "destek@zorvana.example", "platform": "ios",
                                                     "APPSTORE_ID": "123"})";
  const LinkSettings links = currentLinks();
  EXPECT_EQ(links.SUPPORT_EMAIL, "destek@zorvana.example");
  // The platform key selects which store the link points to, and the id is filled in from the same
  // file.
  EXPECT_EQ(links.storeLink(), "https://apps.apple.com/app/id123");
  EXPECT_EQ(links.APP_NAME, "[YOUR_APP_NAME]") << "keys it leaves out keep the defaults";

  std::ofstream(dataDir() / "kit_links.json") << "not json";
  EXPECT_EQ(currentLinks().SUPPORT_EMAIL, "[YOUR_SUPPORT_EMAIL]") << "a broken override is skipped";
  // The brackets balance and a usable address comes first, yet the default is expected: a refused
  // file is dropped whole, not applied up to the trouble.
  std::ofstream(dataDir() / "kit_links.json") << R"({"SUPPORT_EMAIL": "a@b", "x": )" << std::string(60000, '[')
                                              << std::string(60000, ']') << "}";
  EXPECT_EQ(currentLinks().SUPPORT_EMAIL, "[YOUR_SUPPORT_EMAIL]") << "one nested too deeply is skipped, not parsed";
}

TEST_F(UtilitiesTest, RealSecondsWaitRunsWhileTheGameIsPaused) {
  struct Host : Component {};
  Host* host = add<Host>("host");
  bool done = false;
  // The flag is a parameter, not a capture: the closure is a temporary that dies with this
  // statement, while a coroutine keeps its parameters in its own frame. A capture would dangle
  // after the wait.
  host->startSequence([](bool& flag) -> Sequence {
    co_await UtilitiesCommon::CRWaitForRealSeconds(0.25f);
    flag = true;
  }(done));
  world->time().timeScale = 0;
  // Ten frames make 0.2 s, short of the 0.25 s wait; six more make 0.32 s.
  frames(10, 0.02f);
  EXPECT_FALSE(done);
  frames(6, 0.02f);
  EXPECT_TRUE(done);
}

TEST_F(UtilitiesTest, GoToSceneReplacesTheScene) {
  world->registerScene("GameScene", [](World& w) { w.createObject("board"); });
  UtilitiesCommon::GoToScene("GameScene");
  // Checked without running a frame, so the switch must be complete when GoToScene returns.
  EXPECT_EQ(world->activeSceneName(), "GameScene");
  EXPECT_NE(world->find("board"), nullptr);
}

}  // namespace
}  // namespace zv::tovik
