/*
 * Decides what the player sees. Game state changes switch whole groups of controls on and off,
 * events from the score, max-number and power-up managers pulse or repaint single parts, and
 * update() reads the current counters every frame. Button handlers run the other way and pass
 * presses to the game, grid, sound and power-up managers. Subscriptions last from onEnable to
 * onDisable, and a duplicate instance makes none. Delayed steps run as sequences whose handles are
 * kept, so that a newer state, toggle or notice can stop an older one before it acts on the wrong
 * screen.
 */
#include "games/mergechain/ui_manager12.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "games/kit/score_managers.h"
#include "games/mergechain/game_manager12.h"
#include "games/mergechain/game_texts.h"
#include "games/mergechain/grid_item_manager.h"
#include "games/mergechain/item_data_manager.h"
#include "games/mergechain/max_number_manager.h"
#include "games/mergechain/merge_sounds.h"
#include "games/mergechain/powerup_manager.h"
#include "platform/ads/ads.h"
#include "platform/anim/anim.h"
#include "platform/engine/engine.h"
#include "platform/ui/ui.h"

namespace zv::games::mergechain {

namespace {
// What a max-number chip shows before any game has set it.
constexpr std::string_view kNoValueYet = "–";

void setActive(GameObject* o, bool on) {
  if (o) o->setActive(on);
}
template <class C>
void setActive(C* c, bool on) {
  if (c) c->gameObject().setActive(on);
}
void pulse(ui::Text* t) {
  if (t) tween::pulse(t->gameObject().transform(), 0.12f, 0.3f);
}
}  // namespace

void UIManager12::onEnable() {
  if (isDuplicate()) return;
  stateChanged_ = GameManager12::GameStateChanged.scoped([this](GameState12 s, GameState12) { OnGameStateChanged(s); });
  score_ = tovik::ScoreManager12::ScoreUpdated.scoped([this](int score) {
    // rollTo_ still holds the last refresh's target here, so 120 after 100 pulses while a new
    // game's 0 does not.
    if (score > rollTo_) pulse(scoreText);
  });
  best_ = tovik::ScoreManager12::HighscoreUpdated.scoped([this](int) { pulse(bestScoreText); });
  maxNumber_ = MaxNumberManager::MaxNumberUpdated.scoped([this](int) { pulse(maxNumberText); });
  highMax_ = MaxNumberManager::HighMaxNumberUpdated.scoped([this](int) { pulse(bestMaxNumberText); });
  balance_ = PowerupManager::PowerUpsUpdated.scoped([this](int) { refreshPowerUps(); });
  powerup_ = PowerupManager::PowerupChanged.scoped([this](PowerupType, PowerupType) { refreshPowerUps(); });
  // The phone's back key leaves the game the way the home controls do.
  if (auto* uiSystem = world().system<ui::UiSystem>()) back_ = uiSystem->backPressed.scoped([this] { GoBackToMenu(); });
}

void UIManager12::onDisable() {
  stateChanged_.reset();
  score_.reset();
  best_.reset();
  maxNumber_.reset();
  highMax_.reset();
  balance_.reset();
  powerup_.reset();
  back_.reset();
}

void UIManager12::start() {
  if (isDuplicate()) return;
  if (tovik::ScoreManager12* score = tovik::ScoreManager12::Instance()) shownScore_ = rollTo_ = score->Score();
  refreshSoundButtons();
  refreshPowerUps();
  refreshTexts();
}

void UIManager12::update() { refreshTexts(); }

// --- the screens of the game states ---

void UIManager12::OnGameStateChanged(GameState12 state) {
  // A game-over card still waiting must not open over the next state: without this, a restart
  // within its one second would put the card on top of the new game.
  if (gameOver_) stopSequence(gameOver_);
  gameOver_ = {};
  switch (state) {
    case GameState12::Prepare:
      setActive(header, true);
      setActive(title, true);
      setActive(energyToken, true);
      setActive(playButton, true);
      setActive(restartButton, false);
      setActive(powerUpGroup, false);
      setActive(gameOverPanel, false);
      setActive(newBestBadge, false);
      setActive(homeButton, true);
      setActive(settingsButton, false);
      setActive(menuSoundButton, true);
      setActive(menuMusicButton, true);
      setActive(settingsPanel, false);
      setActive(notificationBoard, false);
      isPressedSettingBtn = false;
      endedByHand_ = false;
      prepareStartScreen();
      showPanel(title);
      break;
    case GameState12::Playing:
      setActive(header, true);
      setActive(title, false);
      setActive(energyToken, false);
      setActive(playButton, false);
      setActive(restartButton, false);
      setActive(gameOverPanel, false);
      setActive(newBestBadge, false);
      setActive(powerUpGroup, true);
      setActive(homeButton, false);
      setActive(settingsButton, true);
      setActive(menuSoundButton, false);
      setActive(menuMusicButton, false);
      // From here the keeper's live score and the tracker's maximum count; a saved score left in
      // place would freeze the counter at the old game's value, as refreshTexts prefers it.
      savedScore_.reset();
      savedMaxId_ = 0;
      endedByHand_ = false;
      refreshPowerUps();
      break;
    case GameState12::GameOver:
      setActive(settingsPanel, false);
      setActive(settingsButton, false);
      setActive(notificationBoard, false);
      // The panel was hidden directly above, not through ToggleSettingMenu, so the flag and the
      // HideMenuInGame event that pairs with ShowMenuInGame are made good here.
      if (isPressedSettingBtn) {
        isPressedSettingBtn = false;
        HideMenuInGame.raise();
      }
      gameOver_ = startSequence(showGameOverAfter(1));
      break;
    // Both leave the controls as they stand, though a waiting game-over card has been stopped
    // above all the same.
    case GameState12::Paused:
    case GameState12::PreGameOver: break;
  }
}

Sequence UIManager12::showGameOverAfter(float seconds) {
  co_await WaitSeconds{seconds};
  setActive(header, true);
  setActive(powerUpGroup, false);
  setActive(playButton, false);
  tovik::ScoreManager12* score = tovik::ScoreManager12::Instance();
  if (finalScoreText) finalScoreText->setText(std::to_string(score ? score->Score() : 0));
  const GameTexts& texts = gameTexts();
  if (gameOverReasonText) gameOverReasonText->setText(endedByHand_ ? texts.gameEnded : texts.noMoreChains);
  setActive(gameOverPanel, true);
  setActive(newBestBadge, score && score->HasNewHighScore());
  setActive(restartButton, true);
  setActive(homeButton, true);
  showPanel(gameOverPanel);
  if (score && score->HasNewHighScore()) MergeSounds::Play("chime");
}

// "Continue" and the saved score when Play will take up a saved game, "Play" and the keeper's
// score otherwise.
void UIManager12::prepareStartScreen() {
  const GridItemManager* grid = GridItemManager::instance();
  const tovik::ScoreManager12* score = tovik::ScoreManager12::Instance();
  const std::optional<ValueGrid> saved = grid ? grid->GameToContinue() : std::nullopt;
  const GameTexts& texts = gameTexts();
  if (playButtonLabel) playButtonLabel->setText(saved ? texts.continueGame : texts.play);
  savedScore_.reset();
  // The empty check matters: max_element on an empty range returns end, which must not be
  // dereferenced. Ids 0, 3 and 5 give 5; no saved game gives 0, which adds nothing in
  // refreshTexts.
  savedMaxId_ = saved && !saved->ids.empty() ? *std::max_element(saved->ids.begin(), saved->ids.end()) : 0;
  // A saved game can only have come from a grid, so grid needs no check here. With no items on the
  // board the score is CurrentScore(), otherwise Score().
  if (saved && score) savedScore_ = grid->itemsList.empty() ? score->CurrentScore() : score->Score();
  // Shown as it is, not rolled up to: it is the score the game stood at.
  shownScore_ = rollFrom_ = rollTo_ = savedScore_.value_or(score ? score->Score() : 0);
  rollAge_ = 1;
}

// Fades the panel in and slides it up by 40 units, reusing its CanvasGroup if it has one. The
// slide always ends at local position zero, so this suits only panels whose resting offset is
// zero. The tweens are unscaled so that they also run while game time stands still.
void UIManager12::showPanel(GameObject* panel) {
  if (!panel) return;
  auto* group = panel->getComponent<ui::CanvasGroup>();
  if (!group) group = panel->addComponent<ui::CanvasGroup>();
  group->alpha = 0;
  tween::value(*panel, 0.0f, 1.0f, ui::theme::kPanelInSeconds, [group](float a) { group->alpha = a; })
      .ease(Ease::OutQuad)
      .unscaled();
  Transform& t = panel->transform();
  t.setLocalPosition({0, -40, 0});
  tween::moveLocalTo(t, {0, 0, 0}, ui::theme::kPanelInSeconds).ease(Ease::OutQuad).unscaled();
}

// --- the counters ---

std::string UIManager12::valueText(int id) const {
  const ItemDataManager* data = ItemDataManager::instance();
  if (!data) return std::to_string(id);
  const GridItemManager* grid = GridItemManager::instance();
  const DisplayContent way = grid ? grid->displayWay : DisplayContent::Numbers;
  // In character mode the ids up to minValueRandom have no text: with 2 there, ids 1 and 2 give an
  // empty tile and 3 takes its text from the table.
  if (way == DisplayContent::Characters && grid && id <= grid->minValueRandom) return "";
  return data->displayText(id, way);
}

Color UIManager12::valueColor(int id) const {
  const ItemDataManager* data = ItemDataManager::instance();
  return data ? data->row(id).color : ui::theme::kSurfaceBorder;
}

void UIManager12::refreshTexts() {
  tovik::ScoreManager12* score = tovik::ScoreManager12::Instance();
  const int target = savedScore_.value_or(score ? score->Score() : 0);
  if (rollTo_ != target) {
    // The roll starts from the number on screen, not from the old target, so a gain during a roll
    // carries on without a jump: at 175 on the way to 200, a score of 260 rolls from 175.
    rollFrom_ = shownScore_;
    rollTo_ = target;
    // Gains roll up; a new game's zero shows at once.
    rollAge_ = rollTo_ < rollFrom_ ? 1.0f : 0.0f;
  }
  // The age stops growing at 1, so kCounterRollSeconds must not exceed 1: at 2, p would stick at
  // 0.5 and the counter at three quarters of the gain.
  rollAge_ = std::min(rollAge_ + Time::unscaledDeltaTime(), 1.0f);
  const double p = std::min(double(rollAge_) / ui::theme::kCounterRollSeconds, 1.0);
  // In whole points between the two ends: a float carries 24 bits and would show 16,777,221 as
  // 16,777,220 and the highest score as one past it. The step is taken in 64 bits, as the two
  // ends may lie more than the int range apart.
  const std::int64_t step = std::int64_t(rollTo_) - rollFrom_;
  // Fast at first, then slowing: from 100 to 200, p = 0.5 gives 1 - 0.25 = 0.75 and shows 175. At
  // p = 1 the target is taken as it is, so no rounding remains.
  shownScore_ = p >= 1 ? rollTo_ : rollFrom_ + int(std::llround(double(step) * (1 - (1 - p) * (1 - p))));
  if (scoreText) scoreText->setText(std::to_string(shownScore_));
  if (bestScoreText) bestScoreText->setText(std::to_string(score ? score->HighScore() : 0));
  if (const MaxNumberManager* tracker = MaxNumberManager::instance()) {
    // A real game's highest tile is at least the highest dealt value, never the lowest row: 0 means
    // no game has set it yet (the best max on a first start, the max before a game is dealt), and
    // the chip shows an empty grey tile instead of a "2" nobody made.
    auto show = [&](ui::Text* text, ui::Image* tile, int id) {
      if (text) text->setText(id > 0 ? valueText(id) : std::string(kNoValueYet));
      if (tile) tile->color = id > 0 ? valueColor(id) : ui::theme::kSurfaceBorder;
    };
    // On the start screen the tracker may not know the saved board's highest tile yet; with
    // MaxNumber 0 and a saved id of 5 the chip shows the value of id 5.
    show(maxNumberText, maxNumberTile, std::max(tracker->MaxNumber, savedMaxId_));
    show(bestMaxNumberText, bestMaxNumberTile, tracker->HighMaxNumber);
  }
}

// --- buttons ---

void UIManager12::PlayGame() {
  if (GameManager12* gm = GameManager12::Instance()) gm->StartGame();
}

void UIManager12::EndGame() {
  // Closing through the toggle clears the flag and raises HideMenuInGame now, so the GameOver case
  // does not raise it a second time.
  if (isPressedSettingBtn) ToggleSettingMenu();
  endedByHand_ = true;
  // Ending by hand ends the board as a dead board does: the next start deals a new one.
  if (GridItemManager* grid = GridItemManager::instance()) {
    grid->canPlayGame = false;
    grid->isDraggingItem = false;
    grid->currentMaxID = 0;
    grid->StopHint();
  }
  PrefsStore::instance().setInt(kIsNewGameKey, 1);
  if (GameManager12* gm = GameManager12::Instance()) gm->GameOver();
}

void UIManager12::RestartGame() {
  if (GameManager12* gm = GameManager12::Instance()) gm->RestartGame(0.2f);
}

void UIManager12::NewGame() {
  if (isPressedSettingBtn) ToggleSettingMenu();
  if (GameManager12* gm = GameManager12::Instance()) gm->NewGame();
}

void UIManager12::GoBackToMenu() {
  if (isPressedSettingBtn) ToggleSettingMenu();
  BackToMenu.raise();
  ++GameManager12::_gameCount;
  RenewGameEvent.raise();
  if (HubReturnPort* hub = findHubReturn(world())) hub->goto_menu();
  else log::info("mergechain: no hub to return to; back to the start screen");
}

void UIManager12::ToggleSettingMenu() {
  // Stops an opening still on its way; otherwise a quick second press would close the menu and the
  // panel would then appear with the flag down.
  if (settings_) stopSequence(settings_);
  settings_ = {};
  if (!isPressedSettingBtn) {
    isPressedSettingBtn = true;
    ShowMenuInGame.raise();
    settings_ = startSequence(openSettingsAfter(0.01f));
  } else {
    isPressedSettingBtn = false;
    setActive(settingsPanel, false);
    HideMenuInGame.raise();
  }
}

Sequence UIManager12::openSettingsAfter(float seconds) {
  co_await WaitRealSeconds{seconds};
  refreshSoundButtons();
  setActive(settingsPanel, true);
  showPanel(settingsPanel);
}

void UIManager12::ToggleSound() {
  if (MergeSounds* sounds = MergeSounds::instance()) sounds->ToggleMute();
  refreshSoundButtons();
}

void UIManager12::ToggleMusic() {
  if (MergeSounds* sounds = MergeSounds::instance()) sounds->ToggleMusic();
  refreshSoundButtons();
}

void UIManager12::refreshSoundButtons() {
  const bool soundOn = !MergeSounds::IsMuted();
  const bool musicOn = MergeSounds::IsMusicOn();
  // Set without notice so that showing the state does not run the switches' own callbacks, which
  // are there for the player's flips.
  if (soundToggle) soundToggle->setIsOnWithoutNotify(soundOn);
  if (musicToggle) musicToggle->setIsOnWithoutNotify(musicOn);
  setActive(menuSoundOff, !soundOn);
  setActive(menuMusicOff, !musicOn);
}

// --- power-ups ---

void UIManager12::DestroyPowerUp() { pressPowerUp(PowerupType::DestroyCell, destroyNotice); }
void UIManager12::SwapPowerUp() { pressPowerUp(PowerupType::SwapCells, swapNotice); }
void UIManager12::ScramblePowerUp() { pressPowerUp(PowerupType::Scramble, scrambleNotice); }

void UIManager12::pressPowerUp(PowerupType type, GameObject* notice) {
  PowerupManager* powerups = PowerupManager::instance();
  if (!powerups) return;
  // The choice rests on the selected type, the pressed one, the balance and the cost. Select and
  // Deselect both hand SetType the pressed type, so telling the two apart there is up to SetType.
  switch (powerupPressFor(powerups->currentType, type, powerups->PowerUps(), powerups->costOf(type))) {
    case PowerupPress::Select:
      powerups->SetType(type, true);
      ShowNotice(notice);
      break;
    case PowerupPress::Deselect: powerups->SetType(type, true); break;
    case PowerupPress::NotEnoughEnergy:
      ShowNotice(notEnoughEnergyNotice);
      // Started after ShowNotice, which stops whatever notice_ holds; the other way round the new
      // timer would be cancelled at once and the notice would stay.
      notice_ = startSequence(hideNoticeAfter(5, notEnoughEnergyNotice));
      break;
    case PowerupPress::Ignore: break;
  }
}

void UIManager12::ShowNotice(GameObject* notice) {
  if (notice_) stopSequence(notice_);
  notice_ = {};
  setActive(notificationBoard, true);
  for (GameObject* each : {scrambleNotice, swapNotice, destroyNotice, notEnoughEnergyNotice})
    setActive(each, each == notice);
  showPanel(notificationBoard);
}

void UIManager12::HideNotificationBoard() {
  if (notice_) stopSequence(notice_);
  notice_ = {};
  setActive(notificationBoard, false);
}

Sequence UIManager12::hideNoticeAfter(float seconds, GameObject* notice) {
  co_await WaitSeconds{seconds};
  // The board closes only if this notice is still the one showing; another one chosen meanwhile
  // keeps it open.
  if (notice && notice->activeSelf()) setActive(notificationBoard, false);
  notice_ = {};
}

void UIManager12::refreshPowerUps() {
  PowerupManager* powerups = PowerupManager::instance();
  if (!powerups) return;
  if (powerUpBalanceText) powerUpBalanceText->setText(std::to_string(powerups->PowerUps()));
  auto paint = [&](ui::Button* button, PowerupType type) {
    if (!button) return;
    const bool selected = powerups->currentType == type;
    if (auto* face = button->gameObject().getComponent<ui::Image>()) {
      face->color = selected ? powerUpHighlightColor : powerUpNormalColor;
      face->outlineColor = selected ? ui::theme::kHighlight : ui::theme::kSurfaceBorder;
      face->outlineWidth = selected ? 6 : ui::theme::kBorderWidth;
    }
    // Finds the text by the name powerUpButton gave it. Having exactly the cost is enough: with 5
    // energy a cost of 5 is gold and one of 6 takes disabledColor.
    if (Transform* cost = button->gameObject().transform().find("Cost"))
      if (auto* t = cost->gameObject().getComponent<ui::Text>())
        t->color = powerups->PowerUps() >= powerups->costOf(type) ? ui::theme::kGold : disabledColor;
  };
  paint(destroyButton, PowerupType::DestroyCell);
  paint(swapButton, PowerupType::SwapCells);
  paint(scrambleButton, PowerupType::Scramble);
  // A selected scramble cannot be pressed again, while destroy and swap stay pressable and a
  // second press reaches pressPowerUp.
  if (scrambleButton) scrambleButton->setInteractable(powerups->currentType != PowerupType::Scramble);
}

}  // namespace zv::games::mergechain
