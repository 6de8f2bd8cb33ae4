/*
 * Switches the game's screens to follow the game state and turns button presses into calls on the
 * game manager, the ball, the time scale or the hub. State changes arrive by subscription and pick
 * a screen, while the score, best and coin texts are read afresh every frame. A pause is not a
 * game state here: it is the active resume layer together with a time scale of 0. The object
 * pointers are filled from outside, and most uses allow for null.
 */
#include "games/spinbreakout/ui_manage15.h"

#include <cstdint>
#include <string>

#include "games/kit/coin_managers.h"
#include "games/kit/score_managers.h"
#include "games/spinbreakout/game_manage15.h"
#include "games/spinbreakout/game_texts.h"
#include "games/spinbreakout/player_controlle15.h"
#include "platform/ads/ads.h"
#include "platform/anim/anim.h"
#include "platform/engine/engine.h"
#include "platform/render/render.h"
#include "platform/ui/ui.h"

namespace zv::games::spinbreakout {

namespace {

// The null checks in both overloads let the screen switches below run even when a part was not
// built.
void setActive(GameObject* o, bool on) {
  if (o) o->setActive(on);
}
template <class C>
void setActive(C* c, bool on) {
  if (c) c->gameObject().setActive(on);
}

// The look guide's entrance: fade and rise in over 0.2 s, in real time (a paused game still
// shows its layer coming in).
void panelIn(GameObject* panel) {
  if (!panel) return;
  auto* group = panel->getComponent<ui::CanvasGroup>();
  if (!group) group = panel->addComponent<ui::CanvasGroup>();
  Transform* t = &panel->transform();
  // The panel's resting height is taken to be 0, not its present y. Called again in mid-entrance,
  // it would otherwise adopt the shifted height as its home and drift. Only panels that rest at y
  // 0 belong here.
  const Vec3 rest = t->localPosition();
  const Vec3 home{rest.x, 0, rest.z};
  // Old tweens go first, or they would keep writing the alpha and position that are reset next.
  tween::killAll(*panel);
  group->alpha = 1;
  t->setLocalPosition(home);
  motion::panelIn(*panel, [group, t, home](float opacity, float offsetY) {
    group->alpha = opacity;
    t->setLocalPosition({home.x, home.y + offsetY, home.z});
  });
}

}  // namespace

void UIManage15::awake() { instance_ = this; }

void UIManage15::onDestroy() {
  // Clears the pointer only if it is still this object's, so an old manager destroyed late does
  // not wipe out its successor.
  if (instance_ == this) instance_ = nullptr;
}

void UIManage15::onEnable() {
  // The callbacks capture this, so the subscriptions are held as members and onDisable drops them.
  // Each enable subscribes afresh.
  state_ = GameManage15::GameStateChanged.scoped([this](GameStat15 s, GameStat15) { OnGameStateChanged(s); });
  // The score text's "NewScore" moment: a pulse on every point.
  score_ = tovik::ScoreManage15::ScoreUpdated.scoped([this](int) {
    if (scoreText) tween::pulse(scoreText->transform(), motion::kCounterPulse, motion::kCounterSeconds);
  });
  died_ = PlayerControlle15::PlayerDied.scoped([this] { setActive(launchHint, false); });
  if (auto* uiSystem = world().system<ui::UiSystem>()) back_ = uiSystem->backPressed.scoped([this] { onBack(); });
}

void UIManage15::onDisable() {
  state_.reset();
  score_.reset();
  died_.reset();
  back_.reset();
}

void UIManage15::start() {
  // Sets a full baseline first. If play has already begun, its state change may have been missed,
  // so the state is read directly and the play screen laid over the baseline.
  showStartScreen();
  // A restart skips the start screen: the game manager went into play before this started.
  if (GameManage15* game = GameManage15::Instance(); game && game->GameState() == GameStat15::Playing) showPlayScreen();
  refreshTexts();
}

void UIManage15::update() {
  refreshTexts();
  // The hint goes with the launch.
  if (launchHint && launchHint->activeSelf() && world().input().pointerDown() && !world().input().isPointerOverUI())
    if (GameManage15* game = GameManage15::Instance(); game && game->GameState() == GameStat15::Playing)
      launchHint->setActive(false);
}

void UIManage15::refreshTexts() {
  // With no score service the texts fall back to 0.
  const tovik::ScoreManage15* score = tovik::ScoreManage15::Instance();
  const GameTexts& t = gameTexts();
  if (scoreText) scoreText->setText(std::to_string(score ? score->Score() : 0));
  if (bestScoreText) bestScoreText->setText(std::string(t.best) + " " + std::to_string(score ? score->HighScore() : 0));
  if (coinText) coinText->setText(std::to_string(tovik::CoinManage15::Balance()));
}

void UIManage15::OnGameStateChanged(GameStat15 state) {
  switch (state) {
    case GameStat15::Prepare: showStartScreen(); break;
    case GameStat15::Playing: showPlayScreen(); break;
    case GameStat15::GameOver:
      setActive(pauseButton, false);
      setActive(launchHint, false);
      // The handle guards against a second game-over event during the delay, which would otherwise
      // run the sequence twice. Paused and PreGameOver leave the screens as they are.
      if (!gameOver_) gameOver_ = startSequence(showGameOverAfter(kGameOverDelay));
      break;
    case GameStat15::Paused:
    case GameStat15::PreGameOver: break;
  }
}

void UIManage15::showStartScreen() {
  setActive(mainScreen, true);
  setActive(selectionScreen, false);
  setActive(header, true);
  setActive(title, true);
  setActive(scoreText, false);
  setActive(playButton, true);
  // The restart button sits inside the game-over panel but has its own flag, so showGameOverAfter
  // must switch on both.
  setActive(restartButton, false);
  setActive(gameOverPanel, false);
  setActive(menuButtons, true);
  showCoins(true);
  setActive(pauseButton, false);
  setActive(resumeLayer, false);
  setActive(launchHint, false);
  panelIn(title);
}

void UIManage15::showPlayScreen() {
  setActive(mainScreen, true);
  setActive(selectionScreen, false);
  setActive(pauseButton, true);
  setActive(header, true);
  setActive(scoreText, true);
  setActive(title, false);
  setActive(playButton, false);
  setActive(menuButtons, false);
  showCoins(false);
  setActive(gameOverPanel, false);
  setActive(launchHint, true);
}

Sequence UIManage15::showGameOverAfter(float seconds) {
  // The score is read after the wait, so the card shows the values as they stand when it appears.
  co_await WaitSeconds{seconds};
  const tovik::ScoreManage15* score = tovik::ScoreManage15::Instance();
  setActive(pauseButton, false);
  setActive(header, true);
  setActive(scoreText, true);
  setActive(title, false);
  setActive(playButton, false);
  setActive(resumeLayer, false);
  // The final score rolls up to its value; a new best gets its badge.
  if (finalScoreText) {
    ui::Text* text = finalScoreText;
    text->setText("0");
    motion::rollCounter(text->gameObject(), 0, score ? score->Score() : 0,
                        [text](std::int64_t v) { text->setText(std::to_string(v)); }, &text->transform());
  }
  if (finalBestText) finalBestText->setText(std::to_string(score ? score->HighScore() : 0));
  setActive(newBestBadge, score && score->HasNewHighScore());
  setActive(gameOverPanel, true);
  setActive(restartButton, true);
  setActive(menuButtons, true);
  panelIn(gameOverPanel);
  // Emptying the handle lets the check in OnGameStateChanged pass for the next game over.
  gameOver_ = {};
}

// The kit's coins spin and bob by sequences that start once: hiding their object would stop
// them for good, so only their drawing is switched.
void UIManage15::showCoins(bool shown) {
  if (!menuCoins) return;
  // The true argument includes renderers on inactive objects, so hidden coins are switched too.
  for (SpriteRenderer* s : menuCoins->getComponentsInChildren<SpriteRenderer>(true)) s->setEnabled(shown);
}

bool UIManage15::isPaused() const { return resumeLayer && resumeLayer->activeSelf(); }

// --- buttons ---

void UIManage15::StartGame() {
  if (GameManage15* game = GameManage15::Instance()) game->StartGame();
}

void UIManage15::RestartGame() {
  setActive(resumeLayer, false);
  if (GameManage15* game = GameManage15::Instance()) game->RestartGame(kRestartDelay);
}

void UIManage15::PauseHandler() {
  // A repeated call does not replay the entrance; it only sets the time scale to 0 again.
  if (!isPaused() && resumeLayer) {
    resumeLayer->setActive(true);
    panelIn(resumeLayer);
  }
  Time::setTimeScale(0);
}

void UIManage15::ResumeHandler() {
  setActive(resumeLayer, false);
  Time::setTimeScale(1);
}

void UIManage15::EndGame() {
  // Time has to run again first, since the game may be ended from a pause.
  ResumeHandler();
  // Ended by hand, the ball goes the way a death takes it; without a ball in play the game ends
  // straight away.
  if (auto* ball = world().findObjectOfType<PlayerControlle15>(); ball && !ball->isDead()) {
    ball->Die();
    return;
  }
  if (GameManage15* game = GameManage15::Instance()) game->GameOver();
}

void UIManage15::ShowCharacterSelectionScene() {
  setActive(mainScreen, false);
  setActive(selectionScreen, true);
}

void UIManage15::CloseCharacterSelectionScene() {
  setActive(selectionScreen, false);
  setActive(mainScreen, true);
}

void UIManage15::GoToHub() {
  // The time scale is global, so leaving from a pause without this would carry the frozen time
  // along.
  Time::setTimeScale(1);
  if (HubReturnPort* hub = findHubReturn(world())) hub->goto_menu();
  else log::info("spinbreakout: no hub to return to (no games_ads in the scene)");
}

void UIManage15::onBack() {
  // The order matters: an open character selection closes first, then a running game toggles its
  // pause, and only otherwise does back leave for the hub. The state stays Playing under the
  // resume layer, so isPaused tells the two cases apart.
  if (selectionScreen && selectionScreen->activeSelf()) {
    CloseCharacterSelectionScene();
    return;
  }
  const GameManage15* game = GameManage15::Instance();
  if (game && game->GameState() == GameStat15::Playing) {
    if (isPaused()) ResumeHandler();
    else PauseHandler();
    return;
  }
  GoToHub();
}

}  // namespace zv::games::spinbreakout
