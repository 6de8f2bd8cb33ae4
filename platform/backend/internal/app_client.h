// The app's one connection to its backend, made by the host at start and kept for the whole run
// (the hub scene is rebuilt on every return from a game; the connection is not).
#pragma once

namespace zv::backend {

class Client;

// The installed client. Only valid between installAppClient(&c) and installAppClient(nullptr).
Client& appClient();
bool hasAppClient();
void installAppClient(Client* client);

}  // namespace zv::backend
