/*
 * Exercises the preference store against real files: values and their types across a reopen, file
 * modes, key spaces, the process-wide instance, a writer killed mid-write, and damaged or
 * unopenable files. The fixture gives a test its own temporary folder, and persistence is checked
 * by letting one store go out of scope and opening another on the same path. Damaged files come
 * from generator functions passed as test parameters. The tests of bad files read the shared log
 * from a remembered line count, so that earlier messages do not disturb them.
 */
#include "platform/engine/internal/prefs_store.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <random>
#include <string>

#include "platform/engine/internal/log.h"

namespace zv {
namespace {

namespace fs = std::filesystem;

class PrefsStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the X's in place, so the pattern must be a writable array and not a
    // string literal.
    char pattern[] = "/tmp/zv-prefs-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir_ = pattern;
    file_ = dir_ / PrefsStore::kFileName;
  }
  void TearDown() override {
    // The process store may still be open on a file in dir_, so it is closed before the folder
    // goes.
    PrefsStore::closeInstance();
    fs::remove_all(dir_);
  }

  std::vector<fs::path> corruptCopies() const {
    std::vector<fs::path> out;
    for (auto& entry : fs::directory_iterator(dir_))
      if (entry.path().filename().string().starts_with("prefs.db.corrupt-")) out.push_back(entry.path());
    return out;
  }

  fs::path dir_;
  fs::path file_;
};

