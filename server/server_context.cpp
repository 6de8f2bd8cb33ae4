/*
 * Keeps the state that all connections of a server share. The registry gives each added session an
 * id and holds it weakly, so a stop can end the live ones without owning them. Failed sign-ins
 * count against the address and, when an email is given, the account; either can block. Replies
 * are checked for storage failures, and the time of the latest is kept.
 */
#include "server/server_context.h"

#include "backend/error_texts.h"

namespace zv::server {

std::uint64_t SessionRegistry::add(std::weak_ptr<Closable> session) {
  std::lock_guard lock(mutex_);
  const std::uint64_t id = next_++;
  sessions_.emplace(id, std::move(session));
  return id;
}

void SessionRegistry::remove(std::uint64_t id) {
  std::lock_guard lock(mutex_);
  sessions_.erase(id);
}

std::size_t SessionRegistry::size() {
  std::lock_guard lock(mutex_);
  // A session that went without leaving (destroyed before it could) must not hold a stop up.
  std::erase_if(sessions_, [](const auto& entry) { return entry.second.expired(); });
  return sessions_.size();
}

void SessionRegistry::shutdownAll() {
  // Strong references are gathered under the lock, but shutdown() runs after its release: a
  // shutdown() that led to remove() on this thread would otherwise deadlock.
  std::vector<std::shared_ptr<Closable>> live;
  {
    std::lock_guard lock(mutex_);
    for (auto& [id, weak] : sessions_)
      if (auto s = weak.lock()) live.push_back(std::move(s));
  }
  for (auto& s : live) s->shutdown();
}

// Members initialise in declaration order, settings first, so the limiters read the stored
// settings, not the moved-from s.
Context::Context(ServerSettings s, LogFn logFn)
    : settings(std::move(s)),
      log(std::move(logFn)),
      signIns(settings.signInFailureLimit, std::chrono::milliseconds(settings.signInWindowMs)),
      admission(settings.maxConnectionsPerAddress, settings.maxConnections) {}

bool Context::signInBlocked(const std::string& address, const std::string& email) {
  return signIns.blocked(addressKey(address)) || (!email.empty() && signIns.blocked(accountKey(email)));
}

void Context::signInFailed(const std::string& address, const std::string& email) {
  signIns.recordFailure(addressKey(address));
  if (!email.empty()) signIns.recordFailure(accountKey(email));
}

void Context::noteReply(const Json& reply) {
  // A reply without "ok" counts as a success here.
  if (reply.value("ok", true)) return;
  const auto error = reply.find("error");
  if (error != reply.end() && error->is_string() && *error == backend::core::errors::kStorageFailed)
    lastStorageFaultMs = wallClockMs();
}

std::int64_t wallClockMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace zv::server
