// The two kinds of byte stream a connection runs on, and the spellings of Boost's namespaces
// that the server's sessions share. Internal to server/.
#pragma once

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

namespace zv::server {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;

using PlainStream = beast::tcp_stream;
using TlsStream = beast::ssl_stream<beast::tcp_stream>;
using Request = http::request<http::string_body>;
using Response = http::response<http::string_body>;

inline constexpr const char* kServerName = "zorvana-server";

template <class Stream>
constexpr bool kIsTls = !std::is_same_v<Stream, PlainStream>;

}  // namespace zv::server
