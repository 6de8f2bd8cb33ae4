/*
 * Keeps one process-wide list of recent log lines that any thread may write or read, each access
 * under the store's mutex. Line numbers count dropped lines too, so they stay fixed as old lines
 * leave. A reader passes the number it got from linesSince() back in to receive only newer lines.
 */
#include "platform/engine/internal/log.h"

#include <cstdio>
#include <deque>
#include <mutex>

namespace zv::log {

namespace {
// A long session must not grow without bound; the oldest lines are dropped past this.
constexpr std::size_t kKeptLines = 20000;

struct Store {
  std::mutex mutex;
  std::deque<std::string> lines;
  std::size_t dropped = 0;
  bool echo = true;
};

Store& store() {
  static Store s;
  return s;
}
}  // namespace

void write(Level level, std::string_view message) {
  Store& s = store();
  std::lock_guard lock(s.mutex);
  if (s.echo) {
    const char* prefix = level == Level::Error ? "error: " : level == Level::Warning ? "warning: " : "";
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(message.size()), message.data());
  }
  s.lines.emplace_back(message);
  if (s.lines.size() > kKeptLines) {
    s.lines.pop_front();
    ++s.dropped;
  }
}

std::vector<std::string> linesSince(std::size_t first, std::size_t* next) {
  Store& s = store();
  std::lock_guard lock(s.mutex);
  std::vector<std::string> out;
  std::size_t total = s.dropped + s.lines.size();
  for (std::size_t i = std::max(first, s.dropped); i < total; ++i) out.push_back(s.lines[i - s.dropped]);
  if (next) *next = total;
  return out;
}

std::size_t lineCount() {
  Store& s = store();
  std::lock_guard lock(s.mutex);
  return s.dropped + s.lines.size();
}

void setEchoToStderr(bool echo) {
  Store& s = store();
  std::lock_guard lock(s.mutex);
  s.echo = echo;
}

}  // namespace zv::log
