/*
 * Keeps one process-wide table of named operations per component type and runs them on a game
 * object with JSON arguments. addMethod stores a finder and an invoker; invoke looks both up, uses
 * the finder to get the component from the object, and hands the invoker a reply to fill. The
 * conversion helpers throw on bad arguments, and invoke turns that into a failed outcome.
 */
#include "platform/engine/internal/operations_json.h"

#include <map>
#include <stdexcept>

namespace zv {

struct OperationReply {
  OperationResult value;
};

namespace operation_detail {

void expectArgumentCount(const OperationArgs& args, std::size_t count) {
  if (!args.is_array() || args.size() != count)
    throw std::invalid_argument("expects " + std::to_string(count) + " argument(s)");
}

// Both at() on a bad index and get() on an unsuitable type throw a std::exception, which invoke
// catches.
template <OperationValue T>
T argumentAt(const OperationArgs& args, std::size_t index) {
  return args.at(index).get<T>();
}

template <OperationValue T>
void setResult(OperationReply& out, const T& value) {
  out.value = nlohmann::json(value);
}

// Takes the lambda form's optional as it is, so an empty one stays "no result".
void setResult(OperationReply& out, OperationResult&& value) { out.value = std::move(value); }

// One conversion each way for every OperationValue.
#define ZV_OPERATION_VALUE(T)                                          \
  template T argumentAt<T>(const OperationArgs&, std::size_t);         \
  template void setResult<T>(OperationReply&, const T&);
ZV_OPERATION_VALUE(bool)
ZV_OPERATION_VALUE(int)
ZV_OPERATION_VALUE(long)
ZV_OPERATION_VALUE(long long)
ZV_OPERATION_VALUE(unsigned)
ZV_OPERATION_VALUE(unsigned long)
ZV_OPERATION_VALUE(unsigned long long)
ZV_OPERATION_VALUE(float)
ZV_OPERATION_VALUE(double)
ZV_OPERATION_VALUE(std::string)
#undef ZV_OPERATION_VALUE

}  // namespace operation_detail

namespace {

struct Entry {
  Operations::Finder find;
  std::map<std::string, Operations::Invoker> methods;
};

std::map<std::string, Entry>& registry() {
  // Built on first use, so registrations made during static initialization work in whatever order
  // the sources run.
  static std::map<std::string, Entry> r;
  return r;
}

}  // namespace

void Operations::addMethod(const std::string& component, const std::string& method, Finder find, Invoker invoke) {
  Entry& e = registry()[component];
  // The finder is shared by the component's methods and the last registration's stays; registering
  // a method name again replaces its invoker.
  e.find = std::move(find);
  e.methods[method] = std::move(invoke);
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
    OperationReply reply;
    // Null stands for "no arguments": it becomes an empty array, which passes the count check of a
    // member function without parameters.
    m->second(*c, args.is_null() ? OperationArgs::array() : args, reply);
    return {true, {}, std::move(reply.value)};
  } catch (const std::exception& e) {
    // The prefix supplies the subject of the thrown text, as in "a.b" expects 2 argument(s).
    return {false, "\"" + component + "." + method + "\" " + e.what(), {}};
  }
}

}  // namespace zv
