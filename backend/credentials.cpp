/*
 * Makes random identifiers and the one-way forms of passwords and tokens. Each function that calls
 * into libsodium goes through ensureSodium first, so callers have no set-up step. Password hashes
 * are salted and are checked with verifyPassword, while token hashes are repeatable: equal tokens
 * give equal text.
 */
#include "backend/credentials.h"

#include <sodium.h>

#include <stdexcept>

namespace zv::backend::core {

namespace {
void ensureSodium() {
  // Initialised once, even when threads race here; a failure is remembered, so later calls throw
  // as well.
  static const bool ready = sodium_init() >= 0;
  if (!ready) throw std::runtime_error("libsodium could not be initialised");
}
}  // namespace

PasswordCost PasswordCost::interactive() {
  return {crypto_pwhash_argon2id_OPSLIMIT_INTERACTIVE, crypto_pwhash_argon2id_MEMLIMIT_INTERACTIVE};
}

PasswordCost PasswordCost::minimum() {
  return {crypto_pwhash_argon2id_OPSLIMIT_MIN, crypto_pwhash_argon2id_MEMLIMIT_MIN};
}

std::string randomAlphanumeric(std::size_t length) {
  ensureSodium();
  static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::string out(length, '0');
  // sizeof counts the terminating NUL, so subtracting 1 leaves the 62 letters and digits, indexes
  // 0 to 61.
  for (char& c : out) c = kAlphabet[randombytes_uniform(sizeof(kAlphabet) - 1)];
  return out;
}

std::string hashPassword(std::string_view password, PasswordCost cost) {
  ensureSodium();
  char out[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str_alg(out, password.data(), password.size(), cost.opsLimit, cost.memLimit,
                            crypto_pwhash_ALG_ARGON2ID13) != 0)
    throw std::runtime_error("password hashing ran out of memory");
  // The text carries its own salt and cost, so verifying needs neither.
  return out;
}

bool verifyPassword(std::string_view storedHash, std::string_view password) {
  ensureSodium();
  std::string hash(storedHash);  // needs a terminated string
  return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

std::string hashToken(std::string_view token) {
  ensureSodium();
  unsigned char digest[32];
  crypto_generichash(digest, sizeof digest, reinterpret_cast<const unsigned char*>(token.data()), token.size(),
                     nullptr, 0);
  char hex[sizeof digest * 2 + 1];
  sodium_bin2hex(hex, sizeof hex, digest, sizeof digest);
  return hex;
}

}  // namespace zv::backend::core
