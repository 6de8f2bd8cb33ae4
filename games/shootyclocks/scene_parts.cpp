#include "games/shootyclocks/scene_parts.h"

#include "games/kit/coin_managers.h"
#include "games/kit/score_managers.h"
#include "games/kit/sound_managers.h"
#include "games/kit/utilities.h"
#include "platform/audio/audio.h"

namespace zv::games::shootyclocks {

void buildKitServices(World& world) {
  GameObject* sound = world.createObject("SoundManager");
  sound->addComponent<AudioSource>()->setPlayOnAwake(false);
  sound->addComponent<tovik::SoundManager>();
  world.createObject("ScoreManager")->addComponent<tovik::ScoreManager>();
  world.createObject("CoinManager")->addComponent<tovik::CoinManager>();
  world.createObject("Utilities")->addComponent<tovik::Utilities>();
}

ui::Button* roundIcon(GameObject& parent, const char* name, const ui::Place& place, tovik::Icon icon) {
  ui::Button* b = ui::button(parent, name, "", nullptr, place, ui::ButtonStyle::Round);
  GameObject* holder = ui::element(b->gameObject(), "Icon", ui::Place::fill(24));
  auto* picture = holder->addComponent<tovik::IconGraphic>();
  picture->icon = icon;
  picture->color = ui::theme::kTextPrimary;
  return b;
}

void connect(ui::Button* button, std::function<void()> action) {
  if (button) button->onClick.subscribe(std::move(action));
}

}  // namespace zv::games::shootyclocks
