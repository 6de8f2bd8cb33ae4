// The ways a connection goes once its first HTTP request has been read: an HTTP session may hand
// its stream over to a WebSocket link or to an event stream. Each is defined (and instantiated for
// both kinds of stream) in its own file. Internal to server/.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "server/rest_api.h"
#include "server/server_context.h"
#include "server/streams.h"

namespace zv::server {

// A freshly accepted connection: TLS handshake (for TlsStream), then HTTP requests.
template <class Stream>
void startHttp(Context& cx, Stream stream, std::unique_ptr<Admission::Slot> slot);

// An upgrade request for "/link": one backend connection for as long as the WebSocket lives.
template <class Stream>
void startWebSocket(Context& cx, Stream stream, Request upgrade, std::unique_ptr<Admission::Slot> slot);

// A GET with "Accept: text/event-stream": one listener, its changes sent as events.
template <class Stream>
void startEventStream(Context& cx, Stream stream, Request request, DbTarget target, std::optional<std::string> token,
                      std::unique_ptr<Admission::Slot> slot);

// Ends a stream without ceremony (errors, limits, stop).
template <class Stream>
void closeStream(Stream& stream) {
  beast::error_code ignored;
  beast::get_lowest_layer(stream).socket().shutdown(net::ip::tcp::socket::shutdown_both, ignored);
  beast::get_lowest_layer(stream).close();
}

}  // namespace zv::server
