/*
 * Holds one process-wide client pointer without owning it; installAppClient must set it before
 * appClient is called.
 */
#include "platform/backend/internal/app_client.h"

#include <cassert>

namespace zv::backend {

namespace {
Client* installed = nullptr;
}

Client& appClient() {
  assert(installed && "no backend client is installed");
  return *installed;
}
bool hasAppClient() { return installed != nullptr; }
void installAppClient(Client* client) { installed = client; }

}  // namespace zv::backend
