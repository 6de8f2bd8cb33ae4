/*
 * Checks the include-direction rules at three levels: over the real source tree, over a small tree
 * built in a temporary folder, and by direct calls to the rule and report functions. The table of
 * rows drives the middle one. Each row becomes a source file with one include,
 * findIncludeViolations scans the result, and the file and target pairs it reports must equal the
 * pairs the rows expect. A missed violation and a false alarm therefore both fail.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <utility>

#include "tests/architecture/include_rules.h"
#include "tests/backend/temp_dir.h"

namespace zv::architecture {
namespace {

namespace fs = std::filesystem;

TEST(IncludeDirection, TheSourceTreeIncludesOnlyDownwards) {
  const auto violations = findIncludeViolations(ZV_SOURCE_DIR);
  // The described list goes into the failure message, so one run shows each offending file and
  // line.
  EXPECT_TRUE(violations.empty()) << "includes pointing the wrong way:\n" << describe(violations);
}

// One file per row, its include on line 2 (under a comment line). `resolved` is where the include
// lands when it breaks a rule; empty when the row must pass.
struct Row {
  // Relative to the fixture root. The leading folders decide which layer's rule applies. Each row
  // needs its own path, because a second row with the same one would overwrite the first file.
  const char* file;
  // The whole source line, written out unchanged, so a row can also vary the spacing, use angle
  // brackets or comment the include out.
  const char* include;
  // Relative to the root, so it can differ from the text of the include:
  // "../../app/shell/ayarlar.h" in platform/engine/ lands on app/shell/ayarlar.h. Use an empty
  // string for a passing row, never null, since the test reads its first character.
  const char* resolved;
};

const Row kRows[] = {
    // games/ -> app/ and backend/
    {"games/g/kit_use.cpp", "#include \"games/kit/score_keeper.h\"", ""},
    {"games/g/to_app.cpp", "#include \"app/shell/ayarlar.h\"", "app/shell/ayarlar.h"},
    {"games/g/to_platform.cpp", "#include \"platform/engine/world.h\"", ""},
    {"games/g/to_backend.cpp", "#include \"backend/core.h\"", "backend/core.h"},
    // platform/ -> app/ and games/
    {"platform/backend/embedded.cpp", "#include \"backend/core.h\"", ""},
    {"platform/ui/to_app.cpp", "#include \"app/shell/ayarlar.h\"", "app/shell/ayarlar.h"},
    {"platform/ui/own.cpp", "#include \"platform/render/internal/batch.h\"", ""},
    {"platform/ui/to_games.cpp", "#include \"games/kit/score_keeper.h\"", "games/kit/score_keeper.h"},
    // backend/ -> platform/, app/, games/
    {"backend/reads_table.cpp", "#include \"catalog/games.h\"", ""},
    {"backend/to_platform.cpp", "#include \"platform/engine/world.h\"", "platform/engine/world.h"},
    {"backend/reads_common.cpp", "#include \"common/bounded.h\"", ""},
    {"backend/to_app.cpp", "#include \"app/shell/ayarlar.h\"", "app/shell/ayarlar.h"},
    {"backend/to_games.cpp", "#include \"games/kit/score_keeper.h\"", "games/kit/score_keeper.h"},
    // catalog/ and common/: catalog includes nothing of ours, common only catalog
    {"catalog/table.h", "#include <array>", ""},
    {"catalog/to_common.h", "#include \"common/bounded.h\"", "common/bounded.h"},
    {"common/reads_table.h", "#include \"catalog/games.h\"", ""},
    {"common/to_backend.h", "#include \"backend/core.h\"", "backend/core.h"},
    // app/, games/ and examples/ -> platform/*/internal/
    {"app/shell/public_header.cpp", "#include \"platform/render/render.h\"", ""},
    {"app/shell/to_internal.cpp", "#include \"platform/render/internal/batch.h\"", "platform/render/internal/batch.h"},
    {"games/g/to_internal.cpp", "#include \"platform/ui/internal/deep/router.h\"", "platform/ui/internal/deep/router.h"},
    {"examples/tween.cpp", "#include \"platform/render/render.h\"", ""},
    {"examples/physics.cpp", "#include \"platform/render/internal/batch.h\"", "platform/render/internal/batch.h"},
    // app/ -> backend/ directly
    {"app/shell/client.cpp", "#include \"platform/backend/client.h\"", ""},
    {"app/shell/to_backend.cpp", "#include \"backend/core.h\"", "backend/core.h"},
    // inside app/: settings <- shell <- contest, rewards, ads (side by side) <- scene
    {"app/settings/dil.cpp", "#include \"app/shell/ayarlar.h\"", "app/shell/ayarlar.h"},
    {"app/shell/up_to_contest.cpp", "#include \"app/contest/referrals.h\"", "app/contest/referrals.h"},
    {"app/shell/reads_settings.cpp", "#include \"app/settings/literal_text.h\"", ""},
    {"app/contest/on_shell.cpp", "#include \"app/shell/ayarlar.h\"", ""},
    {"app/contest/to_ads.cpp", "#include \"app/ads/reklam.h\"", "app/ads/reklam.h"},
    {"app/rewards/to_contest.cpp", "#include \"app/contest/referrals.h\"", "app/contest/referrals.h"},
    {"app/ads/to_scene.cpp", "#include \"app/scene/hub_parts.h\"", "app/scene/hub_parts.h"},
    {"app/scene/composes.cpp", "#include \"app/ads/reklam.h\"", ""},
    // the executables sit on top: they may include anything, nothing includes them
    {"apps/zorvana/main.cpp", "#include \"app/shell/ayarlar.h\"", ""},
    {"platform/host/to_apps.cpp", "#include \"apps/zorvana/main.h\"", "apps/zorvana/main.h"},
    // how includes are read: beside the file first, angle brackets too, comments ignored
    {"platform/ui/widgets.cpp", "#include \"games/list.h\"", ""},  // platform/ui/games/list.h
    {"platform/engine/climbs.cpp", "#include \"../../app/shell/ayarlar.h\"", "app/shell/ayarlar.h"},
    {"platform/engine/angled.cpp", "#  include <games/kit/score_keeper.h>", "games/kit/score_keeper.h"},
    {"platform/engine/commented.cpp", "// #include \"app/shell/ayarlar.h\"", ""},
};

