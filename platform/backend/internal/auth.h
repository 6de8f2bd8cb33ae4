// E-mail/password accounts. A successful create or sign-in makes the user current; the
// state-changed event fires (from the queue) whenever the current user changes. Callers tell
// failures apart by phrases in the error text, e.g. "The email address is already in use by
// another account", "The given password is invalid", "The password is invalid or the user does
// not have a password", "There is no user record corresponding to this identifier",
// "The email address is badly formatted".
#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "platform/backend/internal/client_core.h"
#include "platform/backend/internal/completion.h"

namespace zv::backend {

class Auth {
 public:
  explicit Auth(std::shared_ptr<ClientCore> core) : core_(std::move(core)) {}

  Pending<User> createUser(std::string_view email, std::string_view password) const;
  Pending<User> signIn(std::string_view email, std::string_view password) const;
  // The reset code goes out as a mail (the backend's outbox).
  Pending<void> sendPasswordResetEmail(std::string_view email) const;
  std::optional<User> currentUser() const { return core_->user(); }
  // Deletes the account (not its record in the database) and signs out.
  Pending<void> deleteCurrentUser() const;
  // Takes effect at once; the backend ends the user's connection (on-disconnect writes run).
  void signOut() const;
  Event<std::optional<User>>& stateChanged() const { return core_->stateChanged; }

 private:
  Pending<User> signInWith(const char* op, std::string_view email, std::string_view password) const;
  std::shared_ptr<ClientCore> core_;
};

}  // namespace zv::backend
