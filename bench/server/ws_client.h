// A blocking client of the server's link over WebSocket at /link, and the percentile of a sample,
// shared by the server benchmarks.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <nlohmann/json.hpp>

namespace zv::bench {

struct Ws {
  boost::asio::io_context io;
  boost::beast::websocket::stream<boost::asio::ip::tcp::socket> ws{io};
  std::int64_t nextId = 1;

  explicit Ws(std::uint16_t port) {
    ws.next_layer().connect({boost::asio::ip::make_address("127.0.0.1"), port});
    ws.handshake("127.0.0.1", "/link");
  }
  nlohmann::json read() {
    boost::beast::flat_buffer b;
    ws.read(b);
    return nlohmann::json::parse(boost::beast::buffers_to_string(b.data()));
  }
  // Sends one request under the next "id" and answers its reply; pushes read meanwhile are dropped.
  nlohmann::json call(nlohmann::json request) {
    const std::int64_t id = nextId++;
    request["id"] = id;
    ws.write(boost::asio::buffer(request.dump()));
    for (;;) {
      nlohmann::json m = read();
      if (m.value("id", std::int64_t{-1}) == id) return m;
    }
  }
};

template <typename T>
T percentile(std::vector<T> v, double p) {
  if (v.empty()) return T{};
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))];
}

}  // namespace zv::bench
