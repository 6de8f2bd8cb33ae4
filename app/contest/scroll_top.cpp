/*
 * Stops a list's motion first, then sets it to position 1, the top.
 */
#include "app/contest/scroll_top.h"

#include "platform/ui/ui.h"

namespace zv::app {

void ScrollToTop::toTop(ui::ScrollRect* scroll) {
  if (!scroll) return;
  scroll->stopMovement();
  scroll->setVerticalNormalizedPosition(1);
}

}  // namespace zv::app
