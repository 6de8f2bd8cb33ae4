/*
 * Connections are counted under one mutex: admit raises the total and the address's own count
 * together, and destroying the Slot it returns lowers both again through release.
 */
#include "server/admission.h"

namespace zv::server {

Admission::Slot::~Slot() {
  if (owner_) owner_->release(address_);
}

std::unique_ptr<Admission::Slot> Admission::admit(const std::string& address) {
  std::lock_guard lock(mutex_);
  if (open_ >= total_) return nullptr;
  std::size_t& mine = byAddress_[address];
  if (mine >= perAddress_) {
    if (mine == 0) byAddress_.erase(address);
    return nullptr;
  }
  ++mine;
  ++open_;
  return std::unique_ptr<Slot>(new Slot(this, address));
}

void Admission::release(const std::string& address) {
  std::lock_guard lock(mutex_);
  --open_;
  auto it = byAddress_.find(address);
  // Dropping the entry at zero keeps the map to addresses that have a connection open.
  if (it != byAddress_.end() && --it->second == 0) byAddress_.erase(it);
}

}  // namespace zv::server
