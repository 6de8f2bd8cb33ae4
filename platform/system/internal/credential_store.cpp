#include "platform/system/internal/credential_store.h"

#include "platform/engine/internal/log.h"
#include "platform/system/internal/paths.h"
#include "platform/system/internal/sealed_credentials.h"
#include "platform/system/internal/secret_service_credentials.h"

namespace zv::sys {

namespace fs = std::filesystem;

namespace {

// The keyring first; the sealed file when the keyring cannot be reached. After one failure the
// keyring is left alone for the rest of the run, so a missing daemon costs one timeout, not one
// per call.
class KeyringWithFallback : public CredentialStore {
 public:
  KeyringWithFallback(std::unique_ptr<SecretServiceCredentials> keyring, std::unique_ptr<SealedFileCredentials> file)
      : keyring_(std::move(keyring)), file_(std::move(file)) {}

  bool store(std::string_view email, std::string_view password) override {
    if (keyringUsable() && keyring_->store(email, password)) {
      file_->clear();  // no second copy left behind from a run without the keyring
      return true;
    }
    noteFailure();
    return file_->store(email, password);
  }

  std::optional<Credentials> load() override {
    if (keyringUsable()) {
      if (auto found = keyring_->load()) return found;
      noteFailure();
    }
    // Stored by an earlier run that had no keyring.
    return file_->load();
  }

  void clear() override {
    if (keyringUsable()) {
      keyring_->clear();
      noteFailure();
    }
    file_->clear();
  }

  std::string_view kind() const override { return keyringDown_ ? file_->kind() : keyring_->kind(); }

 private:
  bool keyringUsable() const { return !keyringDown_; }
  void noteFailure() {
    if (!keyring_->lastCallFailed() || keyringDown_) return;
    keyringDown_ = true;
    log::warn("credentials: the keyring is not reachable (" + keyring_->lastError() + "); using the sealed file");
  }

  std::unique_ptr<SecretServiceCredentials> keyring_;
  std::unique_ptr<SealedFileCredentials> file_;
  bool keyringDown_ = false;
};

}  // namespace

std::unique_ptr<CredentialStore> makeCredentialStore(const CredentialOptions& options, const Environment& env) {
  fs::path configDir = options.configDir.empty() ? defaultConfigDir(env) : options.configDir;
  if (configDir.empty()) log::warn("credentials: no home or configuration folder; nothing can be stored");
  // An empty key path makes every store fail (logged) rather than put the key beside the data.
  fs::path keyFile = configDir.empty() ? fs::path() : configDir / SealedFileCredentials::kKeyFileName;
  auto file = std::make_unique<SealedFileCredentials>(options.dataDir / SealedFileCredentials::kSealedFileName, keyFile);

  const bool keyringPossible =
      !options.headless && SecretServiceCredentials::builtIn() && env.nonEmpty("DBUS_SESSION_BUS_ADDRESS");
  if (!keyringPossible) return file;

  std::error_code ec;
  fs::path scope = fs::weakly_canonical(fs::absolute(options.dataDir, ec), ec);
  auto keyring = std::make_unique<SecretServiceCredentials>(scope.string(), options.keyringTimeout);
  return std::make_unique<KeyringWithFallback>(std::move(keyring), std::move(file));
}

}  // namespace zv::sys
