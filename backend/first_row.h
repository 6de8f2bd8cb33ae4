// The first of the rows a lookup found, or none: for queries that name one row.
#pragma once

#include <optional>
#include <vector>

namespace zv::backend::core {

template <class Row>
std::optional<Row> firstRow(std::vector<Row> rows) {
  if (rows.empty()) return std::nullopt;
  return std::move(rows.front());
}

}  // namespace zv::backend::core
