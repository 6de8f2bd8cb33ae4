/*
 * Builds the objects that a scene needs whatever its content: a camera, a sound source and icon
 * buttons. Each function creates its objects, sets them up and returns the component the caller
 * goes on to use.
 */
#include "games/roundball/scene_parts.h"

#include "games/roundball/fading.h"
#include "games/roundball/palette.h"
#include "platform/audio/audio.h"
#include "platform/engine/engine.h"
#include "platform/render/render.h"
#include "platform/ui/ui.h"

namespace zv::games::roundball {

Camera* buildCamera(World& world, float halfHeight, Vec2 centre) {
  GameObject* o = world.createObject("Main Camera");
  o->setTag("MainCamera");
  // Ten units back along z, so that objects at z = 0 lie in front of the camera.
  o->transform().setPosition({centre.x, centre.y, -10});
  auto* cam = o->addComponent<Camera>();
  cam->orthographic = true;
  cam->orthographicSize = halfHeight;
  cam->clearFlags = CameraClear::Background;
  o->addComponent<Fading>()->fadeOutTexture = palette::kFader;
  return cam;
}

AudioSource* buildSoundPlayer(World& world) {
  auto* source = world.createObject("Sounds")->addComponent<AudioSource>();
  // The source stays silent until game code plays something through it.
  source->setPlayOnAwake(false);
  return source;
}

ui::Button* roundButton(GameObject& parent, const char* name, const ui::Place& place, tovik::Icon icon) {
  // No label and no handler: the picture replaces the text, and the caller subscribes to onClick.
  ui::Button* b = ui::button(parent, name, "", nullptr, place, ui::ButtonStyle::Round);
  GameObject* holder = ui::element(b->gameObject(), "Icon", ui::Place::fill(24));
  auto* picture = holder->addComponent<tovik::IconGraphic>();
  picture->icon = icon;
  picture->color = ui::theme::kTextPrimary;
  return b;
}

}  // namespace zv::games::roundball
