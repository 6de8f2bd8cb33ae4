/*
 * Turns account calls into requests on the shared ClientCore and keeps its current user in step
 * with the answers. A call that returns a Pending shares one state between it and the reply
 * handler. Handlers hold the core weakly, so a waiting reply does not keep it alive.
 */
#include "platform/backend/internal/auth.h"

#include "platform/backend/internal/client_errors.h"
#include "platform/backend/internal/pending_reply.h"

namespace zv::backend {

using core::Json;

Pending<User> Auth::signInWith(const char* op, std::string_view email, std::string_view password) const {
  auto state = detail::newPending<User>(*core_);
  std::weak_ptr<ClientCore> weak = core_;
  core_->request({{"op", op}, {"email", email}, {"password", password}}, [state, weak](const Reply& r) {
    if (detail::resolvedUnsuccessful(*state, r)) return;
    User user{r.value.value("uid", ""), r.value.value("email", "")};
    // The core learns the user before the Pending resolves, so a then() callback already finds it
    // in currentUser(); a state-changed event is posted and comes after.
    if (auto core = weak.lock()) core->signedIn(user, r.value.value("token", ""));
    state->resolve(Completion<User>::completed(user));
  });
  return Pending<User>(state);
}

Pending<User> Auth::createUser(std::string_view email, std::string_view password) const {
  return signInWith("auth.create", email, password);
}

Pending<User> Auth::signIn(std::string_view email, std::string_view password) const {
  return signInWith("auth.signIn", email, password);
}

Pending<void> Auth::sendPasswordResetEmail(std::string_view email) const {
  auto state = detail::newPending<void>(*core_);
  core_->request({{"op", "auth.sendReset"}, {"email", email}}, detail::resolveVoid(state));
  return Pending<void>(state);
}

Pending<void> Auth::deleteCurrentUser() const {
  auto state = detail::newPending<void>(*core_);
  if (!core_->user()) {
    // Posted, so this failure too ends the Pending from the queue and not inside the call.
    core_->post([state] { state->resolve(Completion<void>::faulted(std::string(errors::kNotSignedIn))); });
    return Pending<void>(state);
  }
  std::weak_ptr<ClientCore> weak = core_;
  core_->request({{"op", "auth.delete"}}, detail::resolveVoid(state, [weak] {
                   if (auto core = weak.lock()) core->signedOut();
                 }));
  return Pending<void>(state);
}

void Auth::signOut() const {
  if (!core_->user()) return;
  // No reply is awaited. signedOut() clears the token at once, so a later link does not resume
  // this user even if the request could not be sent.
  core_->request({{"op", "auth.signOut"}}, nullptr);
  core_->signedOut();
}

}  // namespace zv::backend
