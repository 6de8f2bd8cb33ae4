// Slots addressed by TextureHandle, reused after removal with a new generation so that a handle
// kept past its texture's end finds nothing instead of a newer texture.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/render/internal/draw/types.h"

namespace zv::render {

template <class T>
class HandlePool {
 public:
  // Returns slot + 1 as the index, so index 0 can mean no handle. The first add gives {1, 0};
  // after its removal the slot is reused as {1, 1}, and the old handle no longer matches.
  TextureHandle add(T value) {
    std::uint32_t slot;
    if (!free_.empty()) {
      slot = free_.back();
      free_.pop_back();
    } else {
      slot = std::uint32_t(slots_.size());
      slots_.push_back({});
    }
    Slot& s = slots_[slot];
    s.value = std::move(value);
    s.used = true;
    ++live_;
    return {slot + 1, s.generation};
  }

  // The pointer is good until the next add(), which may move the slots, or until the removal of
  // this handle.
  T* get(TextureHandle h) {
    if (h.index == 0 || h.index > slots_.size()) return nullptr;
    Slot& s = slots_[h.index - 1];
    return s.used && s.generation == h.generation ? &s.value : nullptr;
  }
  const T* get(TextureHandle h) const { return const_cast<HandlePool*>(this)->get(h); }

  std::optional<T> remove(TextureHandle h) {
    T* value = get(h);
    if (value == nullptr) return std::nullopt;
    Slot& s = slots_[h.index - 1];
    std::optional<T> out(std::move(*value));
    // Resets the moved-from value, so a free slot holds nothing of the old one.
    s.value = T{};
    s.used = false;
    ++s.generation;
    free_.push_back(h.index - 1);
    --live_;
    return out;
  }

  // The callback must not call add(): growing slots_ would invalidate the loop.
  template <class F>
  void forEach(F&& f) {
    for (Slot& s : slots_)
      if (s.used) f(s.value);
  }

  std::size_t size() const { return live_; }

 private:
  struct Slot {
    T value{};
    std::uint32_t generation = 0;
    bool used = false;
  };
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> free_;
  std::size_t live_ = 0;
};

}  // namespace zv::render
