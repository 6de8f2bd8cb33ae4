// What start-up leaves on the disk and how it meets a damaged backend. Each start runs in a child
// process: the host installs the process's services, and the core leaves behind the connection of
// a database it fails to open, which the leak check of this program would count.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/backend/internal/backend_reset.h"
#include "platform/host/internal/app_host.h"
#include "platform/host/internal/installation_id.h"
#include "tests/platform/system/child_report.h"
#include "tests/platform/system/temp_dir.h"

namespace zv::host {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Starts the host (headless, automation, embedded backend) in a child and reports what it saw.
json startInChild(const AppOptions& options) {
  const std::string report = sys::testing::reportFromChild([&] {
    AppHost host(options);
    return json{{"ok", host.ok()},
                {"error", host.startError()},
                {"reset", host.backendWasReset()},
                {"notice", backend::backendResetNotice()},
                {"claims", json::array({backend::claimBackendResetNotice(), backend::claimBackendResetNotice()})}}
        .dump();
  });
  json r = json::parse(report, nullptr, false);
  if (r.is_discarded()) ADD_FAILURE() << "the child reported nothing";
  return r;
}

AppOptions headless(const fs::path& data, const fs::path& backendDir = {}) {
  AppOptions o;
  o.headless = o.automation = true;
  o.dataDir = data.string();
  o.backendDir = backendDir.string();
  o.clock = "2026-12-23T12:00:00Z";
  return o;
}

unsigned modeOf(const fs::path& p) {
  struct stat st {};
  return ::lstat(p.c_str(), &st) == 0 ? (st.st_mode & 0777) : 0xffff;
}

// Other local users once could read e-mail addresses, password hashes and tokens: with the usual
// umask --backend-dir made its folder 0755 and every database was 0644.
TEST(AppStart, EverythingItMakesIsOwnerOnlyWhateverTheUmask) {
  sys::testing::TempDir root;
  const mode_t before = ::umask(022);
  const fs::path data = root / "device", backendDir = root / "shared" / "backend";
  json started = startInChild(headless(data, backendDir));
  ::umask(before);
  ASSERT_EQ(started["ok"], true) << started.dump();

  struct Expect {
    fs::path path;
    unsigned mode;
  } expected[] = {
      {data, 0700},
      {data / "prefs.db", 0600},
      {data / kInstallationIdFile, 0600},
      {root / "shared", 0700},
      {backendDir, 0700},
      {backendDir / "backend.sqlite3", 0600},
      {backendDir / "outbox", 0700},
      {backendDir / "hosts", 0700},
  };
  for (const auto& e : expected) EXPECT_EQ(modeOf(e.path), e.mode) << e.path;
  for (const auto& entry : fs::recursive_directory_iterator(root.path())) {
    const unsigned mode = modeOf(entry.path());
    EXPECT_EQ(mode & 077, 0u) << entry.path() << " is open to others: " << std::oct << mode;
  }
}

TEST(AppStart, ADamagedBackendStartsAfreshAndTheHubCanTellWhy) {
  sys::testing::TempDir root;
  const fs::path data = root / "device";
  ASSERT_EQ(startInChild(headless(data))["ok"], true);
  std::ofstream(data / "backend" / "backend.sqlite3", std::ios::trunc) << "garbage, not a database";

  json started = startInChild(headless(data));
  EXPECT_EQ(started["ok"], true) << started.dump();
  EXPECT_EQ(started["reset"], true);
  const std::string notice = started.value("notice", "");
  EXPECT_NE(notice.find("file is not a database"), std::string::npos) << notice;
  EXPECT_NE(notice.find("backend.sqlite3.damaged-"), std::string::npos) << notice;
  EXPECT_EQ(started["claims"], json::array({true, false})) << "the hub says it once, not on every return";

  started = startInChild(headless(data));
  EXPECT_EQ(started["reset"], false) << "the fresh backend is kept";
  EXPECT_EQ(started["notice"], "");
  EXPECT_EQ(started["claims"], json::array({false, false}));
}

}  // namespace
}  // namespace zv::host
