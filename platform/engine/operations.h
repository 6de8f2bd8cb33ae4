// Named operations that controls can be bound to (a button's "bildirim", a scene control's
// "goto_menu"), registered per component type so that the automation driver's `call` command can
// invoke any of them by component and method name:
//
//   Operations::add("databasee", "bildirim", &databasee::bildirim);      // member function
//   Operations::add<ayarlar>("ayarlar", "goto_menu", [](ayarlar& a, const OperationArgs&) { ... });
//
// Arguments arrive as a JSON array and are converted to the member function's parameter types;
// a wrong count or type is reported as an error, never a crash.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/engine/game_object.h"

namespace zv {

using OperationArgs = nlohmann::json;  // an array
using OperationResult = std::optional<nlohmann::json>;

struct OperationOutcome {
  bool ok = false;
  std::string error;
  OperationResult result;
};

class Operations {
 public:
  using Invoker = std::function<OperationResult(Component&, const OperationArgs&)>;
  using Finder = std::function<Component*(GameObject&)>;

  template <class C>
  static void add(const std::string& component, const std::string& method,
                  std::function<OperationResult(C&, const OperationArgs&)> fn) {
    Entry& e = registry()[component];
    e.find = [](GameObject& o) -> Component* { return o.getComponent<C>(); };
    e.methods[method] = [fn = std::move(fn)](Component& c, const OperationArgs& args) {
      return fn(static_cast<C&>(c), args);
    };
  }

  template <class C, class R, class... A>
  static void add(const std::string& component, const std::string& method, R (C::*member)(A...)) {
    add<C>(component, method, std::function<OperationResult(C&, const OperationArgs&)>(
                                  [member](C& c, const OperationArgs& args) -> OperationResult {
                                    return callWith(c, member, args, std::index_sequence_for<A...>{});
                                  }));
  }

  static OperationOutcome invoke(GameObject& object, const std::string& component, const std::string& method,
                                 const OperationArgs& args);
  static bool has(const std::string& component, const std::string& method);
  static std::vector<std::string> methodsOf(const std::string& component);

 private:
  struct Entry {
    Finder find;
    std::map<std::string, Invoker> methods;
  };
  static std::map<std::string, Entry>& registry();

  template <class C, class R, class... A, std::size_t... I>
  static OperationResult callWith(C& c, R (C::*member)(A...), const OperationArgs& args, std::index_sequence<I...>) {
    if (!args.is_array() || args.size() != sizeof...(A))
      throw std::invalid_argument("expects " + std::to_string(sizeof...(A)) + " argument(s)");
    if constexpr (std::is_void_v<R>) {
      (c.*member)(args.at(I).template get<std::decay_t<A>>()...);
      return std::nullopt;
    } else {
      return nlohmann::json((c.*member)(args.at(I).template get<std::decay_t<A>>()...));
    }
  }
};

}  // namespace zv
