// Credentials in a file sealed with libsodium's secretbox (XSalsa20-Poly1305). The key is a separate
// file in the user's configuration folder, so a copy of the data folder alone reveals nothing; both
// files are owner-only (0600) in owner-only folders.
#pragma once

#include <filesystem>

#include "platform/system/internal/credential_store.h"

namespace zv::sys {

class SealedFileCredentials : public CredentialStore {
 public:
  static constexpr const char* kSealedFileName = "credentials.sealed";
  static constexpr const char* kKeyFileName = "credentials.key";

  SealedFileCredentials(std::filesystem::path sealedFile, std::filesystem::path keyFile);

  bool store(std::string_view email, std::string_view password) override;
  std::optional<Credentials> load() override;
  void clear() override;
  std::string_view kind() const override { return "sealed file"; }

  const std::filesystem::path& sealedFile() const { return sealedFile_; }
  const std::filesystem::path& keyFile() const { return keyFile_; }

 private:
  std::filesystem::path sealedFile_;
  std::filesystem::path keyFile_;
};

}  // namespace zv::sys
