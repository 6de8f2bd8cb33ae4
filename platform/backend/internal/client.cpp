#include "platform/backend/internal/client.h"

namespace zv::backend {

Client::Client(LinkFactory connect, MainThreadQueue& queue, ClientOptions options)
    : core_(std::make_shared<ClientCore>(std::move(connect), queue, std::move(options))),
      auth_(core_),
      database_(core_),
      messaging_(core_) {
  core_->update();  // connects now, so listeners started before sign-in work at once
}

Client::~Client() { core_->shutdown(); }

}  // namespace zv::backend
