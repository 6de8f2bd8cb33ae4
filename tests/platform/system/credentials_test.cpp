/*
 * Checks how a player's sign-in is kept: sealed in a file under the data folder with its key in a
 * separate configuration folder, or in the desktop keyring when a session bus is available. The
 * fixture's tests store through one object and load through a fresh one on the same paths, which
 * stands for a later run of the app. Damaged files must yield no credentials, must not block the
 * load and must not prevent a new store. The remaining tests cover which store is chosen, and the
 * move from an unresponsive keyring to the sealed file.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>

#include "platform/system/internal/credential_store.h"
#include "platform/system/internal/sealed_credentials.h"
#include "platform/system/internal/secret_service_credentials.h"
#include "tests/platform/system/temp_dir.h"

namespace zv::sys {
namespace {

using testing::slurp;
using testing::spit;

// Keeps only the permission bits. A failed stat gives 0xffff, which no masked mode can equal, so a
// missing file fails the comparison.
unsigned modeOf(const std::filesystem::path& p) {
  struct stat st {};
  return ::stat(p.c_str(), &st) == 0 ? (st.st_mode & 0777) : 0xffff;
}

class SealedCredentialsTest : public ::testing::Test {
 protected:
  std::filesystem::path data() const { return root_ / "data"; }
  std::filesystem::path config() const { return root_ / "config" / "zorvana"; }
  // Each call builds a new store over the same two paths, so anything it loads must have come from
  // disk.
  SealedFileCredentials make() const {
    return SealedFileCredentials(data() / SealedFileCredentials::kSealedFileName,
                                 config() / SealedFileCredentials::kKeyFileName);
  }

  testing::TempDir root_;
  // The non-ASCII letters and the embedded NUL followed by "x" catch code that treats the password
  // as a C string, which would lose the end.
  const std::string password_ = std::string("s3cr3t:pässwörd") + '\0' + "x";
};

TEST_F(SealedCredentialsTest, RoundTripIsSealedAndOwnerOnly) {
  SealedFileCredentials store = make();
  ASSERT_TRUE(store.store("ada@example.org", password_));

  auto loaded = make().load();  // another run of the app
  ASSERT_TRUE(loaded);
  EXPECT_EQ(*loaded, (Credentials{"ada@example.org", password_}));

  // Neither the start of the password nor the user name may be readable in the raw bytes.
  const std::string sealed = slurp(store.sealedFile());
  EXPECT_EQ(sealed.find("s3cr3t"), std::string::npos);
  EXPECT_EQ(sealed.find("ada@example.org"), std::string::npos);
  EXPECT_EQ(modeOf(store.sealedFile()), 0600u);
  EXPECT_EQ(modeOf(store.keyFile()), 0600u);
  EXPECT_EQ(modeOf(config()), 0700u);

  // A second store replaces the first, under the same key.
  const std::string key = slurp(store.keyFile());
  // The key file must stay byte for byte the same while the sealed file changes.
  ASSERT_TRUE(store.store("bob@example.org", "other"));
  EXPECT_EQ(make().load(), (Credentials{"bob@example.org", "other"}));
  EXPECT_EQ(slurp(store.keyFile()), key);
  EXPECT_NE(slurp(store.sealedFile()), sealed);
}

TEST_F(SealedCredentialsTest, ClearForgetsThePlayer) {
  SealedFileCredentials store = make();
  // Loading before anything was stored is an ordinary empty result.
  EXPECT_FALSE(store.load());
  ASSERT_TRUE(store.store("ada@example.org", password_));
  store.clear();
  EXPECT_FALSE(store.load());
  EXPECT_FALSE(std::filesystem::exists(store.sealedFile()));
}

// Each entry spoils a freshly stored, valid pair of files in one way. The lambdas capture nothing,
// so they convert to the plain function pointer in the table.
TEST_F(SealedCredentialsTest, DamagedFilesGiveNothing) {
  struct Damage {
    const char* name;
    void (*apply)(const SealedFileCredentials&);
  } damages[] = {
      {"sealed file removed", [](const SealedFileCredentials& s) { std::filesystem::remove(s.sealedFile()); }},
      {"key removed", [](const SealedFileCredentials& s) { std::filesystem::remove(s.keyFile()); }},
      {"one byte flipped",
       [](const SealedFileCredentials& s) {
         std::string bytes = slurp(s.sealedFile());
         // Flips a single bit near the end of the file, leaving its length unchanged.
         bytes[bytes.size() - 3] ^= 0x01;
         spit(s.sealedFile(), bytes);
       }},
      {"truncated", [](const SealedFileCredentials& s) { spit(s.sealedFile(), slurp(s.sealedFile()).substr(0, 30)); }},
      {"plain text", [](const SealedFileCredentials& s) { spit(s.sealedFile(), "ada@example.org\npassword\n"); }},
      {"another key",
       [](const SealedFileCredentials& s) {
         std::string key = slurp(s.keyFile());
         // The key keeps its length and differs in one byte, so a length check alone would not
         // notice.
         key[0] ^= 0x55;
         spit(s.keyFile(), key);
       }},
      {"short key", [](const SealedFileCredentials& s) { spit(s.keyFile(), "tiny"); }},
      // Files that are not what they seem: start-up once hung on a FIFO and read without end.
      {"sealed file is a FIFO",
       [](const SealedFileCredentials& s) {
         std::filesystem::remove(s.sealedFile());
         ::mkfifo(s.sealedFile().c_str(), 0600);
       }},
      {"key is a FIFO",
       [](const SealedFileCredentials& s) {
         std::filesystem::remove(s.keyFile());
         ::mkfifo(s.keyFile().c_str(), 0600);
       }},
      {"key links to /dev/zero",
       [](const SealedFileCredentials& s) {
         // Reading /dev/zero never reaches an end, so a loader that reads until end of file would
         // not return.
         std::filesystem::remove(s.keyFile());
         std::filesystem::create_symlink("/dev/zero", s.keyFile());
       }},
      {"key links to a good copy of itself",
       [](const SealedFileCredentials& s) {
         // The copy holds the right key, so this load can only be refused because the path is a
         // link.
         std::filesystem::copy_file(s.keyFile(), s.keyFile().string() + ".copy");
         std::filesystem::remove(s.keyFile());
         std::filesystem::create_symlink(s.keyFile().string() + ".copy", s.keyFile());
       }},
      {"sealed file is 16 MiB of random bytes",
       [](const SealedFileCredentials& s) { spit(s.sealedFile(), testing::randomBytes(16u << 20)); }},
  };
  for (const auto& damage : damages) {
    SCOPED_TRACE(damage.name);
    // Storing anew on every pass also has to recover from the damage left behind by the previous
    // one.
    SealedFileCredentials store = make();
    ASSERT_TRUE(store.store("ada@example.org", password_));
    damage.apply(store);
    std::optional<Credentials> loaded;
    // The load runs under a guard against blocking, which is given both paths; the result comes
    // back through the captured reference.
    ASSERT_TRUE(testing::returnsWithoutBlocking([&] { loaded = make().load(); }, {store.sealedFile(), store.keyFile()}));
    EXPECT_FALSE(loaded);
    // Signing in again stores afresh, whatever was damaged.
    ASSERT_TRUE(store.store("ada@example.org", password_));
    // Loaded by a fresh store, so the repaired files themselves are what is tested.
    EXPECT_TRUE(make().load());
  }
}

TEST(CredentialStoreChoice, HeadlessAndBusLessRunsUseTheSealedFileWithTheKeyOutsideTheData) {
  testing::TempDir root;
  using Table = std::map<std::string, std::string, std::less<>>;
  // Either condition alone rules out the keyring: a headless run although a bus address is set,
  // and a windowed run without one.
  struct Case {
    bool headless;
    Table env;
  } cases[] = {
      {true, {{"DBUS_SESSION_BUS_ADDRESS", "unix:path=/run/user/1000/bus"}}},
      {false, {}},
  };
  for (const auto& c : cases) {
    auto store = makeCredentialStore(
        {.dataDir = root / "data", .configDir = root / "config", .headless = c.headless}, Environment::fromTable(c.env));
    EXPECT_EQ(store->kind(), "sealed file");
    ASSERT_TRUE(store->store("ada@example.org", "pw"));
    EXPECT_TRUE(std::filesystem::exists(root / "data" / SealedFileCredentials::kSealedFileName));
    EXPECT_TRUE(std::filesystem::exists(root / "config" / SealedFileCredentials::kKeyFileName));
  }
  // Without a configuration folder of its own the key follows XDG_CONFIG_HOME, never the data.
  auto store = makeCredentialStore({.dataDir = root / "data2", .headless = true},
                                   Environment::fromTable({{"XDG_CONFIG_HOME", (root / "xdg").string()}}));
  ASSERT_TRUE(store->store("ada@example.org", "pw"));
  EXPECT_TRUE(std::filesystem::exists(root / "xdg" / "zorvana" / SealedFileCredentials::kKeyFileName));
  // The folder made for the key is closed to other users here too.
  EXPECT_EQ(modeOf(root / "xdg" / "zorvana"), 0700u);
}

// A session bus that is not there, and one that takes the connection but never says a word: either
// way the keyring is given up within its timeout, once, and the sealed file serves instead.
TEST(CredentialStoreChoice, KeyringThatCannotAnswerFallsBackToTheSealedFile) {
  // Without libsecret there is no keyring to time out, so the test has nothing to exercise.
  if (!SecretServiceCredentials::builtIn()) GTEST_SKIP() << "built without libsecret";
  testing::TempDir root;
  const std::filesystem::path silentBus = root / "silent-bus";
  // This socket listens but accept is never called. The kernel still completes a client's connect
  // from the backlog, so the client is connected and then waits for a reply that does not come.
  int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  ASSERT_GE(listener, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::snprintf(address.sun_path, sizeof address.sun_path, "%s", silentBus.c_str());
  ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(::listen(listener, 4), 0);

  // The variable is changed for the whole process, so its old value is copied and put back after
  // the loop.
  const char* previous = getenv("DBUS_SESSION_BUS_ADDRESS");
  const std::string saved = previous ? previous : "";
  for (const std::string& bus : {"unix:path=" + (root / "no-bus").string(), "unix:path=" + silentBus.string()}) {
    SCOPED_TRACE(bus);
    setenv("DBUS_SESSION_BUS_ADDRESS", bus.c_str(), 1);  // libsecret reads the real environment
    auto store = makeCredentialStore({.dataDir = root / "data",
                                      .configDir = root / "config",
                                      .headless = false,
                                      .keyringTimeout = std::chrono::milliseconds(50)},
                                     Environment::fromTable({{"DBUS_SESSION_BUS_ADDRESS", bus}}));
    // Creating the store does not yet reveal that the bus is dead; kind changes only after the
    // first store call has failed over.
    EXPECT_EQ(store->kind(), "keyring");
    auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(store->store("ada@example.org", "pw"));
    // The limit is far above the 50 ms keyring timeout, to allow for a slow machine, yet still
    // catches a wait without end.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(1000));
    EXPECT_EQ(store->kind(), "sealed file");

    // The limit of 20 ms is below the 50 ms timeout, so waiting on the silent bus a second time
    // would show.
    started = std::chrono::steady_clock::now();
    EXPECT_EQ(store->load(), (Credentials{"ada@example.org", "pw"}));
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(20));  // not asked again
  }
  if (previous)
    setenv("DBUS_SESSION_BUS_ADDRESS", saved.c_str(), 1);
  else
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
  ::close(listener);
}

}  // namespace
}  // namespace zv::sys
