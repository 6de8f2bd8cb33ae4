// The base of every UI component. The UI walks thousands of components per frame; one cast to
// this base and a virtual call tell it what a component is, where a cast per role would cost
// several times as much. A custom widget that draws or takes the pointer derives from it and
// returns itself from the matching accessor.
#pragma once

#include <cstdint>

#include "platform/engine/internal/component.h"

namespace zv::ui {

class DragTarget;
class PointerTarget;
class Visual;

class UiComponent : public Component {
 public:
  enum class Kind : std::uint8_t { Other, RectTransform, Canvas, CanvasGroup, RectMask, LayoutGroup, Selectable };

  UiComponent() = default;
  UiComponent(const UiComponent& other) : Component(other) {}

  virtual Kind kind() const { return Kind::Other; }
  virtual Visual* asVisual() { return nullptr; }
  virtual PointerTarget* asPointerTarget() { return nullptr; }
  virtual DragTarget* asDragTarget() { return nullptr; }
};

}  // namespace zv::ui
