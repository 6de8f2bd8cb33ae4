/*
 * Looks up and runs operations held in one process-wide table, keyed by component name and then by
 * method name. The header's add templates fill that table. Running an operation resolves the
 * entry, the method and the component on the object in turn, and a miss at each stage comes back
 * as an outcome with its own error text.
 */
#include "platform/engine/operations.h"

namespace zv {

std::map<std::string, Operations::Entry>& Operations::registry() {
  static std::map<std::string, Entry> r;
  return r;
}

bool Operations::has(const std::string& component, const std::string& method) {
  auto it = registry().find(component);
  return it != registry().end() && it->second.methods.count(method) > 0;
}

std::vector<std::string> Operations::methodsOf(const std::string& component) {
  std::vector<std::string> out;
  auto it = registry().find(component);
  if (it != registry().end())
    for (auto& [name, fn] : it->second.methods) out.push_back(name);
  return out;
}

OperationOutcome Operations::invoke(GameObject& object, const std::string& component, const std::string& method,
                                    const OperationArgs& args) {
  auto it = registry().find(component);
  if (it == registry().end()) return {false, "no component type \"" + component + "\" has operations", {}};
  auto m = it->second.methods.find(method);
  if (m == it->second.methods.end())
    return {false, "\"" + component + "\" has no operation \"" + method + "\"", {}};
  Component* c = it->second.find(object);
  if (!c) return {false, "the object has no \"" + component + "\" component", {}};
  try {
    // Null becomes an empty array because callWith accepts arrays only, so an operation without
    // parameters can be called with null.
    return {true, {}, m->second(*c, args.is_null() ? OperationArgs::array() : args)};
  } catch (const std::exception& e) {
    return {false, "\"" + component + "." + method + "\" " + e.what(), {}};
  }
}

}  // namespace zv
