/*
 * Builds the game's music once and starts, stops or toggles it through the shared sound manager,
 * doing nothing when there is no manager.
 */
#include "games/shootyclocks/clock_music.h"

#include "games/kit/sound_managers.h"
#include "platform/audio/audio.h"

namespace zv::games::shootyclocks {

tovik::Sound& clockMusic() {
  static tovik::Sound music = [] {
    // A major, bright and quick: A E F#m D, the arpeggio running in eighths like a clock's tick.
    audio::synth::MusicRecipe r;
    r.name = "ShootyClocks play";
    r.bpm = 112;
    // Two notes a beat at 112 beats a minute make 224 notes a minute, one about every 0.27 s.
    r.arpeggioNotesPerBeat = 2;
    r.chords = {{45, {57, 61, 64}}, {40, {56, 59, 64}}, {42, {57, 61, 66}}, {38, {57, 62, 66}}};
    return tovik::Sound{audio::synth::music(r), 0};
  }();
  return music;
}

void playClockMusic() {
  tovik::SoundManager* sounds = tovik::SoundManager::Instance();
  if (!sounds || sounds->IsMusicOff() || sounds->musicState == tovik::PlayingState::Playing) return;
  // Paused music is resumed, not handed to PlayMusic again.
  if (sounds->musicState == tovik::PlayingState::Paused) {
    sounds->ResumeMusic();
    return;
  }
  sounds->PlayMusic(clockMusic());
}

void stopClockMusic() {
  if (tovik::SoundManager* sounds = tovik::SoundManager::Instance()) sounds->StopMusic();
}

void toggleClockMusic() {
  tovik::SoundManager* sounds = tovik::SoundManager::Instance();
  if (!sounds) return;
  sounds->ToggleMusic();
  // Checked after the toggle, so the new switch position counts; music still stopped at this point
  // has to be started.
  if (!sounds->IsMusicOff() && sounds->musicState == tovik::PlayingState::Stopped) sounds->PlayMusic(clockMusic());
}

}  // namespace zv::games::shootyclocks
