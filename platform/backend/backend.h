// The app-side backend client: accounts, the realtime tree and push messaging. Every call returns
// a Pending whose completion (canceled, faulted with an error text, completed) runs on the main
// thread, between frames.
//
//   AppClient       the app's one connection, made by the host at start (app_client.h)
//   Client          one connection with its three services (client.h):
//     Auth            e-mail/password accounts and the current user (auth.h)
//     Database        references, queries and listeners over the tree; Snapshot is what they
//                     deliver (database.h, snapshot.h)
//     Messaging       registration token and messages (messaging.h)
//   Completion, Pending  the result of a call (completion.h)
//   backendWasReset  whether this run's embedded backend began afresh because its database was
//                    damaged, and the notice for the player (backend_reset.h)
// The embedded backend (the in-process host) and the link machinery are the host's business.
#pragma once

#include "platform/backend/internal/app_client.h"
#include "platform/backend/internal/backend_reset.h"
#include "platform/backend/internal/client.h"
#include "platform/backend/internal/client_errors.h"
#include "platform/backend/internal/completion.h"
#include "platform/backend/internal/snapshot.h"
