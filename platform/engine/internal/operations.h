// Named operations that controls can be bound to (a button's "bildirim", a scene control's
// "goto_menu"), registered per component type so that the automation driver's `call` command can
// invoke any of them by component and method name:
//
//   Operations::add("databasee", "bildirim", &databasee::bildirim);      // member function
//   Operations::add<ayarlar>("ayarlar", "goto_menu", [](ayarlar& a, const OperationArgs&) { ... });
//
// Arguments arrive as a JSON array and are converted to the member function's parameter types;
// a wrong count or type is reported as an error, never a crash.
//
// Every component's source registers operations, so this header names JSON only by its forward
// declaration: a member function is bound through conversions compiled once, in operations.cpp,
// for the value types an operation can take and give (OperationValue). A source that writes an
// operation by hand (the lambda form reads its arguments as JSON) or calls invoke() includes
// platform/engine/operations_json.h instead.
#pragma once

#include <concepts>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/engine/internal/game_object.h"

namespace zv {

using OperationArgs = nlohmann::json;  // an array
using OperationResult = std::optional<nlohmann::json>;
struct OperationOutcome;  // platform/engine/operations_json.h
// Where an invoked operation leaves its result; opaque here, so that naming it needs no JSON.
struct OperationReply;

// What a bound member function may take and return (besides void).
template <class T>
concept OperationValue = std::same_as<T, bool> || std::same_as<T, int> || std::same_as<T, long> ||
                         std::same_as<T, long long> || std::same_as<T, unsigned> ||
                         std::same_as<T, unsigned long> || std::same_as<T, unsigned long long> ||
                         std::same_as<T, float> || std::same_as<T, double> || std::same_as<T, std::string>;

namespace operation_detail {
// Throws std::invalid_argument unless `args` is an array of `count`.
void expectArgumentCount(const OperationArgs& args, std::size_t count);
template <OperationValue T>
T argumentAt(const OperationArgs& args, std::size_t index);
template <OperationValue T>
void setResult(OperationReply& out, const T& value);
void setResult(OperationReply& out, OperationResult&& value);
}  // namespace operation_detail

class Operations {
 public:
  // The result is written through the last parameter (left empty for "no result").
  using Invoker = std::function<void(Component&, const OperationArgs&, OperationReply&)>;
  using Finder = std::function<Component*(GameObject&)>;

  template <class C>
  static void add(const std::string& component, const std::string& method,
                  std::function<OperationResult(C&, const OperationArgs&)> fn) {
    addMethod(component, method, [](GameObject& o) -> Component* { return o.getComponent<C>(); },
              [fn = std::move(fn)](Component& c, const OperationArgs& args, OperationReply& out) {
                operation_detail::setResult(out, fn(static_cast<C&>(c), args));
              });
  }

  template <class C, class R, class... A>
    requires(std::is_void_v<R> || OperationValue<std::decay_t<R>>) && (OperationValue<std::decay_t<A>> && ...)
  static void add(const std::string& component, const std::string& method, R (C::*member)(A...)) {
    addMethod(component, method, [](GameObject& o) -> Component* { return o.getComponent<C>(); },
              [member](Component& c, const OperationArgs& args, OperationReply& out) {
                callWith(static_cast<C&>(c), member, args, out, std::index_sequence_for<A...>{});
              });
  }

  static OperationOutcome invoke(GameObject& object, const std::string& component, const std::string& method,
                                 const OperationArgs& args);
  static bool has(const std::string& component, const std::string& method);
  static std::vector<std::string> methodsOf(const std::string& component);

 private:
  static void addMethod(const std::string& component, const std::string& method, Finder find, Invoker invoke);

  template <class C, class R, class... A, std::size_t... I>
  static void callWith(C& c, R (C::*member)(A...), const OperationArgs& args, OperationReply& out,
                       std::index_sequence<I...>) {
    operation_detail::expectArgumentCount(args, sizeof...(A));
    if constexpr (std::is_void_v<R>) {
      (c.*member)(operation_detail::argumentAt<std::decay_t<A>>(args, I)...);
    } else {
      operation_detail::setResult<std::decay_t<R>>(
          out, (c.*member)(operation_detail::argumentAt<std::decay_t<A>>(args, I)...));
    }
  }
};

}  // namespace zv
