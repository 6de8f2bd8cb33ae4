#include "games/roundball/menu.h"

#include <string>

#include "games/roundball/fading.h"
#include "games/roundball/scenes.h"
#include "platform/ads/game_ads_port.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/log.h"
#include "platform/engine/prefs_store.h"
#include "platform/engine/world.h"
#include "platform/ui/text.h"

namespace zv::games::roundball {

void Menu::start() {
  auto& prefs = PrefsStore::instance();
  AudioEnabled = prefs.getInt(kAudioKey, 1) == 1;
  highscore = prefs.getInt(kBestScoreKey);
  if (HighscoreText) HighscoreText->setText("HighScore:" + std::to_string(highscore));
  if (ScoreText) {
    ScoreText->gameObject().setActive(ShowScore);
    if (ShowScore) {
      Score = prefs.getInt(kLastScoreKey);
      ScoreText->setText("Score:" + std::to_string(Score));
    }
  }
  if (AudioImage) AudioImage->icon = AudioEnabled ? AudioOn : AudioOff;
}

void Menu::clickSound() {
  if (AudioEnabled && audio && click) audio->playOneShot(click);
}

void Menu::Play() {
  // One press leaves; more presses during the fade change nothing.
  if (leaving_) return;
  leaving_ = true;
  clickSound();
  ShowScore = true;
  Fading* fader = Fading::onMainCamera(world());
  startSequence(loadAfter(fader ? fader->BeginFade(1) : 0));
}

Sequence Menu::loadAfter(float seconds) {
  co_await WaitSeconds{seconds};
  world().loadScene(kPlaySceneName);
}

void Menu::Audio() {
  AudioEnabled = !AudioEnabled;
  PrefsStore::instance().setInt(kAudioKey, AudioEnabled ? 1 : 0);
  if (AudioImage) AudioImage->icon = AudioEnabled ? AudioOn : AudioOff;
  clickSound();
}

void Menu::GoToHub() {
  clickSound();
  if (auto* hub = findHubReturn(world())) hub->goto_menu();
  else log::info("RoundBall: no hub to return to (no games_ads in the scene)");
}

}  // namespace zv::games::roundball
