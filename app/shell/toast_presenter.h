// A toast: a pill near the bottom that shows a short message for 2 seconds. `databasee` drops a
// message that arrives while one is showing; `oturum_ac` replaces the one on screen.
#pragma once

#include <string>

#include "platform/engine/engine.h"

namespace zv {
class Component;
class GameObject;
namespace ui {
class Text;
}
}  // namespace zv

namespace zv::app {

class ToastPresenter {
 public:
  enum class WhileShowing { Drop, Replace };

  explicit ToastPresenter(WhileShowing policy) : policy_(policy) {}

  GameObject* panel = nullptr;
  ui::Text* text = nullptr;

  // `owner` runs the 2-second timer (it must be active: the hub's "firebase" object is).
  void show(Component& owner, const std::string& message);
  void hide();
  bool showing() const;

 private:
  Sequence hideLater();
  WhileShowing policy_;
  SequenceHandle timer_;
  Component* owner_ = nullptr;
};

}  // namespace zv::app
