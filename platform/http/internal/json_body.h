// A web answer read as JSON. A page or an API answer is text someone else wrote: it is parsed with
// the bounds of every JSON from outside the process (1 MiB, 64 levels of nesting by default), so
// a body nested thousands of levels deep is refused with a reason instead of overflowing the stack.
#pragma once

#include "common/bounded_json.h"
#include "platform/http/internal/http_client.h"

namespace zv::http {

// The parsed body of a successful answer; otherwise no value and the reason (the transfer's own
// error, or why the body was refused).
common::BoundedParse parseJsonBody(const Response& response, const common::JsonLimits& limits = {});

}  // namespace zv::http
