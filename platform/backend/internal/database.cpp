/*
 * Turns paths, query terms and values into JSON requests for the shared ClientCore, and its
 * answers into snapshots. Building a query or reference sends nothing; get(), listen() and the
 * writes do. A single call ends its Pending once, while a listener stays in the core until its
 * registration removes it or the core drops it.
 */
#include "platform/backend/internal/database.h"

#include "platform/backend/internal/pending_reply.h"

namespace zv::backend {

using core::Json;

namespace {
// "/users//abc/" -> "/users/abc"; the backend checks the keys themselves.
std::string normalizePath(std::string_view text) {
  std::string out;
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t slash = text.find('/', i);
    if (slash == std::string_view::npos) slash = text.size();
    // Empty pieces between slashes are skipped. In "/users//abc/" the pieces at 1 and 8 are kept,
    // while the empty ones at 0 and 7 add nothing.
    if (slash > i) {
      out += '/';
      out.append(text.substr(i, slash - i));
    }
    i = slash + 1;
  }
  // Both "" and "///" leave nothing and become the root, so a normalized path always starts with a
  // slash; key() and parent() rely on that.
  return out.empty() ? "/" : out;
}

// Anything but a number or a string becomes null, which is how OnDisconnect::remove() sends its
// std::monostate.
Json toJson(const FieldValue& v) {
  if (auto* n = std::get_if<std::int32_t>(&v)) return *n;
  if (auto* s = std::get_if<std::string>(&v)) return *s;
  return nullptr;
}
}  // namespace

ListenerRegistration& ListenerRegistration::operator=(ListenerRegistration&& o) noexcept {
  if (this != &o) {
    // The listener held so far is removed first; otherwise it would stay in the core with nobody
    // holding its id.
    remove();
    core_ = std::move(o.core_);
    id_ = o.id_;
    o.id_ = 0;
  }
  return *this;
}

void ListenerRegistration::remove() {
  // Zero means no listener, as the core's ids start at 1. Setting it below makes a second remove()
  // harmless.
  if (id_ == 0) return;
  if (auto core = core_.lock()) core->removeListener(id_);
  id_ = 0;
}

Query::Query(std::shared_ptr<ClientCore> core, std::string path, Json query)
    : core_(std::move(core)), path_(std::move(path)), query_(std::move(query)) {}

// The last piece of the path: "/users/abc" gives "abc", and the root gives an empty key.
std::string Query::key() const {
  std::size_t slash = path_.rfind('/');
  return path_.substr(slash + 1);
}

// Works on a copy, so the query it is called on stays unchanged and can be reused.
// orderByChild("coin").limitToLast(10) ends with both terms; giving a term again, as with the two
// equalTo() forms, replaces the earlier one.
Query Query::with(const char* term, Json value) const {
  Json q = query_.is_object() ? query_ : Json::object();
  q[term] = std::move(value);
  return Query(core_, path_, q);
}

Query Query::orderByChild(std::string_view child) const { return with("orderByChild", child); }

Query Query::limitToLast(std::size_t count) const { return with("limitToLast", count); }

Query Query::equalTo(std::string_view text) const { return with("equalTo", text); }

Query Query::equalTo(std::int32_t number) const { return with("equalTo", number); }

Json Query::target() const {
  Json t = {{"path", path_}};
  if (!query_.is_null()) t["query"] = query_;
  return t;
}

// A payload with "children" is a query's result; otherwise it is a plain value, and a missing one
// becomes null.
Snapshot Query::snapshotOf(Json payload) const {
  if (auto children = payload.find("children"); children != payload.end())
    return Snapshot::ofChildren(key(), std::move(*children));
  auto value = payload.find("value");
  return Snapshot::ofValue(key(), value != payload.end() ? std::move(*value) : Json());
}

Pending<Snapshot> Query::get() const {
  auto state = detail::newPending<Snapshot>(*core_);
  Json request = target();
  request["op"] = "db.get";
  // The reply comes after this call has returned, when a query built in a chain may be gone, so
  // the handler keeps its own copy.
  Query self = *this;
  core_->request(std::move(request),
                 detail::resolveValue(state, [self](Json payload) { return self.snapshotOf(std::move(payload)); }));
  return Pending<Snapshot>(state);
}

ListenerRegistration Query::listen(ValueCallback onValue, ErrorCallback onError) const {
  Query self = *this;
  auto onPayload = [self, onValue = std::move(onValue)](const ListenerValue& heard) {
    if (!onValue) return;
    // Shared with the client's own copy, never copied: a result may hold ten thousand records.
    if (heard.result) onValue(Snapshot::ofResult(self.key(), heard.result));
    else onValue(Snapshot::ofShared(self.key(), heard.value));
  };
  // The core calls both handlers from the queue, so the caller holds the registration before the
  // first one runs.
  std::int64_t id = core_->addListener(target(), std::move(onPayload), std::move(onError));
  return ListenerRegistration(core_, id);
}

Pending<void> OnDisconnect::remove() const { return set(std::monostate{}); }

Pending<void> OnDisconnect::set(const FieldValue& value) const {
  auto state = detail::newPending<void>(*core_);
  core_->request({{"op", "db.onDisconnect"}, {"path", path_}, {"value", toJson(value)}}, detail::resolveVoid(state));
  return Pending<void>(state);
}

// The null query makes target() leave out "query", so a plain reference asks for the location
// itself.
DatabaseReference::DatabaseReference(std::shared_ptr<ClientCore> core, std::string_view path)
    : Query(std::move(core), normalizePath(path), nullptr) {}

DatabaseReference DatabaseReference::child(std::string_view path) const {
  // The constructor normalizes the joined text: from the root, "users" gives "//users" and then
  // "/users". A path such as "a/b" goes down two levels.
  return DatabaseReference(core_, path_ + "/" + std::string(path));
}

DatabaseReference DatabaseReference::parent() const {
  std::size_t slash = path_.rfind('/');
  // The parent of "/users" is the root, and the root is its own parent.
  return DatabaseReference(core_, slash == 0 ? "/" : path_.substr(0, slash));
}

Pending<void> DatabaseReference::write(const FieldValue& value) const {
  auto state = detail::newPending<void>(*core_);
  core_->request({{"op", "db.set"}, {"path", path_}, {"value", toJson(value)}}, detail::resolveVoid(state));
  return Pending<void>(state);
}

Pending<void> DatabaseReference::update(const std::map<std::string, FieldValue>& children) const {
  auto state = detail::newPending<void>(*core_);
  // Starts as an object, so an empty map is sent as {} and not as null.
  Json map = Json::object();
  for (const auto& [k, v] : children) map[k] = toJson(v);
  core_->request({{"op", "db.update"}, {"path", path_}, {"children", map}}, detail::resolveVoid(state));
  return Pending<void>(state);
}

}  // namespace zv::backend
