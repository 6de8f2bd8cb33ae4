// A tiny HTTP/1.1 server on 127.0.0.1 for tests that fetch pages and pictures: fixed answers per
// path, plus the misbehaving servers a client must survive (one that never answers, one that hangs
// up at once). It binds a free loopback port, serves on its own thread and stops when destroyed.
// Only loopback: nothing here ever reaches another machine.
#pragma once

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace zv::testing {

// One thread accepts and answers connections one after another. The mutex guards the routes and
// the request log, which tests use from their own thread; the held connections need no lock,
// because the destructor touches them only after joining the server thread.
class LoopbackServer {
 public:
  enum class Behaviour { Answer, NeverAnswer, HangUp };
  struct Reply {
    int status = 200;
    std::string contentType = "text/html";
    std::string body;
    Behaviour behaviour = Behaviour::Answer;
    std::string location;  // a Location header (redirects)
  };

  LoopbackServer() {
    listen_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int yes = 1;
    ::setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, which getsockname reads back below, so servers in
    // parallel test runs do not collide.
    addr.sin_port = 0;
    if (::bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listen_, 16) != 0) {
      ::close(listen_);
      // With the port still 0 and no thread started, running() reports false and the destructor
      // has nothing to join or close.
      listen_ = -1;
      return;
    }
    socklen_t len = sizeof addr;
    ::getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    // The port is already set at this point, which is why running() also checks for the thread.
    if (::pipe2(stopPipe_, O_CLOEXEC) != 0) return;
    thread_ = std::thread([this] { serve(); });
  }

  ~LoopbackServer() {
    if (thread_.joinable()) {
      // One byte in the pipe wakes the poll in serve(), which otherwise waits without a timeout.
      // The join comes before the closes below, so the thread never polls a closed descriptor.
      char c = 0;
      (void)!::write(stopPipe_[1], &c, 1);
      thread_.join();
    }
    for (int fd : held_) ::close(fd);
    for (int fd : stopPipe_)
      if (fd >= 0) ::close(fd);
    if (listen_ >= 0) ::close(listen_);
  }

  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  bool running() const { return port_ != 0 && thread_.joinable(); }
  int port() const { return port_; }
  std::string base() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
  // base() already ends in a slash, so a leading one is dropped: "/old/" and "old/" give the same
  // address.
  std::string url(const std::string& path) const { return base() + (path.starts_with('/') ? path.substr(1) : path); }

  void route(const std::string& path, Reply reply) {
    std::lock_guard lock(mutex_);
    routes_[path] = std::move(reply);
  }
  // Paths asked for, in order.
  std::vector<std::string> requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
  }

 private:
  void serve() {
    for (;;) {
      pollfd fds[2] = {{listen_, POLLIN, 0}, {stopPipe_[0], POLLIN, 0}};
      if (::poll(fds, 2, -1) < 0) continue;
      // The stop signal is looked at before new connections, so pending clients cannot delay the
      // shutdown.
      if (fds[1].revents) return;
      if (!(fds[0].revents & POLLIN)) continue;
      int fd = ::accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
      if (fd < 0) continue;
      handle(fd);
    }
  }

  void handle(int fd) {
    std::string request;
    char buf[4096];
    // Reads up to the blank line that ends the headers. The size cap and the two-second wait per
    // read keep one odd client from blocking the only thread for good.
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
      pollfd p{fd, POLLIN, 0};
      if (::poll(&p, 1, 2000) <= 0) break;
      ssize_t n = ::recv(fd, buf, sizeof buf, 0);
      if (n <= 0) break;
      request.append(buf, static_cast<std::size_t>(n));
    }
    // The path lies between the first two spaces: in "GET /ayse/ HTTP/1.1" they are at 3 and 10,
    // which gives six characters from position 4.
    const std::size_t sp1 = request.find(' ');
    const std::size_t sp2 = sp1 == std::string::npos ? sp1 : request.find(' ', sp1 + 1);
    const std::string path = sp2 == std::string::npos ? "" : request.substr(sp1 + 1, sp2 - sp1 - 1);
    Reply reply{404, "text/plain", "not found"};
    {
      // The reply is copied under the lock, so a test may change the route while this answer is
      // being sent.
      std::lock_guard lock(mutex_);
      requests_.push_back(path);
      if (auto it = routes_.find(path); it != routes_.end()) reply = it->second;
    }
    if (reply.behaviour == Behaviour::NeverAnswer) {
      held_.push_back(fd);  // open until the server stops
      return;
    }
    if (reply.behaviour == Behaviour::Answer) {
      std::string head = "HTTP/1.1 " + std::to_string(reply.status) + " X\r\nContent-Type: " + reply.contentType +
                         "\r\nContent-Length: " + std::to_string(reply.body.size()) + "\r\nConnection: close\r\n";
      if (!reply.location.empty()) head += "Location: " + reply.location + "\r\n";
      sendAll(fd, head + "\r\n");
      sendAll(fd, reply.body);
    }
    ::close(fd);
  }

  static void sendAll(int fd, const std::string& data) {
    std::size_t sent = 0;
    while (sent < data.size()) {
      // MSG_NOSIGNAL turns a write to a closed connection into an error return; without it SIGPIPE
      // could end the whole test process. A send may also take only part of the data, hence the
      // loop.
      ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) return;  // the client went away (it may refuse a body that is too large)
      sent += static_cast<std::size_t>(n);
    }
  }

  int listen_ = -1;
  int port_ = 0;
  int stopPipe_[2] = {-1, -1};
  std::thread thread_;
  mutable std::mutex mutex_;
  std::map<std::string, Reply> routes_;
  std::vector<std::string> requests_;
  std::vector<int> held_;
};

}  // namespace zv::testing
