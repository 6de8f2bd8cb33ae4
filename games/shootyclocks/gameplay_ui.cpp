/*
 * Keeps the play scene's HUD and end cards in step with GameManager, which is polled each frame
 * rather than listened to. start() lays out the controls for Endless, Quest or the editor;
 * update() refreshes the counters and, once gameOver or passLevel is set, shows the end of the run
 * a single time. The star countdown runs beside this as a sequence and shares getStarTime and
 * stopCountTime with it. RetryLastShoot() undoes the end of a run: it clears the flags on both
 * sides, then has the manager rebuild its saved board.
 */
#include "games/shootyclocks/gameplay_ui.h"

#include <cmath>

#include "games/kit/score_managers.h"
#include "games/kit/sound_managers.h"
#include "games/shootyclocks/clock_controller.h"
#include "games/shootyclocks/clock_music.h"
#include "games/shootyclocks/game_manager.h"
#include "games/shootyclocks/level_file.h"
#include "games/shootyclocks/menu_message.h"
#include "games/shootyclocks/scene_parts.h"
#include "platform/ads/ads.h"
#include "platform/anim/anim.h"
#include "platform/ui/ui.h"

namespace zv::games::shootyclocks {
namespace {

// The null check lets a scene leave out controls it has no use for; the overloads below do the
// same for texts.
void show(GameObject* o, bool on) {
  if (o) o->setActive(on);
}
void show(ui::Text* t, bool on) {
  if (t) t->gameObject().setActive(on);
}
void write(ui::Text* t, const std::string& s) {
  if (t) t->setText(s);
}
bool quest() { return GameSession::gameMode == GameMode::Quest; }

}  // namespace

// The fraction runs from 99 down to 0 and is cut to a whole number: counter 9 at 0.25 s gives 99 -
// 24.75 = 74.25, shown as "9.74". Elapsed time past one second is clamped, so a long frame can't
// make it negative.
std::string GameplayUI::countdownLabel(int counter, float elapsed) {
  const float k = std::clamp(elapsed, 0.0f, 1.0f);
  const int h = int(99.0f + (0.0f - 99.0f) * k);
  return std::to_string(counter) + "." + std::to_string(h);
}

void GameplayUI::awake() { instance_ = this; }
void GameplayUI::onDestroy() {
  // Clears the pointer only if it is still this HUD's, so one that woke in the meantime stays
  // registered.
  if (instance_ == this) instance_ = nullptr;
}

bool GameplayUI::editor() const {
  GameManager* g = GameManager::Instance();
  return g && g->environment == GameEnvironment::LEVEL_EDITOR;
}

void GameplayUI::start() {
  if (auto* score = tovik::ScoreManager::Instance()) {
    // Read before the run scores, since showRunEnd needs the old best to tell a new one from a
    // tie. Priming the shown values keeps the first frame from pulsing the counters.
    bestAtStart_ = score->HighScore();
    shownScore_ = score->Score();
    shownBest_ = score->HighScore();
  }
  show(endCard, false);
  show(nextButton, false);
  show(retryButton, false);
  show(continueButton, false);
  show(sharePanel, false);
  show(resultText, false);
  show(newBestBadge, false);
  show(pausePanel, false);
  show(pauseButton, !editor());
  if (editor()) {
    show(shootButton, true);
    show(scoreText, false);
    show(bestScoreText, false);
    show(crown, false);
    show(levelText, false);
    startCountdown();
    return;
  }
  GameManager* g = GameManager::Instance();
  // Returns before the Quest layout and the countdown, as there is no level to play.
  if (quest() && g && g->levelMissing) {
    // The file has no such level: back to the level grid, with a word on why.
    MenuMessage::pending = true;
    world().loadScene(kMenuSceneName);
    return;
  }
  show(starImage, quest());
  show(countdownText, quest());
  show(levelText, quest());
  write(levelText, std::to_string(GameSession::levelLoaded));
  show(crown, !quest());
  show(bestScoreText, !quest());
  show(scoreText, !quest());
  show(shootButton, true);
  show(finalScoreLabel, false);
  show(finalScoreText, false);
  show(finalBestRow, false);
  show(earnedStar, false);
  show(randomText, false);
  show(levelCompleteText, false);
  if (quest()) startCountdown();
}

void GameplayUI::startCountdown() {
  // A retry comes here while an earlier countdown may still be running; two at once would both
  // take seconds off getStarTime.
  stopSequence(countdown_);
  countdown_ = startSequence(countdown());
}

// Waits until the manager has a star time, since 0 means none is set yet, then takes each second
// off before showing it. A time of 10 becomes 9 at once and reads 9.99 to 9.0, and so on to 0.0,
// ten seconds in all. A fractional time is rounded up: 2.5 goes to 1.5, 0.5 and -0.5, three
// seconds, with max() holding the last label at 0.
Sequence GameplayUI::countdown() {
  while (true) {
    while (getStarTime == 0) {
      if (GameManager* g = GameManager::Instance()) getStarTime = g->getStarTime;
      co_await NextFrame{};
    }
    if (getStarTime <= 0) break;
    getStarTime -= 1;
    for (float t = 0; t < 1; t += Time::deltaTime()) {
      // Leaves the label as it stands when the run ends, because RetryLastShoot reads the time
      // back from its text.
      if (stopCountTime) co_return;
      write(countdownText, countdownLabel(int(std::max(0.0f, getStarTime)), t));
      co_await NextFrame{};
    }
    if (getStarTime <= 0) break;
  }
  // Marks the star time as used up. In the editor update() then hides the label and star at once;
  // in Quest they stay half a second longer.
  stopCountTime = true;
  co_await WaitSeconds{0.5f};
  show(countdownText, false);
  show(starImage, false);
}

void GameplayUI::backKey() {
  // The back key: the pause panel during a run, back to the menu once the run has ended or from
  // the editor.
  if (editor() || checked) HandleBackButton();
  else if (pausePanel && pausePanel->activeSelf()) HandleResumeButton();
  else HandlePauseButton();
}

void GameplayUI::update() {
  // The rest of the frame is skipped, as the key may have asked for another scene.
  if (world().input().getKeyDown(Key::Back)) {
    backKey();
    return;
  }
  GameManager* g = GameManager::Instance();
  if (!g) return;
  if (!editor()) {
    if (auto* score = tovik::ScoreManager::Instance()) {
      write(scoreText, std::to_string(score->Score()));
      write(bestScoreText, std::to_string(score->HighScore()));
      // Each point pulses its counter once, and the best's when it rises with it.
      if (score->Score() > shownScore_ && scoreText) tween::pulse(scoreText->transform(), motion::kCounterPulse, motion::kCounterSeconds);
      // -1 in shownBest_ stands for no best shown yet, so a first value doesn't pulse.
      if (score->HighScore() > shownBest_ && shownBest_ >= 0 && bestScoreText)
        tween::pulse(bestScoreText->transform(), motion::kCounterPulse, motion::kCounterSeconds);
      shownScore_ = score->Score();
      shownBest_ = score->HighScore();
    }
  } else {
    const bool counting = getStarTime > 0 && !stopCountTime;
    show(starImage, counting);
    show(countdownText, counting);
  }
  if (!checked && (g->gameOver || g->passLevel)) showRunEnd();
}

// Needs a live GameManager, which update() has checked. A game over is tested before a pass, so it
// wins if both flags are set.
void GameplayUI::showRunEnd() {
  GameManager& g = *GameManager::Instance();
  checked = true;
  stopCountTime = true;
  show(shootButton, false);
  show(pauseButton, false);  // nothing left to pause
  if (editor()) {
    show(retryButton, true);
    write(resultText, g.gameOver ? "FAILED!" : g.completedWithStar ? "PASSED WITH STAR!" : "PASSED WITHOUT STAR!");
    show(resultText, true);
    return;
  }
  showRising(endCard);
  show(levelText, false);
  show(scoreText, false);
  if (g.gameOver) {
    if (!quest()) {
      auto* score = tovik::ScoreManager::Instance();
      const int final = score ? score->Score() : 0;
      // The best must have risen during this run: with 12 at the start, ending on 12 is a tie and
      // earns no badge, while 13 does. A score of 0 doesn't count even when the best was 0.
      const bool newBest = score && final > 0 && final == score->HighScore() && bestAtStart_ < final;
      show(newBestBadge, newBest);
      // A new best gets its moment: the chime over the thud of the miss.
      if (newBest)
        if (auto* sounds = tovik::SoundManager::Instance()) sounds->PlaySound(sounds->passLevel);
      show(finalScoreLabel, true);
      show(finalScoreText, true);
      if (finalScoreText) {
        // The final score rolls up to its value, in real time (the board may be paused).
        finalScoreText->setText("0");
        // The tween outlives this call, so it captures the text pointer by value.
        ui::Text* text = finalScoreText;
        tween::value(text->gameObject(), 0.0f, float(final), ui::theme::kCounterRollSeconds,
                     [text](float v) { text->setText(std::to_string(std::lround(v))); })
            .ease(Ease::OutQuad)
            .unscaled();
      }
      show(finalBestRow, true);
      write(finalBestText, std::to_string(score ? score->HighScore() : 0));
      show(randomText, false);
      show(levelCompleteText, false);
    } else {
      show(finalScoreLabel, false);
      show(finalScoreText, false);
      show(finalBestRow, false);
      show(earnedStar, false);
      write(randomText, GameManager::gameOverTexts[std::size_t(GameManager::pickButLast(GameManager::gameOverTexts.size()))]);
      show(randomText, true);
      show(levelCompleteText, false);
    }
    show(nextButton, false);
    show(retryButton, true);
    // Offered while the stored flag is 0; HandleContinueButton sets it to 1.
    show(continueButton, PrefsStore::instance().getInt(kContinueFlagKey) == 0);
    return;
  }
  const auto& praise = g.completedWithStar ? GameManager::passLevelWithStarTexts : GameManager::passLevelTexts;
  write(randomText, praise[std::size_t(GameManager::pickButLast(praise.size()))]);
  show(randomText, true);
  write(levelCompleteText, "Level " + std::to_string(GameSession::levelLoaded) + " Completed!!!");
  show(levelCompleteText, true);
  if (earnedStar) {
    // A star that was missed is still drawn, as a faint white one, so the card shows what was
    // there to win.
    earnedStar->color = g.completedWithStar ? ui::theme::kGold : Color::white().withAlpha(0.2f);
    show(earnedStar, true);
    if (g.completedWithStar) tween::pulse(earnedStar->transform(), 0.25f, 0.4f).unscaled();
  }
  show(finalScoreLabel, false);
  show(finalScoreText, false);
  show(finalBestRow, false);
  show(retryButton, false);
  show(continueButton, false);
  show(nextButton, true);
}

// Takes the last shot again without touching the score. The manager's end flags must be cleared
// along with `checked`, or the next update() would bring the end card straight back.
void GameplayUI::RetryLastShoot() {
  GameManager* g = GameManager::Instance();
  if (!g) return;
  show(endCard, false);
  show(newBestBadge, false);
  show(shootButton, true);
  show(pauseButton, !editor());
  show(retryButton, false);
  show(continueButton, false);
  show(randomText, false);
  show(levelCompleteText, false);
  show(finalScoreLabel, false);
  show(finalScoreText, false);
  show(finalBestRow, false);
  show(earnedStar, false);
  show(scoreText, !quest());
  show(levelText, quest());
  g->gameOver = false;
  g->passLevel = false;
  g->stopCheck = false;
  checked = false;
  stopCountTime = false;
  g->clearBoard();
  g->rebuildBoard(g->listClocksData);
  if (countdownText) {
    std::string shown = countdownText->text();
    try {
      // Rounds the label up to whole seconds: "6.42" gives the manager 7. Text that is no number
      // gives 0.
      g->getStarTime = std::ceil(std::stof(shown.empty() ? "0" : shown));
    } catch (const std::exception&) {
      g->getStarTime = 0;
    }
  }
  if (quest()) {
    show(countdownText, getStarTime > 0);
    show(starImage, getStarTime > 0);
    startCountdown();
  }
  // Must come after rebuildBoard, which is handed this same list by reference.
  g->listClocksData.clear();
}

void GameplayUI::HandlePauseButton() {
  world().time().timeScale = 0;
  showRising(pausePanel);
}

void GameplayUI::HandleResumeButton() {
  world().time().timeScale = 1;
  show(pausePanel, false);
}

void GameplayUI::onDisable() {
  // Leaving the scene never leaves the app standing still.
  world().time().timeScale = 1;
}

void GameplayUI::HandleNextButton() {
  // levelLoaded outlives the scene, so the reloaded scene builds the next level. After the last
  // level the number isn't in the file, and start() goes back to the menu.
  GameSession::levelLoaded += 1;
  world().loadScene(world().activeSceneName());
}

void GameplayUI::HandleRetryButton() { world().loadScene(world().activeSceneName()); }

void GameplayUI::HandleBackButton() { world().loadScene(kMenuSceneName); }

void GameplayUI::HandleHomeButton() {
  // Time scale and music are put right before the hub takes over. With no hub in the scene the
  // player stays here, with the music stopped.
  world().time().timeScale = 1;
  stopClockMusic();
  if (auto* hub = findHubReturn(world())) hub->goto_menu();
  else log::info("ShootyClocks: no hub to return to (no games_ads in the scene)");
}

void GameplayUI::score_sifirlama() { PrefsStore::instance().setInt(kContinueFlagKey, 1); }
void GameplayUI::temizle() { PrefsStore::instance().setInt(kContinueFlagKey, 0); }

void GameplayUI::HandleContinueButton() {
  // Set before the retry, so the next game over finds the flag at 1 and hides the continue button.
  score_sifirlama();
  if (auto* ads = findGameAds(world())) ads->reklam_goster_odullu();
  RetryLastShoot();
}

}  // namespace zv::games::shootyclocks
