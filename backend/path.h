// A location in the tree: "/users/abc/coin/" and "users/abc/coin" name the same node.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zv::backend::core {

class Path {
 public:
  Path() = default;  // the root

  // Leading, trailing and doubled slashes are ignored. Throws RequestError("Invalid path: ...") when a
  // segment holds a character that keys may not contain, or when the path has more than
  // kMaxPathSegments segments or its text more than kMaxPathBytes bytes (request_limits.h).
  static Path parse(std::string_view text);
  // Keys are non-empty, at most 768 bytes, without ".", "#", "$", "[", "]", "/" or control characters.
  static bool validKey(std::string_view key);

  bool isRoot() const { return segments_.empty(); }
  std::size_t depth() const { return segments_.size(); }
  const std::vector<std::string>& segments() const { return segments_; }
  const std::string& operator[](std::size_t i) const { return segments_[i]; }
  const std::string& key() const;  // the last segment; empty for the root

  Path parent() const;
  Path child(std::string_view key) const;  // key must be valid
  // Throws RequestError when the joined path passes the bounds of parse().
  Path join(const Path& relative) const;

  // "users/abc/coin"; the root is "".
  std::string str() const;
  // "/users/abc/coin"; the root is "/".
  std::string display() const;

  bool contains(const Path& other) const;  // other is this node or lies below it
  bool related(const Path& other) const { return contains(other) || other.contains(*this); }

  bool operator==(const Path&) const = default;

 private:
  static void checkBounds(std::size_t segments, std::size_t bytes);
  std::vector<std::string> segments_;
};

}  // namespace zv::backend::core