// The folders come first because an ofstream does not create them. The stream is a temporary, so
// the text is flushed and the file closed before the function returns.
void writeFile(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

TEST(IncludeDirection, CheckerFindsExactlyTheBadRowsOfAFixtureTree) {
  testing::TempDir tree;
  for (const char* header : {"games/kit/score_keeper.h", "app/shell/ayarlar.h", "platform/engine/world.h",
                             "backend/core.h", "platform/render/internal/batch.h", "catalog/games.h",
                             "common/bounded.h", "platform/render/render.h", "platform/ui/internal/deep/router.h",
                             "platform/backend/client.h", "apps/zorvana/main.h", "platform/ui/games/list.h",
                             "app/contest/referrals.h", "app/settings/literal_text.h", "app/ads/reklam.h",
                             "app/scene/hub_parts.h"})
    writeFile(tree.path() / header, "#pragma once\n");
  for (const auto& row : kRows) writeFile(tree.path() / row.file, std::string("// a fixture\n") + row.include + "\n");

  // Sets make the comparison independent of the order in which the scan visits files.
  std::set<std::pair<std::string, std::string>> expected, found;
  for (const auto& row : kRows)
    if (*row.resolved) expected.insert({row.file, row.resolved});
  const auto violations = findIncludeViolations(tree.path());
  for (const auto& v : violations) {
    found.insert({v.file, v.target});
    EXPECT_EQ(v.line, 2) << v.file;
    EXPECT_FALSE(v.rule.empty()) << v.file;
  }
  EXPECT_EQ(found, expected) << describe(violations);
}

TEST(IncludeDirection, ReportNamesFileLineTargetAndTheAllowedFolders) {
  // The rule function is given two path strings, so neither file has to exist.
  const auto rule = brokenIncludeRule("backend/tree_store.cpp", "platform/engine/world.h");
  ASSERT_TRUE(rule);
  EXPECT_NE(rule->find("backend/ may include only backend/, catalog/, common/"), std::string::npos) << *rule;
  // The exact text is compared, including the newline that ends each entry.
  EXPECT_EQ(describe({{"backend/tree_store.cpp", 7, "platform/engine/world.h", "why"}}),
            "backend/tree_store.cpp:7: includes \"platform/engine/world.h\": why\n");
  EXPECT_FALSE(brokenIncludeRule("backend/tree_store.cpp", "sqlite3.h")) << "headers not of the project are free";
  // Both paths lie under app/, so the top-folder rule has no objection. The refusal has to come
  // from the order of the hub's own parts, and its message lists those instead.
  const auto hubRule = brokenIncludeRule("app/shell/databasee.cpp", "app/contest/referrals.h");
  ASSERT_TRUE(hubRule);
  EXPECT_NE(hubRule->find("app/shell/ may include only app/shell/, app/settings/ of the hub"), std::string::npos)
      << *hubRule;
}

}  // namespace
}  // namespace zv::architecture
