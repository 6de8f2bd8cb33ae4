/*
 * Passes a press to the sound manager and redraws the buttons from its mute flags. The toggle
 * comes before the refresh, because each picture is read from the manager and no button keeps a
 * switch state of its own.
 */
#include "games/720/audio_button.h"

#include "games/720/audio_manager.h"
#include "platform/engine/engine.h"

namespace zv::games::run720 {

void AudioButton::Clicked() {
  if (kind == Kind::Music) MusicButtonClicked();
  else EfxButtonClicked();
}

void AudioButton::MusicButtonClicked() {
  if (auto* a = AudioManager9::instance()) a->ToggleMusic();
  refreshAll();
}

void AudioButton::EfxButtonClicked() {
  if (auto* a = AudioManager9::instance()) a->ToggleEfx();
  refreshAll();
}

void AudioButton::RefreshPicture() {
  if (!picture) return;
  // Without a manager the "on" picture is shown.
  const auto* a = AudioManager9::instance();
  if (kind == Kind::Music) picture->icon = a && a->muteMusic ? Icon::MusicOff : Icon::MusicOn;
  else picture->icon = a && a->muteEfx ? Icon::EfxOff : Icon::EfxOn;
}

void AudioButton::refreshAll() {
  for (auto* b : world().findObjectsOfType<AudioButton>(true)) b->RefreshPicture();
}

}  // namespace zv::games::run720
