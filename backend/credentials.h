// Random identifiers and secrets, and the one-way forms the backend stores instead of them
// (libsodium: randombytes for randomness, Argon2id for passwords, BLAKE2b for tokens).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zv::backend::core {

// How hard password hashing works. Interactive is libsodium's recommendation for logins; the
// minimum exists so tests can create many accounts quickly.
struct PasswordCost {
  unsigned long long opsLimit;
  std::size_t memLimit;
  static PasswordCost interactive();
  static PasswordCost minimum();
};

// Letters and digits drawn uniformly, e.g. 28 characters for a user id.
std::string randomAlphanumeric(std::size_t length);

std::string hashPassword(std::string_view password, PasswordCost cost);
bool verifyPassword(std::string_view storedHash, std::string_view password);

// Tokens are long random strings, so a fast unkeyed hash is enough to keep them out of the
// database in usable form.
std::string hashToken(std::string_view token);

}  // namespace zv::backend::core
