// The process's backend connection as the hub's components use it. The host installs it before
// the first scene loads; a hub built without one (a layout preview) logs and does nothing.
#pragma once

#include "platform/backend/backend.h"

namespace zv::app {

inline bool backendReady() { return backend::hasAppClient(); }
inline backend::Database& hubDatabase() { return backend::appClient().database(); }
inline backend::Auth& hubAuth() { return backend::appClient().auth(); }
inline backend::Messaging& hubMessaging() { return backend::appClient().messaging(); }

}  // namespace zv::app
