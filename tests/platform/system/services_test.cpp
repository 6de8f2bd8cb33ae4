/*
 * Checks how the start options are turned into a set of system services, and that reachability
 * reports changes only.
 */
#include "platform/system/internal/system_services.h"

#include <gtest/gtest.h>

#include "tests/platform/system/temp_dir.h"

namespace zv::sys {
namespace {

TEST(SystemServices, AutomationOptionsGiveAVirtualClockAndNoLauncher) {
  testing::TempDir root;
  SystemOptions options;
  options.dataDir = root / "device";
  options.language = "tr";
  options.clockStart = parseUtc("2026-12-23T17:30:00Z");
  options.headless = true;
  options.virtualClock = true;
  options.configDir = root / "config";
  // DISPLAY is set and LANG is English, so the empty launcher and the Turkish language must come
  // from the options, not from the environment.
  SystemServices services(options, Environment::fromTable({{"DISPLAY", ":0"}, {"LANG", "en_US.UTF-8"}}));

  EXPECT_EQ(services.data.location(), root / "device");
  EXPECT_TRUE(services.language.isTurkish());
  EXPECT_TRUE(services.clock.isVirtual());
  EXPECT_EQ(services.clock.nowIso(), "2026-12-23T17:30:00Z");
  EXPECT_TRUE(services.urls.launcher().empty());
  EXPECT_EQ(services.credentials->kind(), "sealed file");
  EXPECT_FALSE(services.quit.requested());
  EXPECT_TRUE(services.network.reachable());
}

// A start time alone does not make the clock virtual; that takes the separate option.
TEST(SystemServices, AWindowedRunWithAStartTimeKeepsARealClock) {
  SystemOptions options;
  options.dataDir = "/nonexistent/never-created";
  options.clockStart = parseUtc("2030-01-01T00:00:00Z");
  SystemServices services(options, Environment::fromTable({}));
  EXPECT_FALSE(services.clock.isVirtual());
  // Only the date is compared, because the real clock keeps running.
  EXPECT_EQ(services.clock.nowIso().substr(0, 10), "2030-01-01");
  EXPECT_FALSE(std::filesystem::exists("/nonexistent/never-created"));  // nothing stored yet
}

TEST(Reachability, AnnouncesOnlyChanges) {
  Reachability network;
  std::vector<bool> seen;
  // The subscription is held in a variable so that it lasts through the calls below.
  auto subscription = network.changed.scoped([&](bool reachable) { seen.push_back(reachable); });
  network.setReachable(true);
  network.setReachable(false);
  network.setReachable(false);
  network.setReachable(true);
  // The network starts out reachable, so the first call changes nothing, and neither does the
  // repeated false.
  EXPECT_EQ(seen, (std::vector<bool>{false, true}));
}

}  // namespace
}  // namespace zv::sys
