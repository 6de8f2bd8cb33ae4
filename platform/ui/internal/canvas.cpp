/*
 * Registers the canvas with the world's UI system while it is enabled; a world without that system
 * is left alone.
 */
#include "platform/ui/internal/canvas.h"

#include "platform/engine/internal/world.h"
#include "platform/ui/internal/ui_system.h"

namespace zv::ui {

void Canvas::onEnable() {
  if (auto* ui = world().system<UiSystem>()) ui->addCanvas(*this);
}

void Canvas::onDisable() {
  if (auto* ui = world().system<UiSystem>()) ui->removeCanvas(*this);
}

}  // namespace zv::ui
