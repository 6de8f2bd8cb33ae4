/*
 * Shows the stored scores and sound setting, then leaves for a game or the hub. Static values
 * carry state across scene loads: Play records the best to beat and allows the last score to show,
 * and the next start compares the two to decide whether to celebrate. Scores and the sound setting
 * pass between scenes through the stored preferences.
 */
#include "games/roundball/menu.h"

#include <string>

#include "games/roundball/fading.h"
#include "games/roundball/scenes.h"
#include "platform/ads/ads.h"
#include "platform/anim/anim.h"
#include "platform/audio/audio.h"
#include "platform/engine/engine.h"
#include "platform/ui/ui.h"

namespace zv::games::roundball {
namespace {

// The menu fades in over 1.25 s; the moment comes once most of the veil is gone.
constexpr float kCelebrateDelay = 0.7f;

}  // namespace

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
  if (newBestBadge) newBestBadge->setActive(false);
  // If the best was 10 and the game scored 12, the stored best is now 12 and equals Score, so the
  // counter rolls from 10 to 12. A score of 10 only ties and is not celebrated.
  if (ShowScore && Score > BestBeforeGame && Score == highscore) startSequence(celebrate(BestBeforeGame, highscore));
  // Celebrated once: a later visit to the menu shows the best as it stands.
  BestBeforeGame = highscore;
}

Sequence Menu::celebrate(int from, int to) {
  // Puts the old best back on screen so that the roll has its starting value during the wait.
  if (HighscoreText) HighscoreText->setText("HighScore:" + std::to_string(from));
  co_await WaitSeconds{kCelebrateDelay};
  if (newBestBadge) {
    newBestBadge->setActive(true);
    newBestBadge->transform().setLocalScale({0.6f, 0.6f, 1});
    tween::scaleTo(newBestBadge->transform(), 1.0f, 0.3f).ease(Ease::OutBack);
  }
  if (AudioEnabled && audio && newBestChime) audio->playOneShot(newBestChime);
  if (ui::Text* best = HighscoreText)
    motion::rollCounter(best->gameObject(), from, to,
                        [best](std::int64_t v) { best->setText("HighScore:" + std::to_string(v)); }, &best->transform());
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
  BestBeforeGame = PrefsStore::instance().getInt(kBestScoreKey);
  Fading* fader = Fading::onMainCamera(world());
  // Without a fader the wait is zero seconds.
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
  // Played after the switch has flipped, so turning sound on is heard and turning it off is
  // silent.
  clickSound();
}

void Menu::GoToHub() {
  clickSound();
  if (auto* hub = findHubReturn(world())) hub->goto_menu();
  else log::info("RoundBall: no hub to return to (no games_ads in the scene)");
}

}  // namespace zv::games::roundball
