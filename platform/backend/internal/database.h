// The realtime tree. References name a location by path ("/users/" + id + "/coin"); queries
// order a location's children by one of their children. Reads deliver a Snapshot; listeners
// deliver the current value at once and then every change, until their registration goes away.
//
//   auto ref = db.reference("/users/").child(uid);
//   ref.child("coin").set(250);
//   ref.update({{"/hexa/", 120}, {"/roundball/", 40}});
//   db.reference("users").orderByChild("totalwin").limitToLast(100).get().then(...);
//   ListenerRegistration coins = ref.child("coin").listen([](const Snapshot& s) { ... });
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "platform/backend/internal/client_core.h"
#include "platform/backend/internal/completion.h"
#include "platform/backend/internal/snapshot.h"

namespace zv::backend {

// What the app writes: nothing (removes the node), a 32-bit integer or a text.
using FieldValue = std::variant<std::monostate, std::int32_t, std::string>;

// Removes its listener when destroyed or on remove(). Move-only.
class [[nodiscard]] ListenerRegistration {
 public:
  ListenerRegistration() = default;
  ListenerRegistration(std::weak_ptr<ClientCore> core, std::int64_t id) : core_(std::move(core)), id_(id) {}
  ListenerRegistration(ListenerRegistration&& o) noexcept : core_(std::move(o.core_)), id_(o.id_) { o.id_ = 0; }
  ListenerRegistration& operator=(ListenerRegistration&& o) noexcept;
  ListenerRegistration(const ListenerRegistration&) = delete;
  ListenerRegistration& operator=(const ListenerRegistration&) = delete;
  ~ListenerRegistration() { remove(); }

  void remove();
  bool active() const { return id_ != 0; }

 private:
  std::weak_ptr<ClientCore> core_;
  std::int64_t id_ = 0;
};

using ValueCallback = std::function<void(const Snapshot&)>;
using ErrorCallback = std::function<void(const std::string& message)>;

class Query {
 public:
  // Children ascending by that child: those lacking it first, then false, true, numbers, texts;
  // ties by key.
  Query orderByChild(std::string_view child) const;
  Query limitToLast(std::size_t count) const;
  Query equalTo(std::string_view text) const;
  Query equalTo(std::int32_t number) const;

  Pending<Snapshot> get() const;
  ListenerRegistration listen(ValueCallback onValue, ErrorCallback onError = {}) const;

  const std::string& path() const { return path_; }  // "/users/abc"; "/" for the root
  std::string key() const;                           // the last segment; "" for the root

 protected:
  Query(std::shared_ptr<ClientCore> core, std::string path, core::Json query);
  core::Json target() const;  // {path, query?} for the wire
  Snapshot snapshotOf(core::Json payload) const;
  // This query with one more constraint (`term` set to `value`).
  Query with(const char* term, core::Json value) const;

  std::shared_ptr<ClientCore> core_;
  std::string path_;
  core::Json query_;  // null for a plain location
};

class OnDisconnect {
 public:
  OnDisconnect(std::shared_ptr<ClientCore> core, std::string path) : core_(std::move(core)), path_(std::move(path)) {}
  // Registered now, carried out by the backend when this connection ends (sign-out, app exit,
  // lost connection, or a killed process noticed at the backend's next start).
  Pending<void> remove() const;
  Pending<void> set(const FieldValue& value) const;

 private:
  std::shared_ptr<ClientCore> core_;
  std::string path_;
};

class DatabaseReference : public Query {
 public:
  DatabaseReference(std::shared_ptr<ClientCore> core, std::string_view path);

  DatabaseReference child(std::string_view path) const;
  DatabaseReference parent() const;

  Pending<void> set(std::int32_t value) const { return write(value); }
  Pending<void> set(std::string_view text) const { return write(std::string(text)); }
  Pending<void> set(const char* text) const { return write(std::string(text)); }
  Pending<void> set(const std::string& text) const { return write(text); }
  Pending<void> set(const FieldValue& value) const { return write(value); }
  Pending<void> remove() const { return write(std::monostate{}); }
  // Writes several children in one call, all or nothing. Keys are child paths between slashes,
  // e.g. "/hexa/".
  Pending<void> update(const std::map<std::string, FieldValue>& children) const;
  OnDisconnect onDisconnect() const { return OnDisconnect(core_, path_); }

 private:
  Pending<void> write(const FieldValue& value) const;
};

class Database {
 public:
  explicit Database(std::shared_ptr<ClientCore> core) : core_(std::move(core)) {}
  DatabaseReference reference(std::string_view path = "/") const { return DatabaseReference(core_, path); }

 private:
  std::shared_ptr<ClientCore> core_;
};

}  // namespace zv::backend
