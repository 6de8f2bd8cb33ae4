// The player's own profile, as the hub's start-up fills it from the record: other devices and
// operators write records too, so a value of the wrong kind (an object where the nickname belongs,
// a text where a count belongs) counts as missing, exactly as if the field were absent.
#include <gtest/gtest.h>

#include "tests/app/e2e/hub_session.h"

namespace zv::testing {
namespace {

using nlohmann::json;

struct RecordCase {
  const char* what;
  json nickname, instagram, refcount, totaltime, totalwin;
  // What the profile shows afterwards.
  const char* shownName;
  const char* nameField;
  const char* photoField;
  const char* refCount;
  const char* totalTime;
  const char* totalWins;
};

TEST(HubOwnProfile, ValuesOfTheWrongKindInTheRecordCountAsMissing) {
  const RecordCase cases[] = {
      {"values of the wrong kind", {{"first", "x"}}, {{"name", "y"}}, {{"n", 1}}, "5400000", "<b>9</b>",
       "ZUVuser", "", "", "0", "0d", "0"},
      {"values of the right kind", "Deniz7", "deniz.k", 2, 5400000, 3,
       "Deniz7", "Deniz7", "deniz.k", "2", "1 h", "3"},
  };
  HubSession hub;
  const std::string uid = hub.registerAccount("own@example.com");
  hub.closeDailyReward();
  for (const RecordCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string rec = "/users/" + uid;
    hub.setDb(rec + "/nickname", c.nickname);
    hub.setDb(rec + "/instagram", c.instagram);
    hub.setDb(rec + "/refcount", c.refcount);
    hub.setDb(rec + "/Totaltime", c.totaltime);
    hub.setDb(rec + "/totalwin", c.totalwin);

    // A new visit of the hub runs the profile load again.
    hub.call("ayarlar", "ayarlar", "menuu");
    ASSERT_TRUE(hub.waitFor([&] { return hub.scene() == "menu"; }, 1));
    ASSERT_TRUE(hub.waitSignedIn());
    hub.closeDailyReward();

    EXPECT_EQ(hub.text("//nickname_profil"), c.shownName);
    EXPECT_EQ(hub.text("//nickname"), c.nameField);
    EXPECT_EQ(hub.text("//instagram_input"), c.photoField);
    EXPECT_EQ(hub.text("//ref_count"), c.refCount);
    EXPECT_EQ(hub.text("//totaltime"), c.totalTime);
    EXPECT_EQ(hub.text("//totalwin"), c.totalWins);
  }
}

}  // namespace
}  // namespace zv::testing
