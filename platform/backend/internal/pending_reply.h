// Turns a link reply into a completion (internal to the client).
#pragma once

#include <memory>
#include <utility>

#include "platform/backend/internal/client_core.h"
#include "platform/backend/internal/completion.h"

namespace zv::backend::detail {

template <class T>
std::shared_ptr<PendingState<T>> newPending(ClientCore& core) {
  return std::make_shared<PendingState<T>>(core.queue());
}

// Ends `state` canceled or faulted when the reply is not a success; true when it did. Every call
// kind (auth, the tree, messaging) turns an unsuccessful reply into its completion the same way.
template <class T>
bool resolvedUnsuccessful(PendingState<T>& state, const Reply& r) {
  if (r.kind == Reply::Kind::Canceled) state.resolve(Completion<T>::canceled());
  else if (r.kind == Reply::Kind::Fault) state.resolve(Completion<T>::faulted(r.error));
  else return false;
  return true;
}

// For calls whose value is nothing; `onOk` may update client state before the callback runs.
inline ClientCore::ReplyHandler resolveVoid(std::shared_ptr<PendingState<void>> state,
                                            std::function<void()> onOk = {}) {
  return [state = std::move(state), onOk = std::move(onOk)](const Reply& r) {
    if (resolvedUnsuccessful(*state, r)) return;
    if (onOk) onOk();
    state->resolve(Completion<void>::completed());
  };
}

template <class T, class Convert>
ClientCore::ReplyHandler resolveValue(std::shared_ptr<PendingState<T>> state, Convert convert) {
  return [state = std::move(state), convert = std::move(convert)](Reply& r) {
    if (resolvedUnsuccessful(*state, r)) return;
    state->resolve(Completion<T>::completed(convert(std::move(r.value))));
  };
}

}  // namespace zv::backend::detail
