#include "platform/system/internal/sealed_credentials.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <system_error>
#include <vector>

#include "platform/engine/internal/log.h"
#include "platform/system/internal/file_io.h"
#include "platform/system/internal/paths.h"

namespace zv::sys {

namespace fs = std::filesystem;

namespace {

// "ZVC1" + nonce + secretbox(MAC + plain), plain = e-mail length (4 bytes, little-endian) + e-mail
// + password: any bytes go through unchanged.
constexpr char kMagic[4] = {'Z', 'V', 'C', '1'};
constexpr std::size_t kHeader = sizeof kMagic + crypto_secretbox_NONCEBYTES;

using Key = std::array<unsigned char, crypto_secretbox_KEYBYTES>;

// Wipes the secret bytes when it goes away, so a password does not linger in freed memory.
struct Wiped {
  std::string bytes;
  ~Wiped() {
    if (!bytes.empty()) sodium_memzero(bytes.data(), bytes.size());
  }
};

bool sodiumReady() {
  static const bool ready = sodium_init() >= 0;
  return ready;
}

std::string errnoText() { return std::generic_category().message(errno); }

// The most a sealed file can hold: an e-mail address and a password are far smaller, and the
// reader must not take in whatever someone left under the file's name.
constexpr std::size_t kMaxSealedBytes = 64u << 10;

// Keys and sealed files with group or other permissions were tampered with: narrow them again.
// lstat: a link is never followed, so nothing else is changed through one.
void keepOwnerOnly(const fs::path& file) {
  struct stat st {};
  if (::lstat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 077) != 0) {
    log::warn("credentials: " + file.string() + " was readable by others; made owner-only");
    ::chmod(file.c_str(), 0600);
  }
}

std::optional<Key> readKey(const fs::path& keyFile, bool quietIfMissing) {
  keepOwnerOnly(keyFile);
  // A FIFO, a device or a link in the key's place is refused without blocking, as is a key of
  // the wrong size.
  FileRead file = readRegularFile(keyFile, Key().size(), Links::Refuse);
  Wiped raw{file.bytes ? std::move(*file.bytes) : std::string()};
  if (file.refusal == ReadRefusal::Missing) {
    if (!quietIfMissing) log::warn("credentials: key " + keyFile.string() + " is missing");
    return std::nullopt;
  }
  if (raw.bytes.size() != Key().size()) {
    log::warn("credentials: key " + keyFile.string() + " is unreadable" + (file.error.empty() ? "" : " (" + file.error + ")"));
    return std::nullopt;
  }
  Key key;
  std::copy(raw.bytes.begin(), raw.bytes.end(), key.begin());
  return key;
}

// A new key, published with link() so that two processes creating one at once agree on the one
// that got there first instead of overwriting each other's.
std::optional<Key> createKey(const fs::path& keyFile) {
  std::string error;
  if (!ensurePrivateDir(keyFile.parent_path(), &error)) {
    log::error("credentials: cannot keep a key: " + error);
    return std::nullopt;
  }
  Key key;
  crypto_secretbox_keygen(key.data());
  static std::atomic<unsigned> counter{0};
  fs::path temp = keyFile.string() + ".new-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  bool ok = fd >= 0 && ::fchmod(fd, 0600) == 0 &&
            ::write(fd, key.data(), key.size()) == static_cast<ssize_t>(key.size()) && ::fsync(fd) == 0;
  if (fd >= 0) ::close(fd);
  if (!ok) {
    log::error("credentials: cannot write key " + keyFile.string() + ": " + errnoText());
    ::unlink(temp.c_str());
    sodium_memzero(key.data(), key.size());
    return std::nullopt;
  }
  int linked = ::link(temp.c_str(), keyFile.c_str());
  int linkErrno = errno;
  ::unlink(temp.c_str());
  if (linked != 0) {
    sodium_memzero(key.data(), key.size());
    if (linkErrno == EEXIST) return readKey(keyFile, false);
    log::error("credentials: cannot write key " + keyFile.string() + ": " + std::generic_category().message(linkErrno));
    return std::nullopt;
  }
  return key;
}

}  // namespace

