// A certificate for tests of TLS on loopback: self-signed for 127.0.0.1 (as its subject and as
// its alternative name, which clients that check the address need), valid for a day, made by
// openssl's command line.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

namespace zv::testing {

inline bool opensslInstalled() { return std::filesystem::exists("/usr/bin/openssl"); }

// Writes the certificate and its key; false when openssl failed.
inline bool makeTestCertificate(const std::filesystem::path& cert, const std::filesystem::path& key) {
  const std::string command = "/usr/bin/openssl req -x509 -newkey rsa:2048 -nodes -keyout '" + key.string() +
                              "' -out '" + cert.string() +
                              "' -days 1 -subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 2>/dev/null";
  return std::system(command.c_str()) == 0;
}

}  // namespace zv::testing
