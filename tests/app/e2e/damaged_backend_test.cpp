// A damaged backend database on the device, as the player meets it: the app starts, says what
// happened, and offers the account panel on a fresh backend instead of signing in to an account
// that no longer exists.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/app/e2e/hub_session.h"

namespace zv::testing {
namespace {

TEST(HubDamagedBackend, ThePlayerIsToldAndSignsUpAgainOnAFreshBackend) {
  HubSession::Options o;
  o.dataDir = std::filesystem::temp_directory_path() / ("zv-hub-damaged-" + std::to_string(::getpid()));
  std::filesystem::remove_all(o.dataDir);
  {
    HubSession hub(o);
    hub.registerAccount("damaged@example.com");
  }
  const auto database = o.dataDir / "backend" / "backend.sqlite3";
  ASSERT_TRUE(std::filesystem::exists(database));
  std::ofstream(database, std::ios::binary | std::ios::trunc) << "not a database any more";

  {
    HubSession hub(o);
    ASSERT_TRUE(hub.waitFor([&] { return hub.active("//Profile_panel"); }, 5));
    hub.advance(0.5);
    EXPECT_NE(hub.accountToast().find("damaged"), std::string::npos) << hub.accountToast();
    EXPECT_FALSE(hub.active("//profile_close_obje")) << "nobody is signed in";
    hub.registerAccount("again@example.com");
    EXPECT_TRUE(hub.waitSignedIn());
  }
  {
    // The next start is an ordinary one: no message, the new account signs in by itself.
    HubSession hub(o);
    EXPECT_TRUE(hub.waitSignedIn());
    EXPECT_EQ(hub.accountToast().find("damaged"), std::string::npos);
  }
  int keptAside = 0;
  for (const auto& entry : std::filesystem::directory_iterator(o.dataDir / "backend"))
    keptAside += entry.path().filename().string().starts_with("backend.sqlite3.damaged-") ? 1 : 0;
  EXPECT_EQ(keptAside, 1) << "the damaged file is kept, once";
  std::filesystem::remove_all(o.dataDir);
}

}  // namespace
}  // namespace zv::testing
