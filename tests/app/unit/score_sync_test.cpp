/*
 * Covers the exchange of game scores between the device's preferences and the player's record.
 * Upload builds one map with a path for each game, restore overwrites the local scores from a
 * record, and a day mark tells whether the stored scores are from another day.
 */
#include <gtest/gtest.h>

#include "app/shell/score_sync.h"
#include "platform/engine/internal/prefs_store.h"

namespace zv::app {
namespace {

using nlohmann::json;

TEST(ScoreUpload, OneMapOfAllEightKeysWithZeroForAbsent) {
  PrefsStore prefs;
  prefs.setInt("hexa", 120);
  prefs.setInt("720", 5);
  const auto map = scoreUploadMap(prefs);
  // Stops the test here on a wrong map, since map.at below throws for a missing key.
  ASSERT_EQ(map.size(), 8u);
  for (const char* key : {"/stacktheblocks/", "/hexa/", "/spinbreakout/", "/match3030/", "/roundball/", "/mergechain/",
                          "/720/", "/ShootyClocks/"})
    ASSERT_TRUE(map.count(key)) << key;
  EXPECT_EQ(std::get<std::int32_t>(map.at("/hexa/")), 120);
  EXPECT_EQ(std::get<std::int32_t>(map.at("/720/")), 5);
  EXPECT_EQ(std::get<std::int32_t>(map.at("/roundball/")), 0) << "absent uploads 0, lowering the record";
}

TEST(ScoreRestore, TheRecordWinsAndAbsentKeysBecomeZero) {
  PrefsStore prefs;
  prefs.setInt("roundball", 300);
  prefs.setInt("hexa", 1);
  const auto record = backend::Snapshot::ofValue("uid", json{{"hexa", 42}, {"ShootyClocks", "17"}, {"coin", 9}});
  restoreScoresFromRecord(record, prefs);
  // The record's 42 replaces the local 1, and roundball's local 300 falls to 0 because the record
  // lacks it.
  EXPECT_EQ(prefs.getInt("hexa"), 42);
  EXPECT_EQ(prefs.getInt("ShootyClocks"), 17) << "values are read as text and parsed";
  EXPECT_EQ(prefs.getInt("roundball"), 0);
  EXPECT_TRUE(prefs.hasKey("mergechain"));
}

TEST(ScoreDay, UnknownDayIsTakenAsToday) {
  PrefsStore prefs;
  EXPECT_FALSE(scoresBelongToOtherDay(prefs, 20000)) << "no mark yet: keep the device's scores";
  markScoresDay(prefs, 20000);
  EXPECT_FALSE(scoresBelongToOtherDay(prefs, 20000));
  EXPECT_TRUE(scoresBelongToOtherDay(prefs, 20001));
}

}  // namespace
}  // namespace zv::app
