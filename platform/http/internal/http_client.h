// Plain web requests (a profile page, a picture) over libcurl, made off the main thread: one
// worker thread drives every transfer of a client, and each result comes back to the main thread
// through the World's MainThreadQueue, between frames, never inside the call that started it.
//
//   http::HttpClient web(world.mainThread());
//   web.get("https://photos.example.com/ayse/", {}, [](const http::Response& r) {
//     if (r.ok) parse(r.body);
//   });
//
// Every request is bounded: only http and https addresses (redirects included), a cap on the body
// (a larger one fails), a connect and a total timeout. A server that never answers, a page that
// never ends or a body that is not what was asked for ends in a failed Response; nothing blocks
// the frame. Destroying the client aborts what is in flight at once; their handlers never run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace zv {
class MainThreadQueue;
}

namespace zv::http {

struct Limits {
  std::size_t maxBytes = 2u << 20;  // the body, after any content decoding
  int connectTimeoutMs = 5000;
  int totalTimeoutMs = 10000;
  int maxRedirects = 3;
};

struct Response {
  bool ok = false;     // the transfer finished and the server answered 2xx
  long status = 0;     // the HTTP status; 0 when there was no answer
  std::string body;    // empty unless ok
  std::string contentType;
  std::string error;   // why it failed (empty when ok)
};

class HttpClient {
 public:
  using RequestId = std::uint64_t;
  using Callback = std::function<void(const Response&)>;
  // Runs (and is destroyed) on the worker thread once the transfer has ended: heavy work on the
  // result, such as decoding a picture, belongs here. What it returns, if anything, runs on the
  // main thread. `get`'s callback only ever runs and dies on the main thread.
  using WorkerHandler = std::function<std::function<void()>(Response&&)>;

  explicit HttpClient(MainThreadQueue& completions);
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  RequestId get(std::string url, const Limits& limits, Callback done);
  RequestId fetch(std::string url, const Limits& limits, WorkerHandler handler);

  // The request's main-thread part never runs from now on (its transfer is dropped).
  void cancel(RequestId id);
  // Requests whose main-thread part has neither run nor been canceled.
  std::size_t inFlight() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace zv::http
