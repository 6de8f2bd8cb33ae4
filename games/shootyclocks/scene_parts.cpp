/*
 * Creates the service objects a scene carries and the interface helpers its panels share. The
 * helpers find the game and sound managers when a button is pressed or a frame runs, not when the
 * scene is built, so they don't depend on the order in which those objects are made. Showing a
 * panel keeps its resting place on the panel itself, and the switch labels are rewritten from the
 * sound manager's state each frame.
 */
#include "games/shootyclocks/scene_parts.h"

#include "games/kit/coin_managers.h"
#include "games/kit/score_managers.h"
#include "games/kit/sound_managers.h"
#include "games/kit/utilities.h"
#include "games/shootyclocks/game_manager.h"
#include "games/shootyclocks/scene_texts.h"
#include "platform/anim/anim.h"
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

// The button is made with an empty label and the picture goes into a child of its own; the caller
// binds the action afterwards, usually through connect.
ui::Button* roundIcon(GameObject& parent, const char* name, const ui::Place& place, tovik::Icon icon) {
  ui::Button* b = ui::button(parent, name, "", nullptr, place, ui::ButtonStyle::Round);
  GameObject* holder = ui::element(b->gameObject(), "Icon", ui::Place::fill(24));
  auto* picture = holder->addComponent<tovik::IconGraphic>();
  picture->icon = icon;
  picture->color = ui::theme::kTextPrimary;
  return b;
}

void connect(ui::Button* button, std::function<void()> action, bool click) {
  if (!button) return;
  button->onClick.subscribe([action = std::move(action), click] {
    // Looked up at each press, so a button may be bound before a GameManager exists. With no
    // manager at all the click still sounds.
    const GameManager* game = GameManager::Instance();
    if (click && !(game && game->environment == GameEnvironment::LEVEL_EDITOR)) tovik::Utilities::PlayButtonSound();
    action();
  });
}

namespace {

// Where a panel rests, taken the first time it is shown, so an entrance cut short by another
// never leaves it lower than it was built.
class PanelRest : public Component {
 public:
  Vec3 rest;
};

}  // namespace

void showRising(GameObject* panel) {
  if (!panel) return;
  panel->setActive(true);
  Transform* t = &panel->transform();
  auto* rest = panel->getComponent<PanelRest>();
  // The place is recorded once, before any offset is applied. Moving the panel after its first
  // showing doesn't last: the next showing puts it back at the recorded place.
  if (!rest) {
    rest = panel->addComponent<PanelRest>();
    rest->rest = t->localPosition();
  }
  auto* group = panel->getComponent<ui::CanvasGroup>();
  if (!group) group = panel->addComponent<ui::CanvasGroup>();
  // Ends an entrance still running before alpha and position are reset; otherwise the old and the
  // new one would both write them.
  tween::killAll(*panel);
  group->alpha = 1;
  const Vec3 home = rest->rest;
  t->setLocalPosition(home);
  motion::panelIn(*panel, [group, t, home](float opacity, float offsetY) {
    group->alpha = opacity;
    // The offset is added to the fixed home, not to the current position, so it doesn't add up
    // over frames and an offset of 0 lands exactly on the rest.
    t->setLocalPosition({home.x, home.y + offsetY, home.z});
  });
}

void SwitchLabels::update() {
  const tovik::SoundManager* s = tovik::SoundManager::Instance();
  if (!s) return;
  // Both flags mean silence, so true picks the off word: a muted "Sound" reads "Sound: Off".
  if (sound) sound->setText(soundName + ": " + (s->IsMuted() ? off : on));
  if (music) music->setText(musicName + ": " + (s->IsMusicOff() ? off : on));
}

void labelSwitches(GameObject& owner, ui::Button* soundButton, ui::Button* musicButton) {
  const SceneTexts t = sceneTexts();
  // Gives null for a missing button or one without a "Text" child, and update() then skips that
  // label.
  auto label = [](ui::Button* b) -> ui::Text* {
    Transform* text = b ? b->gameObject().transform().find("Text") : nullptr;
    return text ? text->gameObject().getComponent<ui::Text>() : nullptr;
  };
  auto* labels = owner.addComponent<SwitchLabels>();
  labels->sound = label(soundButton);
  labels->music = label(musicButton);
  labels->soundName = t.sound;
  labels->musicName = t.music;
  labels->on = t.on;
  labels->off = t.off;
}

}  // namespace zv::games::shootyclocks
