#include "platform/backend/internal/embedded_backend.h"

#include "platform/engine/internal/log.h"

namespace zv::backend {

namespace {
core::ServiceOptions withEngineLog(core::ServiceOptions options) {
  if (!options.log) options.log = [](std::string_view line) { log::info(line); };
  return options;
}
}  // namespace

EmbeddedBackend::EmbeddedBackend(core::ServiceOptions options)
    : host_(std::make_shared<core::EmbeddedHost>(withEngineLog(std::move(options)))) {}

EmbeddedBackend::~EmbeddedBackend() { shutdown(); }

LinkFactory EmbeddedBackend::linkFactory() {
  std::weak_ptr<core::EmbeddedHost> weak = host_;
  return [weak]() -> std::unique_ptr<core::Link> {
    auto host = weak.lock();
    return host ? host->connect() : nullptr;
  };
}

std::unique_ptr<Client> EmbeddedBackend::connect(MainThreadQueue& queue, ClientOptions options) {
  return std::make_unique<Client>(linkFactory(), queue, std::move(options));
}

core::Json EmbeddedBackend::read(std::string_view path) {
  std::string p(path);
  return host_->call([p](core::Service& s) { return s.operatorRead(p); });
}

void EmbeddedBackend::write(std::string_view path, const core::Json& value) {
  std::string p(path);
  host_->call([p, value](core::Service& s) { s.operatorWrite(p, value); });
}

void EmbeddedBackend::shutdown() { host_->shutdown(); }

}  // namespace zv::backend
