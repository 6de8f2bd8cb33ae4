// A member that a copy does not inherit: a component copied from a template takes the
// original's settings, but never its place in the physics world (bodies, fixtures, contacts).
#pragma once

namespace zv::physics_detail {

template <class T>
struct ResetOnCopy {
  T value{};
  ResetOnCopy() = default;
  ResetOnCopy(const ResetOnCopy&) {}
  ResetOnCopy& operator=(const ResetOnCopy&) {
    value = T{};
    return *this;
  }
  T* operator->() { return &value; }
  const T* operator->() const { return &value; }
};

}  // namespace zv::physics_detail
