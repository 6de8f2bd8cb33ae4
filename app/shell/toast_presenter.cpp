/*
 * Shows one message panel at a time and hides it again through a timed sequence that runs on the
 * caller's component.
 */
#include "app/shell/toast_presenter.h"

#include "app/shell/panel_motion.h"
#include "platform/engine/engine.h"
#include "platform/ui/ui.h"

namespace zv::app {

bool ToastPresenter::showing() const { return panel && panel->activeSelf(); }

void ToastPresenter::show(Component& owner, const std::string& message) {
  if (!panel) return;
  if (showing() && policy_ == WhileShowing::Drop) return;
  if (timer_ && owner_) owner_->stopSequence(timer_);
  if (text) text->setText(message);
  showPanel(panel);
  owner_ = &owner;
  timer_ = owner.startSequence(hideLater());
}

Sequence ToastPresenter::hideLater() {
  co_await WaitRealSeconds{ui::theme::kToastSeconds};
  // The handle is cleared before hiding because this sequence is ending; a later show() then has
  // no finished timer to stop.
  timer_ = {};
  hidePanel(panel);
}

void ToastPresenter::hide() {
  if (timer_ && owner_) owner_->stopSequence(timer_);
  timer_ = {};
  hidePanel(panel);
}

}  // namespace zv::app