TEST_F(PrefsStoreTest, ValuesKeepTheirTypeAcrossReopen) {
  // Appending '\0' as a char puts a real NUL inside the string; a store that treated text as a C
  // string would lose "tail".
  const std::string text = std::string("Merhaba dünya, ığüşöç İ") + '\0' + "tail";
  {
    PrefsStore store(file_);
    ASSERT_TRUE(store.persistent());
    store.setInt("max", std::numeric_limits<std::int32_t>::max());
    store.setInt("min", std::numeric_limits<std::int32_t>::min());
    store.setFloat("volume", 0.1f);
    store.setFloat("nan", std::numeric_limits<float>::quiet_NaN());
    store.setFloat("negzero", 0.0f);
    store.setFloat("negzero", -0.0f);  // bit-different from the stored 0: must reach the file
    store.setString("text", text);
    store.setString("empty", "");
    store.setFloat("retyped", 2.5f);
    store.setInt("retyped", 7);
  }
  PrefsStore store(file_);
  EXPECT_EQ(store.getInt("max"), std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(store.getInt("min"), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(store.getFloat("volume"), 0.1f);
  EXPECT_TRUE(std::isnan(store.getFloat("nan")));
  // -0.0f compares equal to 0.0f, so only the sign bit tells whether the second write arrived. The
  // default 1.0f has a clear sign bit, which makes a missing key fail too.
  EXPECT_TRUE(std::signbit(store.getFloat("negzero", 1.0f)));
  EXPECT_EQ(store.getString("text"), text);
  // getString would return "" for a missing key as well, so get is used to show that the empty
  // string was really stored.
  ASSERT_TRUE(store.get("empty"));
  EXPECT_EQ(*store.get("empty"), PrefValue(std::string()));
  EXPECT_EQ(prefTypeOf(*store.get("retyped")), PrefType::Int);
  EXPECT_EQ(prefTypeOf(*store.get("volume")), PrefType::Float);
  EXPECT_EQ(prefTypeOf(*store.get("text")), PrefType::String);
}

// The store was 0644 with the usual umask, readable by every local user; a file an earlier build
// left open to others is narrowed too.
TEST_F(PrefsStoreTest, TheFilesAreOwnerOnlyWhateverTheUmask) {
  auto modeOf = [](const fs::path& p) {
    struct stat st {};
    // A missing file yields 0xffff, which no masked mode can equal, so absence shows up as a
    // mismatch.
    return ::stat(p.c_str(), &st) == 0 ? (st.st_mode & 0777) : 0xffffu;
  };
  const mode_t before = ::umask(022);
  for (bool leftByAnEarlierBuild : {false, true}) {
    SCOPED_TRACE(leftByAnEarlierBuild ? "left 0644 by an earlier build" : "new");
    // The second pass reuses the file from the first, widened to 0644 while no store has it open.
    if (leftByAnEarlierBuild) fs::permissions(file_, fs::perms(0644));
    PrefsStore store(file_);
    store.setInt("coin", 5);
    // The modes are read while the store is open, since SQLite normally deletes the -wal and -shm
    // files when the last connection closes.
    for (const char* suffix : {"", "-wal", "-shm"}) EXPECT_EQ(modeOf(file_.string() + suffix), 0600u) << suffix;
  }
  ::umask(before);
}

TEST_F(PrefsStoreTest, AbsentOrOtherTypedKeysReadAsTheDefault) {
  PrefsStore store(file_);
  store.setFloat("f", 1.5f);
  store.setString("s", "12");
  store.setInt("i", 3);

  EXPECT_EQ(store.getInt("missing"), 0);
  EXPECT_EQ(store.getInt("missing", -4), -4);
  EXPECT_EQ(store.getString("missing"), "");
  EXPECT_FALSE(store.hasKey("missing"));
  EXPECT_FALSE(store.get("missing"));

  // No conversion between types: a text "12" is not the integer 12.
  EXPECT_EQ(store.getInt("f", -1), -1);
  EXPECT_EQ(store.getInt("s", -1), -1);
  EXPECT_EQ(store.getFloat("i", -1.0f), -1.0f);
  EXPECT_EQ(store.getString("i", "d"), "d");
  EXPECT_TRUE(store.hasKey("s"));
}

TEST_F(PrefsStoreTest, KeySpacesAreSeparateAndDeletesPersist) {
  {
    PrefsStore store(file_);
    PrefsSpace own = store.space("shootyclocks");
    store.setInt("TOVIK_COINS", 5);
    own.setInt("TOVIK_COINS", 9);
    own.setInt("MutePreference", 1);
    store.setInt("MusicPreference", 1);
    EXPECT_EQ(store.getInt("TOVIK_COINS"), 5);
    EXPECT_EQ(own.getInt("TOVIK_COINS"), 9);
    EXPECT_FALSE(store.hasKey("MutePreference"));
    EXPECT_FALSE(own.hasKey("MusicPreference"));
    EXPECT_EQ(own.keys(), (std::vector<std::string>{"MutePreference", "TOVIK_COINS"}));

    own.deleteKey("MutePreference");
    store.deleteKey("MusicPreference");
  }
  {
    PrefsStore store(file_);
    EXPECT_EQ(store.getInt("TOVIK_COINS"), 5);
    EXPECT_EQ(store.space("shootyclocks").getInt("TOVIK_COINS"), 9);
    EXPECT_FALSE(store.space("shootyclocks").hasKey("MutePreference"));
    EXPECT_FALSE(store.hasKey("MusicPreference"));

    store.space("shootyclocks").deleteAll();  // its own keys only
    EXPECT_EQ(store.getInt("TOVIK_COINS"), 5);
  }
  {
    PrefsStore store(file_);
    EXPECT_FALSE(store.space("shootyclocks").hasKey("TOVIK_COINS"));
    store.space("other").setString("k", "v");
    store.deleteAll();  // every space
  }
  PrefsStore store(file_);
  EXPECT_FALSE(store.hasKey("TOVIK_COINS"));
  EXPECT_FALSE(store.space("other").hasKey("k"));
}

TEST_F(PrefsStoreTest, ProcessStoreIsInMemoryUntilOpened) {
  PrefsStore::instance().setInt("early", 1);
  EXPECT_FALSE(PrefsStore::instance().persistent());

  PrefsStore::open(dir_).setInt("best", 42);
  EXPECT_TRUE(PrefsStore::instance().persistent());
  // Opening replaces the in-memory store and carries nothing over from it.
  EXPECT_FALSE(PrefsStore::instance().hasKey("early"));
  PrefsStore::closeInstance();

  EXPECT_EQ(PrefsStore::open(dir_).getInt("best"), 42);
}

// A child writes in a loop and reports each completed write through a pipe; it is killed at a
// random moment. The reopened store must hold the last reported value or the one in flight.
std::string payloadFor(int i) { return "value " + std::to_string(i) + " " + std::string(3000, static_cast<char>('a' + i % 26)); }

TEST_F(PrefsStoreTest, KillAtAnyMomentLeavesTheOldOrTheNewValue) {
  // A new seed per run varies the kill delays, and the trace prints it on failure. It repeats the
  // delays but not how far the child gets in them.
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  // The counter found in the store at the end of a round. The next child starts at last + 1, so
  // the numbers keep rising over the six rounds.
  int last = 0;
  for (int round = 0; round < 6; ++round) {
    int acks[2];
    ASSERT_EQ(::pipe(acks), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(acks[0]);
      log::setEchoToStderr(false);
      PrefsStore store(file_);
      // The number goes to the pipe only after both writes have returned, so a reported i means
      // that counter and payload i are done. The loop has no exit but a failed pipe write;
      // normally SIGKILL ends it.
      for (int i = last + 1;; ++i) {
        store.setInt("counter", i);
        store.setString("payload", payloadFor(i));
        if (::write(acks[1], &i, sizeof i) != sizeof i) ::_exit(1);
      }
    }
    ::close(acks[1]);
    ::fcntl(acks[0], F_SETFL, O_NONBLOCK);

    int acked = last;
    // The pipe is non-blocking, so the loop ends once it is empty and acked holds the newest
    // number read.
    auto drain = [&] {
      int value;
      while (::read(acks[0], &value, sizeof value) == sizeof value) acked = value;
    };
    // Kill only once writing is under way, then at a random point within the next few ms.
    pollfd first{acks[0], POLLIN, 0};
    ASSERT_EQ(::poll(&first, 1, 5000), 1);
    const auto killAt = std::chrono::steady_clock::now() + std::chrono::microseconds(random() % 8000);
    while (std::chrono::steady_clock::now() < killAt) drain();
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    // Reports sent between the last drain and the kill are still in the pipe; missing them would
    // leave acked too low for the checks below.
    drain();
    ::close(acks[0]);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended by itself";
    ASSERT_GT(acked, last);

    PrefsStore store(file_);
    ASSERT_TRUE(store.persistent());
    const int counter = store.getInt("counter", -1);
    const std::string payload = store.getString("payload");
    // With acked at 57 the child died somewhere around step 58: counter is 57 if its write had not
    // landed and 58 if it had. The default -1 matches neither, so a lost key fails.
    EXPECT_TRUE(counter == acked || counter == acked + 1) << "acked " << acked << ", found " << counter;
    EXPECT_TRUE(payload == payloadFor(acked) || payload == payloadFor(acked + 1)) << payload.substr(0, 20);
    // The text is written after the number, so it is never ahead of it.
    if (payload == payloadFor(acked + 1)) {
      EXPECT_EQ(counter, acked + 1);
    }
    last = counter;
  }
  EXPECT_TRUE(corruptCopies().empty());
}

struct BadFile {
  const char* name;
  // Builds the file's bytes. Only truncatedStore opens a store at the path, to have a valid one to
  // cut; the other generators do not need it.
  std::string (*bytes)(const fs::path& validStore);
};

std::string randomBytes(const fs::path&) {
  std::mt19937 random(7);
  std::string out(8192, '\0');
  for (auto& c : out) c = static_cast<char>(random());
  return out;
}

// The explicit length 16 keeps the final NUL, which belongs to SQLite's 16-byte file header;
// without it the string would stop before that NUL.
std::string garbageAfterHeader(const fs::path& valid) {
  return std::string("SQLite format 3\0", 16) + randomBytes(valid);
}

// A real store cut in half: the header is fine, the pages it names are gone.
std::string truncatedStore(const fs::path& scratch) {
  {
    PrefsStore store(scratch);
    for (int i = 0; i < 400; ++i) store.setString("key" + std::to_string(i), std::string(200, 'x'));
    // Flushed, then closed at the end of the block, so that the file read below holds the data.
    store.flush();
  }
  std::ifstream in(scratch, std::ios::binary);
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return all.substr(0, all.size() / 2);
}

class PrefsCorruptFileTest : public PrefsStoreTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(PrefsCorruptFileTest, IsLoggedKeptAsideAndReplacedByAnEmptyStore) {
  const std::string bad = GetParam().bytes(dir_ / "scratch" / "prefs.db");
  {
    std::ofstream out(file_, std::ios::binary);
    out << bad;
  }
  const std::size_t firstLine = log::lineCount();
  {
    PrefsStore store(file_);
    EXPECT_TRUE(store.persistent());
    // key0 is in the valid store that the truncated file is cut from, so finding it would mean
    // that the damaged content was used.
    EXPECT_FALSE(store.hasKey("key0"));
    store.setInt("after", 1);
  }
  auto lines = log::linesSince(firstLine);
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines.front().find("unreadable"), std::string::npos) << lines.front();

  auto copies = corruptCopies();
  ASSERT_EQ(copies.size(), 1u);
  std::ifstream kept(copies[0], std::ios::binary);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>()), bad);

  // The new store is a healthy one: it keeps what was written and needs no second rescue.
  PrefsStore again(file_);
  EXPECT_EQ(again.getInt("after"), 1);
  EXPECT_EQ(corruptCopies().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(BadFiles, PrefsCorruptFileTest,
                         ::testing::Values(BadFile{"random_bytes", randomBytes},
                                           BadFile{"garbage_after_header", garbageAfterHeader},
                                           BadFile{"truncated", truncatedStore}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrefsStoreTest, UnopenableFileFallsBackToMemory) {
  // The store's folder is a plain file: nothing can be created in it, nor moved aside.
  fs::path blocked = dir_ / "not-a-folder";
  std::ofstream(blocked) << "x";
  const std::size_t firstLine = log::lineCount();
  // A path below a plain file cannot be opened whatever the permissions, so this holds for root as
  // well.
  PrefsStore store(blocked / PrefsStore::kFileName);
  EXPECT_FALSE(store.persistent());
  store.setInt("still", 3);
  EXPECT_EQ(store.getInt("still"), 3);
  auto lines = log::linesSince(firstLine);
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines.back().find("memory only"), std::string::npos) << lines.back();
}

}  // namespace
}  // namespace zv
