/*
 * Converts a query between its wire JSON and TreeQuery, checking each field before it is stored.
 * The optional fields may be missing or null on the way in, and are left out on the way back when
 * unset.
 */
#include "backend/tree_query.h"

#include "backend/error_texts.h"
#include "backend/path.h"

namespace zv::backend::core {

TreeQuery TreeQuery::fromJson(const Json& wire) {
  if (!wire.is_object()) throw RequestError("Bad request: a query must be an object.");
  TreeQuery q;
  auto order = wire.find("orderByChild");
  if (order == wire.end() || !order->is_string() || !Path::validKey(order->get<std::string>()))
    throw RequestError("Bad request: orderByChild must name one child key.");
  q.orderByChild = order->get<std::string>();
  if (auto eq = wire.find("equalTo"); eq != wire.end() && !eq->is_null()) {
    if (!eq->is_string() && !eq->is_number() && !eq->is_boolean())
      throw RequestError("Bad request: equalTo must be a text, a number or a boolean.");
    // The value keeps its JSON type, which later decides the statement the query runs.
    q.equalTo = *eq;
  }
  if (auto limit = wire.find("limitToLast"); limit != wire.end() && !limit->is_null()) {
    // Read as signed, an unsigned value beyond the 64-bit signed range turns negative and is
    // refused here too. A fraction such as 2.0 is no integer and is refused as well.
    if (!limit->is_number_integer() || limit->get<long long>() <= 0)
      throw RequestError("Bad request: limitToLast must be a positive integer.");
    q.limitToLast = limit->get<std::size_t>();
  }
  return q;
}

Json TreeQuery::toJson() const {
  Json j = {{"orderByChild", orderByChild}};
  if (equalTo) j["equalTo"] = *equalTo;
  if (limitToLast) j["limitToLast"] = *limitToLast;
  return j;
}

}  // namespace zv::backend::core