SealedFileCredentials::SealedFileCredentials(fs::path sealedFile, fs::path keyFile)
    : sealedFile_(std::move(sealedFile)), keyFile_(std::move(keyFile)) {}

bool SealedFileCredentials::store(std::string_view email, std::string_view password) {
  if (keyFile_.empty()) {
    log::error("credentials: no configuration folder to keep the key in; nothing stored");
    return false;
  }
  if (!sodiumReady()) {
    log::error("credentials: libsodium did not start; nothing stored");
    return false;
  }
  std::optional<Key> key = readKey(keyFile_, true);
  if (!key) {
    // A garbled key cannot open anything stored under it: start over with a fresh one.
    std::error_code ec;
    fs::remove(keyFile_, ec);
    key = createKey(keyFile_);
  }
  if (!key) return false;

  Wiped plain;
  plain.bytes.reserve(4 + email.size() + password.size());  // no reallocation leaves a copy behind
  const auto emailSize = static_cast<std::uint32_t>(email.size());
  for (int shift = 0; shift < 32; shift += 8) plain.bytes.push_back(static_cast<char>((emailSize >> shift) & 0xff));
  plain.bytes.append(email);
  plain.bytes.append(password);
  std::string sealed(kHeader + crypto_secretbox_MACBYTES + plain.bytes.size(), '\0');
  auto* out = reinterpret_cast<unsigned char*>(sealed.data());
  std::copy(std::begin(kMagic), std::end(kMagic), sealed.begin());
  unsigned char* nonce = out + sizeof kMagic;
  randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
  crypto_secretbox_easy(out + kHeader, reinterpret_cast<const unsigned char*>(plain.bytes.data()), plain.bytes.size(),
                        nonce, key->data());
  sodium_memzero(key->data(), key->size());

  std::string error;
  if (!ensureDir(sealedFile_.parent_path(), &error) || !writeFileAtomic(sealedFile_, sealed, 0600, &error)) {
    log::error("credentials: cannot store: " + error);
    return false;
  }
  return true;
}

std::optional<Credentials> SealedFileCredentials::load() {
  if (!sodiumReady()) return std::nullopt;
  keepOwnerOnly(sealedFile_);
  FileRead file = readRegularFile(sealedFile_, kMaxSealedBytes, Links::Refuse);
  if (file.refusal == ReadRefusal::Missing) return std::nullopt;
  const std::optional<std::string>& sealed = file.bytes;
  auto garbled = [&](const std::string& why) -> std::optional<Credentials> {
    log::warn("credentials: " + sealedFile_.string() + " cannot be opened (" + why + "); signing in is needed");
    return std::nullopt;
  };
  if (!sealed) return garbled(file.error);
  if (sealed->size() < kHeader + crypto_secretbox_MACBYTES ||
      !std::equal(std::begin(kMagic), std::end(kMagic), sealed->begin()))
    return garbled("not a sealed credential file");
  std::optional<Key> key = readKey(keyFile_, false);
  if (!key) return garbled("no key");

  const auto* in = reinterpret_cast<const unsigned char*>(sealed->data());
  Wiped plain{std::string(sealed->size() - kHeader - crypto_secretbox_MACBYTES, '\0')};
  int opened = crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.bytes.data()), in + kHeader,
                                          sealed->size() - kHeader, in + sizeof kMagic, key->data());
  sodium_memzero(key->data(), key->size());
  if (opened != 0) return garbled("it does not match its key");

  if (plain.bytes.size() < 4) return garbled("unexpected content");
  std::uint32_t emailSize = 0;
  for (int i = 0; i < 4; ++i) emailSize |= static_cast<std::uint32_t>(static_cast<unsigned char>(plain.bytes[i])) << (8 * i);
  if (emailSize > plain.bytes.size() - 4) return garbled("unexpected content");
  return Credentials{plain.bytes.substr(4, emailSize), plain.bytes.substr(4 + emailSize)};
}

void SealedFileCredentials::clear() {
  std::error_code ec;
  fs::remove(sealedFile_, ec);
}

}  // namespace zv::sys
