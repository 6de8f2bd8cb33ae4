// The link's messages as they travel over a WebSocket: each text frame is one request of
// backend/link.h with an "id" the client chose, and its reply carries the same "id".
//
//   request  {"id": 5, "op": "db.set", "path": "/users/u/coin", "value": 250}
//   reply    {"id": 5, "ok": true, "value": null}   or   {"id": 5, "ok": false, "error": "..."}
//   push     {"push": "value", "listener": 7, "value": ...}      (no "id": nobody asked)
//
// The link names a listener's number "id"; over the wire that name is taken by the request, so
// db.listen and db.unlisten carry the listener's number as "listener", the name pushes use too.
// A frame that cannot be read gets a reply with "id": null.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "backend/json.h"
#include "backend/shared_read.h"

namespace zv::server {

using Json = backend::core::Json;

struct WireRequest {
  Json id;          // an integer, echoed in the reply
  std::string op;
  Json core;        // the request as the core reads it
  std::optional<std::int64_t> listener;  // db.listen / db.unlisten
};

struct WireRefusal {
  Json id;  // null when the frame had no usable id
  std::string error;
};

std::variant<WireRequest, WireRefusal> readWireRequest(std::string_view frame, std::size_t maxBytes);

// Why a core request's paths (its "path" and an update's child keys) may not go on, if they may not.
std::optional<std::string> refuseRequestPaths(const Json& core);

Json wireReply(const Json& id, Json coreReply);
Json wireError(const Json& id, std::string_view error);
// The text of a reply {"id": id, "ok": true, "value": <the read's result>}, the result's text
// taken as it is.
std::string sharedReadReply(const Json& id, const backend::core::SharedRead& read);

}  // namespace zv::server
