/*
 * Switches the game's screens, keeps their numbers and switches up to date, and carries out what
 * the buttons ask for. Buttons mostly pass a request to the game manager; its state changes come
 * back as events, and those bring up the play or game-over screen. Texts are not pushed by events:
 * refreshTexts polls the score, coin and sound managers on each update. Screen objects are built
 * elsewhere and may be null, so they are shown and hidden through the null-tolerant show.
 */
#include "games/blockpuzzle/ui_manager5.h"

#include <cmath>
#include <string>

#include "games/blockpuzzle/game_manager5.h"
#include "games/blockpuzzle/game_texts.h"
#include "games/kit/coin_managers.h"
#include "games/kit/follow_camera.h"
#include "games/kit/score_managers.h"
#include "games/kit/sound_managers.h"
#include "games/kit/utilities.h"
#include "platform/ads/ads.h"
#include "platform/anim/anim.h"
#include "platform/engine/engine.h"
#include "platform/ui/ui.h"

namespace zv::games::blockpuzzle {

namespace {
void show(GameObject* o, bool on) {
  if (o) o->setActive(on);
}
}  // namespace

void UIManager5::awake() { instance_ = this; }

void UIManager5::onDestroy() {
  // Another manager may have taken the slot in its own awake; this check keeps the old one from
  // clearing it.
  if (instance_ == this) instance_ = nullptr;
}

// Both subscriptions capture this, so onDisable must end them with the ids stored here. The score
// event only starts the pulse; the number itself comes from refreshTexts.
void UIManager5::onEnable() {
  state_ = GameManager5::GameState5Changed.subscribe([this](GameState5 s, GameState5) { OnGameStateChanged(s); });
  scoreUpdated_ = tovik::ScoreManager5::ScoreUpdated.subscribe([this](int) {
    if (scoreAnimator) scoreAnimator->play("NewScore");
  });
}

void UIManager5::onDisable() {
  GameManager5::GameState5Changed.unsubscribe(state_);
  tovik::ScoreManager5::ScoreUpdated.unsubscribe(scoreUpdated_);
  state_ = scoreUpdated_ = 0;
}

void UIManager5::start() {
  if (score && !scoreAnimator) scoreAnimator = score->gameObject().getComponent<Animator>();
  // The shown value and the roll's target start at the current score, so a loaded scene does not
  // count up from zero.
  if (const tovik::ScoreManager5* s = tovik::ScoreManager5::Instance()) shownScore_ = float(rollTo_ = s->Score());
  Reset();
  // A restarted scene is already in play by now.
  const GameManager5* gm = GameManager5::Instance();
  if (gm && gm->gameState5() == GameState5::Playing) ShowGameUI();
  else ShowStartUI();
  refreshTexts();
}

void UIManager5::update() {
  refreshTexts();
  Input& input = world().input();
  const GameManager5* gm = GameManager5::Instance();
  // The back key opens the dialog in play and closes it in a pause; in other states it does
  // nothing here.
  if (gm && input.getKeyDown(Key::Back)) {
    if (gm->gameState5() == GameState5::Playing) OpenPauseDialog();
    else if (gm->gameState5() == GameState5::Paused) ClosePauseDialog();
  }
}

// --- screens ---

void UIManager5::Reset() {
  for (GameObject* o : {backGround, header, title, gameOverTitle, pauseBtn, newBestScore, playBtn, menuButtons, pauseDialog})
    show(o, false);
  if (score) show(&score->gameObject(), false);
  // ShowSkins may have hidden the canvas, so it is switched on again.
  show(mainCanvas, true);
}

// The score's own object is not touched here. GoHome therefore calls Reset first, which hides it
// after a finished run.
void UIManager5::ShowStartUI() {
  show(settingsUI, false);
  show(restartBtn, false);
  show(pauseDialog, false);
  show(gameOverTitle, false);
  show(newBestScore, false);
  for (GameObject* o : {backGround, header, title, playBtn, menuButtons}) show(o, true);
  setBlur(false);
  fadeIn(title);
}

void UIManager5::ShowGameUI() {
  for (GameObject* o : {backGround, title, playBtn, menuButtons, pauseDialog, gameOverTitle, restartBtn, newBestScore})
    show(o, false);
  show(pauseBtn, true);
  show(header, true);
  if (score) show(&score->gameObject(), true);
  setBlur(false);
}

void UIManager5::ShowGameOverUI() {
  const tovik::ScoreManager5* s = tovik::ScoreManager5::Instance();
  const int final = s ? s->Score() : 0;
  if (finalScore) {
    // The final score rolls up to its value.
    finalScore->setText("0");
    ui::Text* text = finalScore;
    // A score of 42 counts from 0 to 42 in 0.6 s, rounded to whole numbers. Unscaled time keeps it
    // running when game time is held.
    tween::value(finalScore->gameObject(), 0.0f, float(final), 0.6f,
                 [text](float v) { text->setText(std::to_string(std::lround(v))); })
        .ease(Ease::OutQuad)
        .unscaled();
  }
  for (GameObject* o : {backGround, header, gameOverTitle, restartBtn, menuButtons}) show(o, true);
  if (score) show(&score->gameObject(), true);
  const bool newBest = s && s->HasNewHighScore();
  show(newBestScore, newBest);
  for (GameObject* o : {title, pauseBtn, playBtn, settingsUI}) show(o, false);
  setBlur(true);
  fadeIn(gameOverTitle);
  if (newBest)
    if (tovik::SoundManager5* sounds = tovik::SoundManager5::Instance()) sounds->PlaySound(sounds->rewarded);
}

void UIManager5::OnGameStateChanged(GameState5 state) {
  // A state change within the one-second delay cancels the waiting game-over screen; otherwise it
  // could appear over a run that has just restarted.
  if (gameOver_) stopSequence(gameOver_);
  gameOver_ = {};
  if (state == GameState5::Playing) ShowGameUI();
  if (state == GameState5::GameOver) gameOver_ = startSequence(gameOverAfter(1));
}

Sequence UIManager5::gameOverAfter(float seconds) {
  co_await WaitSeconds{seconds};
  // The handle is cleared before the screen appears, so a later state change does not try to stop
  // a sequence that is already done.
  gameOver_ = {};
  ShowGameOverUI();
}

void UIManager5::fadeIn(GameObject* panel) {
  if (!panel) return;
  auto* group = panel->getComponent<ui::CanvasGroup>();
  // The group is added on the first fade and reused on later ones.
  if (!group) group = panel->addComponent<ui::CanvasGroup>();
  group->alpha = 0;
  tween::value(*panel, 0.0f, 1.0f, ui::theme::kPanelInSeconds, [group](float a) { group->alpha = a; })
      .ease(Ease::OutQuad)
      .unscaled();
  Transform& t = panel->transform();
  t.setLocalPosition({0, -40, 0});
  tween::moveLocalTo(t, {0, 0, 0}, ui::theme::kPanelInSeconds).ease(Ease::OutQuad).unscaled();
}

void UIManager5::setBlur(bool on) {
  if (auto* camera = world().findObjectOfType<tovik::CameraController5>()) {
    if (on) camera->EnableBlur();
    else camera->DisableBlur();
  }
}

void UIManager5::refreshTexts() {
  const tovik::ScoreManager5* s = tovik::ScoreManager5::Instance();
  if (s && rollTo_ != s->Score()) {
    // A roll starts from the number now on screen, so a second gain in the middle of a roll goes
    // on without a jump.
    rollFrom_ = int(std::lround(shownScore_));
    rollTo_ = s->Score();
    rollAge_ = rollTo_ < rollFrom_ ? 1.0f : 0.0f;  // gains roll up; a fresh zero shows at once
  }
  rollAge_ = std::min(rollAge_ + Time::unscaledDeltaTime(), 1.0f);
  const float p = std::min(rollAge_ / ui::theme::kCounterRollSeconds, 1.0f);
  // The roll slows towards its end: from 10 to 30, halfway through the time, the factor is 1 -
  // 0.25 = 0.75 and 25 is shown. At the end the exact target is taken.
  shownScore_ = p >= 1 ? float(rollTo_) : lerp(float(rollFrom_), float(rollTo_), 1 - (1 - p) * (1 - p));
  if (score) score->setText(std::to_string(std::lround(shownScore_)));
  if (bestScore) bestScore->setText(std::to_string(s ? s->HighScore() : 0));
  if (coinText) coinText->setText(std::to_string(tovik::CoinManager5::Balance()));
  if (pauseDialog && pauseDialog->activeInHierarchy()) {
    const tovik::SoundManager5* sounds = tovik::SoundManager5::Instance();
    const GameTexts& t = gameTexts();
    // Without a sound manager the captions read as on.
    if (pauseSoundText) pauseSoundText->setText(sounds && sounds->IsMuted() ? t.off : t.on);
    if (pauseMusicText) pauseMusicText->setText(sounds && sounds->IsMusicOff() ? t.off : t.on);
  }
  if (settingsUI && settingsUI->activeInHierarchy()) {
    const tovik::SoundManager5* sounds = tovik::SoundManager5::Instance();
    const bool muted = sounds && sounds->IsMuted();
    const bool musicOff = sounds && sounds->IsMusicOff();
    show(soundOnBtn, !muted);
    show(soundOffBtn, muted);
    show(musicOnBtn, !musicOff);
    show(musicOffBtn, musicOff);
  }
}

// --- buttons ---

void UIManager5::StartGame() {
  GameManager5* gm = GameManager5::Instance();
  if (!gm) return;
  if (gm->gameState5() == GameState5::Playing) ShowStartUI();
  else gm->StartGame();
}

void UIManager5::RestartGame() {
  if (GameManager5* gm = GameManager5::Instance()) gm->RestartGame(0.2f);
}

void UIManager5::EndGame() {
  if (GameManager5* gm = GameManager5::Instance()) gm->GameOver();
}

void UIManager5::OpenPauseDialog() {
  GameManager5* gm = GameManager5::Instance();
  if (!gm || gm->gameState5() != GameState5::Playing) return;
  // The dialog is shown before its trigger is set, because the animator sits on the card inside
  // it.
  show(pauseDialog, true);
  if (pauseAnimator) pauseAnimator->setTrigger("Pause");
  gm->PauseGame();
  setBlur(true);
}

void UIManager5::ClosePauseDialog() {
  show(pauseDialog, false);
  setBlur(false);
  if (GameManager5* gm = GameManager5::Instance()) gm->UnPauseGame();
}

void UIManager5::BackToMainMenu() {
  // The game manager ends the run; this method only takes away the dialog and the pause button.
  if (GameManager5* gm = GameManager5::Instance()) gm->startGameOverSequence();
  show(pauseDialog, false);
  show(pauseBtn, false);
}

void UIManager5::GoHome() {
  Reset();
  ShowStartUI();
}

void UIManager5::MainMenu() {
  if (tovik::ScoreManager5* s = tovik::ScoreManager5::Instance()) s->sifirla_anamenu_icin();
  if (GameManager5* gm = GameManager5::Instance()) gm->temizle();
  GoHome();
}

void UIManager5::ContinueRun() {
  GameManager5* gm = GameManager5::Instance();
  if (!gm) return;
  gm->score_sifirlama();
  gm->RestartGame(0.2f);
}

void UIManager5::ShowSettingsUI() {
  show(settingsUI, true);
  // refreshTexts skips the switches while the panel is hidden, so it runs after the show and the
  // right On or Off buttons are there at once.
  refreshTexts();
  if (settingsUI && settingsUI->transform().childCount() > 0) fadeIn(&settingsUI->transform().child(0)->gameObject());
}

void UIManager5::HideSettingsUI() { show(settingsUI, false); }

// The carousel has its own camera and canvas; the game's screens would cover it.
void UIManager5::ShowSkins() {
  show(skinScreen, true);
  show(mainCanvas, false);
}
void UIManager5::HideSkins() {
  show(skinScreen, false);
  // The canvas's children kept their own visibility, so the screen that was left comes back as it
  // was.
  show(mainCanvas, true);
}

void UIManager5::ToggleSound() {
  if (tovik::SoundManager5* sounds = tovik::SoundManager5::Instance()) sounds->ToggleMute();
}

void UIManager5::ToggleMusic() {
  if (tovik::SoundManager5* sounds = tovik::SoundManager5::Instance()) sounds->ToggleMusic();
}

void UIManager5::ButtonClickSound() { tovik::Utilities5::ButtonClickSound(); }

void UIManager5::GoBackToHub() {
  // The hub is looked up at each call; when the game runs without one, the button only leaves a
  // log line.
  if (HubReturnPort* hub = findHubReturn(world())) hub->goto_menu();
  else log::info("match3030: no hub to return to");
}

}  // namespace zv::games::blockpuzzle
