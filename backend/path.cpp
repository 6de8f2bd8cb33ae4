#include "backend/path.h"

#include "backend/error_texts.h"

namespace zv::backend::core {

bool Path::validKey(std::string_view key) {
  if (key.empty() || key.size() > 768) return false;
  for (unsigned char c : key) {
    if (c < 0x20 || c == 0x7F) return false;
    if (c == '.' || c == '#' || c == '$' || c == '[' || c == ']' || c == '/') return false;
  }
  return true;
}

Path Path::parse(std::string_view text) {
  Path path;
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t slash = text.find('/', i);
    if (slash == std::string_view::npos) slash = text.size();
    std::string_view segment = text.substr(i, slash - i);
    if (!segment.empty()) {
      if (!validKey(segment)) throw RequestError("Invalid path: \"" + std::string(text) + "\"");
      path.segments_.emplace_back(segment);
    }
    i = slash + 1;
  }
  return path;
}

const std::string& Path::key() const {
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

bool Path::contains(const Path& other) const {
  if (other.segments_.size() < segments_.size()) return false;
  for (std::size_t i = 0; i < segments_.size(); ++i)
    if (segments_[i] != other.segments_[i]) return false;
  return true;
}

}  // namespace zv::backend::core
