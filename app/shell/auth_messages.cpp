/*
 * Turns the auth service's English error text into a toast in the player's language or a short log
 * name. Each function searches the text for the phrases below and returns a general answer when
 * none fits. The phrases have to follow the service's wording: if that changes, the general
 * answers appear instead.
 */
#include "app/shell/auth_messages.h"

namespace zv::app {

namespace {
constexpr std::string_view kInUse = "The email address is already in use by another account";
constexpr std::string_view kWeak = "The given password is invalid";
// Neither this phrase nor kWeak contains the other, so a wrong password is not taken for a weak
// one, whichever is tested first.
constexpr std::string_view kWrongPassword = "The password is invalid or the user does not have a password";
constexpr std::string_view kNoUser =
    "There is no user record corresponding to this identifier. The user may have been deleted";
constexpr std::string_view kBadEmail = "The email address is badly formatted";

// Finds the phrase anywhere in the text, so a prefix or suffix around it does no harm, but upper
// and lower case must match.
bool has(std::string_view text, std::string_view phrase) { return text.find(phrase) != std::string_view::npos; }
std::string pick(bool tr, std::string_view turkish, std::string_view english) {
  return std::string(tr ? turkish : english);
}
}  // namespace

bool isEmailInUse(std::string_view error) { return has(error, kInUse); }

// Two causes have a text of their own; another one, such as a badly formatted address, gets the
// general failure.
std::string registrationErrorToast(std::string_view error, bool tr) {
  if (has(error, kInUse)) return pick(tr, "E-postaya ait bir hesap zaten mevcut", "An account for this email already exists");
  if (has(error, kWeak)) return pick(tr, "Şifre en az 6 karakterden oluşmalıdır", "Password must be at least 6 characters");
  return pick(tr, "Üyelik başarısız oldu", "Membership failed");
}

std::string signInErrorToast(std::string_view error, bool tr) {
  if (has(error, kWrongPassword)) return pick(tr, "Sanırım şifreni unuttun :/", "I think you forgot your password :/");
  if (has(error, kNoUser)) return pick(tr, "Böyle bir kullanıcı yok :(", "There is no such user :(");
  if (has(error, kBadEmail)) return pick(tr, "E-postanızı doğru girmelisiniz", "You must enter your email correctly");
  return pick(tr, "İşlem yapılamadı. Tekrar deneyin", "Operation failed. Try again");
}

// Also tells apart a network failure and an outdated credential, which the toasts report in
// general words.
std::string authErrorName(std::string_view error) {
  if (has(error, kInUse)) return "EmailAlreadyInUse";
  if (has(error, kWeak)) return "WeakPassword";
  if (has(error, kWrongPassword)) return "WrongPassword";
  if (has(error, kNoUser)) return "UserNotFound";
  if (has(error, kBadEmail)) return "InvalidEmail";
  if (has(error, "Network error")) return "NetworkRequestFailed";
  if (has(error, "credential is no longer valid")) return "RequiresRecentLogin";
  return "Failure";
}

}  // namespace zv::app
