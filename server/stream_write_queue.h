// The texts waiting to go out on one streamed HTTP response (an event stream), written one at a
// time and in order, since Asio allows one write in flight per stream. What may wait is capped:
// a reader that stops reading is cut off rather than let the server's memory grow. Internal to
// server/.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <utility>

#include <boost/asio/buffer.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/error.hpp>

namespace zv::server {

class StreamWriteQueue {
 public:
  explicit StreamWriteQueue(std::size_t maxBytes) : maxBytes_(maxBytes) {}

  // False when the text would take what waits past the cap: the caller ends the connection.
  bool push(std::string text) {
    if (queuedBytes_ + text.size() > maxBytes_) return false;
    queuedBytes_ += text.size();
    texts_.push_back(std::move(text));
    return true;
  }
  bool writing() const { return writing_; }
  bool empty() const { return texts_.empty(); }

  // Starts writing the oldest text; `done(ec)` runs when it has gone (and left the queue) or
  // failed. `done` must keep the queue's owner alive, as the queue lives in it.
  template <class Stream, class Done>
  void writeOldest(Stream& stream, Done done) {
    writing_ = true;
    boost::asio::async_write(stream, boost::asio::buffer(texts_.front()),
                             [this, done = std::move(done)](boost::beast::error_code ec, std::size_t) mutable {
                               writing_ = false;
                               if (!ec) {
                                 queuedBytes_ -= texts_.front().size();
                                 texts_.pop_front();
                               }
                               done(ec);
                             });
  }

 private:
  std::size_t maxBytes_;
  std::deque<std::string> texts_;
  std::size_t queuedBytes_ = 0;
  bool writing_ = false;
};

}  // namespace zv::server
