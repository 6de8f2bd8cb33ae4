// Connections counted per remote address and in total, so one address (or a flood) cannot use up
// the process's file descriptors. A Slot is held for as long as its socket is open.
#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

namespace zv::server {

class Admission {
 public:
  class Slot {
   public:
    Slot(const Slot&) = delete;
    Slot& operator=(const Slot&) = delete;
    ~Slot();
    const std::string& address() const { return address_; }

   private:
    friend class Admission;
    Slot(Admission* owner, std::string address) : owner_(owner), address_(std::move(address)) {}
    Admission* owner_ = nullptr;
    std::string address_;
  };

  Admission(std::size_t perAddress, std::size_t total) : perAddress_(perAddress), total_(total) {}

  // Empty when the address or the process is at its limit.
  std::unique_ptr<Slot> admit(const std::string& address);

 private:
  void release(const std::string& address);

  std::size_t perAddress_;
  std::size_t total_;
  std::mutex mutex_;
  std::unordered_map<std::string, std::size_t> byAddress_;
  std::size_t open_ = 0;
};

}  // namespace zv::server
