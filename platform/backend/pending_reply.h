// Turns a link reply into a completion (internal to the client).
#pragma once

#include <memory>
#include <utility>

#include "platform/backend/client_core.h"
#include "platform/backend/completion.h"

namespace zv::backend::detail {

template <class T>
std::shared_ptr<PendingState<T>> newPending(ClientCore& core) {
  return std::make_shared<PendingState<T>>(core.queue());
}

// For calls whose value is nothing; `onOk` may update client state before the callback runs.
inline ClientCore::ReplyHandler resolveVoid(std::shared_ptr<PendingState<void>> state,
                                            std::function<void()> onOk = {}) {
  return [state = std::move(state), onOk = std::move(onOk)](const Reply& r) {
    if (r.kind == Reply::Kind::Canceled) return state->resolve(Completion<void>::canceled());
    if (r.kind == Reply::Kind::Fault) return state->resolve(Completion<void>::faulted(r.error));
    if (onOk) onOk();
    state->resolve(Completion<void>::completed());
  };
}

template <class T, class Convert>
ClientCore::ReplyHandler resolveValue(std::shared_ptr<PendingState<T>> state, Convert convert) {
  return [state = std::move(state), convert = std::move(convert)](Reply& r) {
    if (r.kind == Reply::Kind::Canceled) return state->resolve(Completion<T>::canceled());
    if (r.kind == Reply::Kind::Fault) return state->resolve(Completion<T>::faulted(r.error));
    state->resolve(Completion<T>::completed(convert(std::move(r.value))));
  };
}

}  // namespace zv::backend::detail
