// Texts that callers look for inside error messages. The account texts are matched by the hub
// phrase by phrase, so they must stay exactly as written.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace zv::backend::core {

namespace errors {
inline constexpr std::string_view kEmailInUse = "The email address is already in use by another account.";
inline constexpr std::string_view kWeakPassword =
    "The given password is invalid. [ Password should be at least 6 characters ]";
inline constexpr std::string_view kWrongPassword = "The password is invalid or the user does not have a password.";
inline constexpr std::string_view kNoSuchUser =
    "There is no user record corresponding to this identifier. The user may have been deleted.";
inline constexpr std::string_view kBadEmail = "The email address is badly formatted.";
inline constexpr std::string_view kPermissionDenied = "Permission denied";
inline constexpr std::string_view kNotSignedIn = "No user is currently signed in.";
inline constexpr std::string_view kCredentialExpired =
    "The user's credential is no longer valid. The user must sign in again.";
inline constexpr std::string_view kResetCodeInvalid = "The password reset code is invalid or has expired.";
inline constexpr std::string_view kInvalidTopic = "Invalid topic name.";
inline constexpr std::string_view kNotRegistered = "Messaging is not registered on this connection.";
inline constexpr std::string_view kUnknownToken = "Unknown registration token.";
inline constexpr std::string_view kConnectionClosed = "Network error: the connection to the backend is closed.";
inline constexpr std::string_view kStorageFailed = "Internal error: the backend could not store the change.";
}  // namespace errors

// A request that the backend refuses; the message goes back to the caller as the fault text.
class RequestError : public std::runtime_error {
 public:
  explicit RequestError(std::string_view message) : std::runtime_error(std::string(message)) {}
};

}  // namespace zv::backend::core
