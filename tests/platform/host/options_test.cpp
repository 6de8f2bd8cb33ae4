/*
 * Feeds argument lists to parseOptions and checks the fields it fills and the messages it collects
 * in errors.
 */
#include <gtest/gtest.h>

#include "platform/host/internal/options.h"

namespace zv::host {
namespace {

AppOptions parse(std::vector<const char*> args) {
  // parseOptions gets its arguments as main does, with the program name first.
  args.insert(args.begin(), "zorvana");
  return parseOptions(static_cast<int>(args.size()), args.data());
}

TEST(Options, EveryDocumentedOption) {
  // --backend-dir is given as --name=value, the other options that take a value have it as the
  // next argument, so both spellings are covered.
  auto o = parse({"--headless", "--automation", "--data-dir", "/tmp/d", "--lang", "tr", "--clock",
                  "2026-12-23T17:30:00Z", "--seed", "42", "--backend", "embedded", "--backend-dir=/tmp/b",
                  "--frame-rate", "30"});
  EXPECT_TRUE(o.errors.empty());
  EXPECT_TRUE(o.headless);
  EXPECT_TRUE(o.automation);
  EXPECT_EQ(o.dataDir, "/tmp/d");
  EXPECT_EQ(o.lang, "tr");
  EXPECT_EQ(o.clock, "2026-12-23T17:30:00Z");
  EXPECT_EQ(o.seed, 42u);
  EXPECT_EQ(o.backendDir, "/tmp/b");
  EXPECT_EQ(o.frameRate, 30);
}

TEST(Options, BadInputIsReportedNotGuessed) {
  struct Case {
    std::vector<const char*> args;
    std::string error;
  } cases[] = {
      {{"--frame-rate", "0"}, "--frame-rate takes a whole number from 1 to 1000, not \"0\""},
      {{"--seed", "abc"}, "--seed takes a whole number, not \"abc\""},
      {{"--data-dir"}, "--data-dir needs a value"},
      {{"--fly"}, "unknown option --fly"},
  };
  for (auto& c : cases) {
    auto o = parse(c.args);
    // One bad option gives exactly one message, also when --data-dir ends the list and has no
    // value after it.
    ASSERT_EQ(o.errors.size(), 1u) << c.error;
    EXPECT_EQ(o.errors[0], c.error);
  }
  EXPECT_EQ(parse({}).frameRate, 60);
}

}  // namespace
}  // namespace zv::host
