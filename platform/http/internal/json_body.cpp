/*
 * Turns a web answer into JSON or a reason: a failed transfer never reaches the parser, and a
 * parse error gets a prefix that tells the two apart.
 */
#include "platform/http/internal/json_body.h"

namespace zv::http {

common::BoundedParse parseJsonBody(const Response& response, const common::JsonLimits& limits) {
  if (!response.ok) {
    common::BoundedParse failed;
    failed.error = response.error.empty() ? "the request failed" : response.error;
    return failed;
  }
  common::BoundedParse parsed = common::parseBoundedJson(response.body, limits);
  if (!parsed) parsed.error = "the answer is refused: " + parsed.error;
  return parsed;
}

}  // namespace zv::http
