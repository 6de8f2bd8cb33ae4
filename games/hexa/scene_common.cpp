/*
 * Assembles the objects that Zuro's scenes share and wires them together. beginScene comes first,
 * because the sound switch and the volume read their state from the GameManager it makes sure
 * exists. The builders hand back the component the scene goes on to configure, such as the tapper,
 * whose `blocked` and `tapped` are left for the caller.
 */
#include "games/hexa/scene_common.h"

#include "games/hexa/game_manager.h"
#include "games/hexa/hexa_ui.h"
#include "games/hexa/play_field.h"
#include "platform/audio/audio.h"
#include "platform/render/render.h"
#include "platform/system/system.h"

namespace zv::games::hexa {

Texts beginScene(World& world, bool withMusic) {
  if (!GameManager::Instance()) world.createObject("GameManager")->addComponent<GameManager>();
  GameObject* o = world.createObject("SoundManager");
  auto* efx = o->addComponent<AudioSource>();
  efx->setPlayOnAwake(false);
  auto* sounds = o->addComponent<HexaSounds>();
  sounds->efx = efx;
  if (withMusic) {
    auto* music = o->addComponent<AudioSource>();
    // HexaSounds::start plays the music itself, after it has applied the saved switch to the
    // volume.
    music->setPlayOnAwake(false);
    music->setLoop(true);
    music->setVolume(0.5f);
    music->setClip(audio::synth::music("calm"));
    sounds->music = music;
  }
  sounds->tap = audio::synth::effect("pop");
  sounds->click = audio::synth::effect("click");
  sounds->star = audio::synth::effect("sparkle");
  sounds->lose = audio::synth::effect("thud");
  sounds->win = audio::synth::effect("fanfare");
  sounds->best = audio::synth::effect("chime");
  return texts(sys::SystemServices::instance().language.isTurkish());
}

Camera* buildCamera(World& world, Vec3 position) {
  GameObject* o = world.createObject("Main Camera");
  o->setTag("MainCamera");
  o->transform().setPosition(position);
  auto* cam = o->addComponent<Camera>();
  cam->orthographic = true;
  // Half the height: 6 shows 12 world units from top to bottom.
  cam->orthographicSize = kCameraSize;
  cam->clearFlags = CameraClear::Background;
  return cam;
}

// The order matters: the switch is flipped, then the volume follows, and the click comes last, so
// it is heard when sound is turned on and silent when it is turned off.
void flipSound(ui::Button* button) {
  auto* gm = GameManager::Instance();
  if (!gm) return;
  gm->ToggleMusic();
  if (auto* s = HexaSounds::instance()) s->ApplyMusicSwitch();
  if (button) showSoundState(*button, gm->data.isMusicOn);
  HexaSounds::Play(&HexaSounds::click);
}

ui::Button* soundSwitch(GameObject& parent, const char* name, const ui::Place& place) {
  // Made without an action, because the handler needs the pointer to the button that this call
  // returns.
  ui::Button* b = ui::button(parent, name, "", {}, place, ui::ButtonStyle::Round);
  addSoundIcon(*b);
  b->onClick.subscribe([b] { flipSound(b); });
  if (auto* gm = GameManager::Instance()) showSoundState(*b, gm->data.isMusicOn);
  return b;
}

PieceTapper* buildTapper(World& world, Camera& camera) {
  GameObject* o = world.createObject("Bursts");
  auto* pool = o->addComponent<BurstPool>();
  for (int i = 0; i < 6; ++i) {
    GameObject* e = world.createObject("Burst" + std::to_string(i), &o->transform());
    auto* p = e->addComponent<ParticleSystem>();
    p->playOnAwake = false;
    p->looping = false;
    p->duration = 0.2f;
    // With no steady rate and no looping, particles come only from the explicit emit in
    // BurstPool::Burst.
    p->rateOverTime = 0;
    p->shape = ParticleShape::Circle;
    p->shapeRadius = 0.25f;
    p->startSpeed = 4.5f;
    p->startSpeedRandomness = 0.7f;
    p->startLifetime = 0.55f;
    p->startSize = 0.22f;
    p->gravityModifier = 0.6f;
    p->endSizeMultiplier = 0.2f;
    p->look = ParticleLook::Square;
    // Above kPieceSortingOrder, which is 2, so a burst draws over the tower's pieces.
    p->setSortingOrder(8);
    pool->effects.push_back(p);
  }
  auto* tapper = world.createObject("PieceTapper")->addComponent<PieceTapper>();
  // The tapper keeps a plain pointer, so the camera has to live as long as the tapper does.
  tapper->camera = &camera;
  tapper->bursts = pool;
  return tapper;
}

}  // namespace zv::games::hexa
