// What the account panel tells the player about a failed registration or sign-in: the auth
// service's error text is searched for known phrases, first match wins.
#pragma once

#include <string>
#include <string_view>

namespace zv::app {

std::string registrationErrorToast(std::string_view error, bool turkish);
// Whether the registration error means the address has an account (the panel then switches to
// sign-in mode so one more tap signs in).
bool isEmailInUse(std::string_view error);
std::string signInErrorToast(std::string_view error, bool turkish);
// A short name for an auth error, for the log ("AuthError.WrongPassword: …").
std::string authErrorName(std::string_view error);

}  // namespace zv::app
