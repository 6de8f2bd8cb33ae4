/*
 * Builds the shared screen parts and animates panels. Each icon button carries its picture on a
 * child object, which is how roundButton and showSoundState find it again to change the icon.
 */
#include "games/hexa/hexa_ui.h"

#include "platform/anim/anim.h"
#include "platform/engine/engine.h"

namespace zv::games::hexa {

using ui::Place;

GameObject* screen(GameObject& parent, const char* name) {
  GameObject* s = ui::element(parent, name, Place::fill());
  s->addComponent<ui::CanvasGroup>();
  return s;
}

ui::Button* roundButton(GameObject& parent, const char* name, const Place& place, tovik::Icon icon,
                        std::function<void()> onClick) {
  ui::Button* b = ui::button(parent, name, "", std::move(onClick), place, ui::ButtonStyle::Round);
  addSoundIcon(*b);
  // addSoundIcon has just made the child picture with the music icon; here it gets the icon asked
  // for.
  b->gameObject().getComponentInChildren<tovik::IconGraphic>(true)->icon = icon;
  return b;
}

void addSoundIcon(ui::Button& button) {
  GameObject* holder = ui::element(button.gameObject(), "Icon", Place::fill(24));
  auto* picture = holder->addComponent<tovik::IconGraphic>();
  picture->icon = tovik::Icon::MusicOn;
  picture->color = ui::theme::kTextPrimary;
}

void showSoundState(ui::Button& button, bool on) {
  if (auto* picture = button.gameObject().getComponentInChildren<tovik::IconGraphic>(true))
    picture->icon = on ? tovik::Icon::MusicOn : tovik::Icon::MusicOff;
}

void showPanel(GameObject* panel, bool visible) {
  if (!panel) return;
  panel->setActive(visible);
  if (!visible) return;
  auto* group = panel->getComponent<ui::CanvasGroup>();
  Transform* t = &panel->transform();
  // Only x and z are taken from the current position. An interrupted entrance may have left y
  // displaced, so y starts again from 0 and offsets do not add up over repeated openings.
  const Vec3 rest = t->localPosition();
  const Vec3 home{rest.x, 0, rest.z};
  // An entrance cut short must not leave a panel faded or low.
  tween::killAll(*panel);
  if (group) group->alpha = 1;
  t->setLocalPosition(home);
  motion::panelIn(*panel, [group, t, home](float opacity, float offsetY) {
    if (group) group->alpha = opacity;
    t->setLocalPosition({home.x, home.y + offsetY, home.z});
  });
}

}  // namespace zv::games::hexa
