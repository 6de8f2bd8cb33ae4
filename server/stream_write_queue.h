// The texts waiting to go out on one streamed HTTP response (an event stream), written one at a
// time and in order, since Asio allows one write in flight per stream; and the read that tells
// when the client has gone. What may wait is capped: a reader that stops reading is cut off
// rather than let the server's memory grow. Internal to server/.
#pragma once

#include <array>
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
  // After the last text waiting has gone, the connection ends (a stream's closing event).
  void closeWhenDrained() { closeWhenDrained_ = true; }

  // Writes the texts waiting, oldest first, one at a time, and then any pushed meanwhile, while
  // `open` (the owner's flag) holds; returns at once when a write is already in flight (it
  // carries on with the rest). `end()` runs when a write fails or when the queue drains after
  // closeWhenDrained(); it must keep the queue's owner alive, as the queue and `open` live in it.
  template <class Stream, class End>
  void writeAll(Stream& stream, const bool& open, End end) {
    if (!open || writing_) return;
    if (texts_.empty()) {
      if (closeWhenDrained_) end();
      return;
    }
    writing_ = true;
    boost::asio::async_write(stream, boost::asio::buffer(texts_.front()),
                             [this, &stream, &open, end = std::move(end)](boost::beast::error_code ec, std::size_t) mutable {
                               writing_ = false;
                               if (ec) return end();
                               queuedBytes_ -= texts_.front().size();
                               texts_.pop_front();
                               writeAll(stream, open, std::move(end));
                             });
  }

 private:
  std::size_t maxBytes_;
  std::deque<std::string> texts_;
  std::size_t queuedBytes_ = 0;
  bool writing_ = false;
  bool closeWhenDrained_ = false;
};

// An event stream's client never sends anything; a read ends when it goes away, and then
// `closed()` runs (it keeps the reader's owner, and so `scratch`, alive).
template <class Stream, class Closed>
void watchForClose(Stream& stream, std::array<char, 512>& scratch, Closed closed) {
  stream.async_read_some(boost::asio::buffer(scratch),
                         [&stream, &scratch, closed = std::move(closed)](boost::beast::error_code ec, std::size_t) mutable {
                           if (ec) return closed();
                           watchForClose(stream, scratch, std::move(closed));
                         });
}

}  // namespace zv::server
