/*
 * Holds a tree location as a list of segments, with the empty list as the root. parse() splits and
 * checks outside text, the other methods work on whole segments, and str() joins them again
 * without outer slashes. parse() and join() both go through checkBounds, so a path put together
 * from two parts meets the same limits as one parsed whole.
 */
#include "backend/path.h"

#include "backend/error_texts.h"
#include "backend/request_limits.h"

namespace zv::backend::core {

bool Path::validKey(std::string_view key) {
  if (key.empty() || key.size() > 768) return false;
  // Read as unsigned, so bytes of 0x80 and up pass and keys may hold UTF-8 text; as signed values
  // they would fall below 0x20.
  for (unsigned char c : key) {
    if (c < 0x20 || c == 0x7F) return false;
    if (c == '.' || c == '#' || c == '$' || c == '[' || c == ']' || c == '/') return false;
  }
  return true;
}

void Path::checkBounds(std::size_t segments, std::size_t bytes) {
  if (bytes > kMaxPathBytes)
    throw RequestError("Invalid path: longer than " + std::to_string(kMaxPathBytes) + " bytes.");
  if (segments > kMaxPathSegments)
    throw RequestError("Invalid path: more than " + std::to_string(kMaxPathSegments) + " segments.");
}

Path Path::parse(std::string_view text) {
  // Bounded before anything else: every layer below builds one path text per segment.
  checkBounds(0, text.size());
  Path path;
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t slash = text.find('/', i);
    if (slash == std::string_view::npos) slash = text.size();
    std::string_view segment = text.substr(i, slash - i);
    // Empty segments are skipped: "/users//abc/" gives users and abc, while "" and "/" both give
    // the root.
    if (!segment.empty()) {
      if (!validKey(segment)) throw RequestError("Invalid path: \"" + std::string(text) + "\"");
      path.segments_.emplace_back(segment);
    }
    i = slash + 1;
  }
  checkBounds(path.segments_.size(), text.size());
  return path;
}

const std::string& Path::key() const {
  // Static, so the reference returned for the root stays valid after the call.
  static const std::string empty;
  return segments_.empty() ? empty : segments_.back();
}

Path Path::parent() const {
  Path p = *this;
  if (!p.segments_.empty()) p.segments_.pop_back();
  return p;
}

Path Path::child(std::string_view key) const {
  Path p = *this;
  p.segments_.emplace_back(key);
  return p;
}

Path Path::join(const Path& relative) const {
  Path p = *this;
  p.segments_.insert(p.segments_.end(), relative.segments_.begin(), relative.segments_.end());
  checkBounds(p.segments_.size(), p.str().size());
  return p;
}

std::string Path::str() const {
  std::string out;
  for (std::size_t i = 0; i < segments_.size(); ++i) {
    if (i) out += '/';
    out += segments_[i];
  }
  return out;
}

std::string Path::display() const {
  std::string out(1, '/');
  out += str();
  return out;
}

// Compares whole segments, not text: "users/ab" does not contain "users/abc", though it is a
// prefix of it. The root contains every path.
bool Path::contains(const Path& other) const {
  if (other.segments_.size() < segments_.size()) return false;
  for (std::size_t i = 0; i < segments_.size(); ++i)
    if (segments_[i] != other.segments_[i]) return false;
  return true;
}

}  // namespace zv::backend::core
