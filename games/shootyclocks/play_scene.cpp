/*
 * Builds the play scene and the level editor scene from the same parts. Each builder sets up the
 * services and the camera, then the GameManager, and then buildHud(), which creates the widgets
 * and stores in GameplayUI the ones it has to reach later. Button presses go to GameplayUI, apart
 * from the shot, which goes straight to the GameManager, and the pause card's sound and music
 * switches. The editorScene flag gives the editor a result line and a free-standing retry button
 * in place of the pause controls.
 */
#include "games/shootyclocks/play_scene.h"

#include "games/kit/coin_managers.h"
#include "games/kit/icon_graphic.h"
#include "games/kit/score_managers.h"
#include "games/kit/sound_managers.h"
#include "games/kit/utilities.h"
#include "games/shootyclocks/board_content.h"
#include "games/shootyclocks/clock_music.h"
#include "games/shootyclocks/game_manager.h"
#include "games/shootyclocks/gameplay_ui.h"
#include "games/shootyclocks/level_editor.h"
#include "games/shootyclocks/scene_parts.h"
#include "games/shootyclocks/scene_texts.h"
#include "platform/audio/audio.h"
#include "platform/render/render.h"
#include "platform/ui/ui.h"

namespace zv::games::shootyclocks {
namespace {

namespace theme = ui::theme;
using tovik::Icon;
using ui::Align;
using ui::Place;
using ui::TextStyle;

constexpr float kRound = theme::kHomeButtonSize;
constexpr float kMargin = theme::kSafeMargin;



// The shoot button: a big round target at the bottom, clear of the home control.
ui::Button* shootButton(GameObject& canvas, const SceneTexts& t) {
  ui::Button* b = ui::button(canvas, "ShootButton", t.shoot, nullptr, Place::at(Align::Bottom, {560, 150}, {0, 70}),
                             ui::ButtonStyle::Primary);
  return b;
}

// Returns the GameplayUI so that the editor can attach its own controls to it. The shoot button's
// handler keeps a reference to game, which therefore has to outlive the button.
GameplayUI* buildHud(World& world, GameManager& game, const SceneTexts& t, bool editorScene) {
  GameObject& canvas = ui::canvas(world, "Canvas")->gameObject();
  auto* ui = world.createObject("GameplayUI")->addComponent<GameplayUI>();
  ui::Button* shoot = shootButton(canvas, t);
  connect(shoot, [&game] { game.HandleShootButton(); }, false);  // the shot is heard as its hit
  ui->shootButton = &shoot->gameObject();

  // The top banner of "games_ads" sits over the top edge: the HUD starts below it.
  ui->scoreText = ui::text(canvas, "ScoreText", "0", TextStyle::number(110), Place::at(Align::Top, {600, 130}, {0, -80}));
  // BestRow and the StarRow below have the same place, as do ScoreText and LevelText, so showing
  // both of a pair would draw one over the other.
  GameObject* bestRow = ui::element(canvas, "BestRow", Place::at(Align::TopRight, {300, 70}, {-kMargin, -100}));
  // The crown's object is stored apart from the number beside it, so it can be switched by itself.
  ui->crown = &ui::text(*bestRow, "Crown", "\u265B", TextStyle::number(56, theme::kGold),
                        Place::at(Align::Left, {64, 64}))->gameObject();
  ui->bestScoreText = ui::text(*bestRow, "BestScoreText", "0", TextStyle::number(theme::kHeadingSize, theme::kGold),
                               Place::fill(70, 0, 0, 0));
  ui->bestScoreText->alignment = Align::Left;
  ui->levelText = ui::text(canvas, "LevelText", "1", TextStyle::number(110), Place::at(Align::Top, {600, 130}, {0, -80}));
  GameObject* starRow = ui::element(canvas, "StarRow", Place::at(Align::TopRight, {300, 70}, {-kMargin, -100}));
  ui->starImage = &ui::text(*starRow, "StarImage", "\u2605", TextStyle::number(60, theme::kGold),
                            Place::at(Align::Left, {64, 64}))->gameObject();
  // Starts empty, with the left 74 units of the row kept free for the star.
  ui->countdownText = ui::text(*starRow, "CountdownText", "", TextStyle::number(theme::kHeadingSize, theme::kGold),
                               Place::fill(74, 0, 0, 0));
  ui->countdownText->alignment = Align::Left;

  // The end card: final score or a word of praise or comfort, and the way on.
  auto* card = ui::panel(canvas, "EndCard", Place::center({840, 900}, {0, 80}));
  GameObject& c = card->gameObject();
  ui->endCard = &c;
  // The score label and number take the top 290 units of the card, the same area RandomText and
  // LevelCompleteText use, so the card is meant to show one pair or the other.
  ui->finalScoreLabel = ui::text(c, "FinalScoreLabel", t.score, TextStyle::caption(), Place::at(Align::Top, {700, 50}, {0, -70}));
  ui->finalScoreText =
      ui::text(c, "FinalScoreText", "0", TextStyle::number(150), Place::at(Align::Top, {700, 170}, {0, -120}));
  // A passed level: its star, gold when it was earned, a faint outline of one when the time ran out.
  ui->earnedStar = ui::text(c, "EarnedStar", "\u2605", TextStyle::number(130, theme::kGold),
                            Place::at(Align::Top, {220, 150}, {0, -310}));
  // Endless: the best under the run's score, where Quest shows its words.
  GameObject* bestLine = ui::element(c, "FinalBestRow", Place::at(Align::Top, {700, 70}, {0, -310}));
  // The label is aligned right and the number left, so they meet in the middle of the 700 wide
  // row: two halves of 340 with a gap of 20.
  ui::text(*bestLine, "FinalBestLabel", t.best, TextStyle::caption(), Place::at(Align::Left, {340, 70}, {0, 0}))->alignment =
      Align::Right;
  ui->finalBestText = ui::text(*bestLine, "FinalBestText", "0", TextStyle::number(theme::kHeadingSize, theme::kGold),
                               Place::at(Align::Right, {340, 70}, {0, 0}));
  ui->finalBestText->alignment = Align::Left;
  ui->finalBestRow = bestLine;
  // Empty until a run ends, as is LevelCompleteText below; the builder sets their place and style
  // but no words.
  ui->randomText = ui::text(c, "RandomText", "", TextStyle{theme::kTitleSize, true, theme::kGold},
                            Place::at(Align::Top, {760, 110}, {0, -90}));
  ui->levelCompleteText =
      ui::text(c, "LevelCompleteText", "", TextStyle::heading(), Place::at(Align::Top, {760, 80}, {0, -220}));
  // Over the card's top edge, shown when the run set a new best.
  ui::Image* badge = ui::image(c, "NewBestBadge", Place::at(Align::Top, {420, 84}, {0, 42}), theme::kGold,
                               ui::Image::Shape::Pill);
  // The badge is decoration, so it must not catch presses.
  badge->raycastTarget = false;
  ui::text(badge->gameObject(), "Text", t.newBest, TextStyle::number(40, theme::kTextOnAccent), Place::fill(24, 0, 24, 0));
  ui->newBestBadge = &badge->gameObject();
  const Vec2 primary{620, theme::kPrimaryButtonHeight}, secondary{620, theme::kSecondaryButtonHeight};
  // Next and Continue share the slot at 300, so one of them at a time can be shown; Retry at 170
  // and Back at 50 have slots of their own.
  ui::Button* next = ui::button(c, "NextButton", t.next, nullptr, Place::at(Align::Bottom, primary, {0, 300}));
  ui::Button* cont =
      ui::button(c, "ContinueButton", t.continueRun, nullptr, Place::at(Align::Bottom, primary, {0, 300}), ui::ButtonStyle::Highlight);
  ui::Button* retry = ui::button(c, "RetryButton", t.retry, nullptr, Place::at(Align::Bottom, secondary, {0, 170}),
                                 ui::ButtonStyle::Secondary);
  ui::Button* menu = ui::button(c, "BackButton", t.menu, nullptr, Place::at(Align::Bottom, secondary, {0, 50}),
                                ui::ButtonStyle::Secondary);
  // These three are handed to GameplayUI so they can be shown or hidden one by one. The back
  // button is not stored: it shows and hides with the card.
  ui->nextButton = &next->gameObject();
  ui->continueButton = &cont->gameObject();
  ui->retryButton = &retry->gameObject();
  connect(next, [ui] { ui->HandleNextButton(); });
  connect(cont, [ui] { ui->HandleContinueButton(); });
  connect(menu, [ui] { ui->HandleBackButton(); });
  // In the editor the retry button leaves the card for the canvas; as a child of the hidden card
  // it would stay hidden too.
  if (editorScene) {
    connect(retry, [ui] { ui->HandleRetryButton(); });
    ui->resultText = ui::text(canvas, "ResultText", "", TextStyle{theme::kTitleSize, true, theme::kTextPrimary},
                              Place::at(Align::Center, {1000, 110}, {0, 0}));
    // The editor's retry sits on its own, the card stays hidden there.
    retry->gameObject().transform().setParent(&canvas.transform(), false);
  } else {
    // In the play scene temizle() runs before the retry itself; the editor's retry calls
    // HandleRetryButton() alone.
    connect(retry, [ui] {
      ui->temizle();
      ui->HandleRetryButton();
    });
  }
  GameObject* share = ui::element(canvas, "SharePanel", Place::fill());
  ui->sharePanel = share;

  // The round way back to the hub: bottom-left, since the banner takes the top.
  ui::Button* home = roundIcon(canvas, "HomeButton", Place::at(Align::BottomLeft, {kRound, kRound}, {kMargin, kMargin + 90}),
                               Icon::Home);
  connect(home, [ui] { ui->HandleHomeButton(); });
  ui->homeButton = &home->gameObject();
  // The editor gets no pause button or panel, so this function leaves pauseButton and pausePanel
  // unset there. Controls meant for both scenes belong above this line.
  if (editorScene) return ui;

  ui::Button* pause = roundIcon(canvas, "PauseButton",
                                Place::at(Align::BottomRight, {kRound, kRound}, {-kMargin, kMargin + 90}), Icon::Pause);
  connect(pause, [ui] { ui->HandlePauseButton(); });
  ui->pauseButton = &pause->gameObject();
  GameObject& dim = ui::modal(canvas, "PausePanel")->gameObject();
  // The dimmed layer is what gets stored, and the card is its child, so switching this one object
  // shows or hides both.
  ui->pausePanel = &dim;
  GameObject& pauseCard = ui::panel(dim, "PauseCard", Place::center({800, 820}, {0, 60}))->gameObject();
  ui::text(pauseCard, "PausedTitle", t.paused, TextStyle::title(), Place::at(Align::Top, {720, 110}, {0, -60}));
  // The first button is taller, so the next row lies 160 below it, and the rows after that are 120
  // apart: -210, -370, -490, -610.
  const Vec2 wide{600, theme::kPrimaryButtonHeight}, narrow{600, theme::kSecondaryButtonHeight};
  connect(ui::button(pauseCard, "ResumeButton", t.resume, nullptr, Place::at(Align::Top, wide, {0, -210})),
          [ui] { ui->HandleResumeButton(); });
  ui::Button* soundButton = ui::button(pauseCard, "PauseSoundButton", t.sound, nullptr,
                                       Place::at(Align::Top, narrow, {0, -370}), ui::ButtonStyle::Secondary);
  // Works on the sound manager directly, which may be absent; GameplayUI is not involved.
  connect(soundButton, [] { if (auto* s = tovik::SoundManager::Instance()) s->ToggleMute(); });
  ui::Button* musicButton = ui::button(pauseCard, "PauseMusicButton", t.music, nullptr,
                                       Place::at(Align::Top, narrow, {0, -490}), ui::ButtonStyle::Secondary);
  connect(musicButton, [] { toggleClockMusic(); });
  // The same helper serves the menu's settings card, so a change to it shows in both places.
  labelSwitches(pauseCard, soundButton, musicButton);
  connect(ui::button(pauseCard, "PauseHomeButton", t.home, nullptr, Place::at(Align::Top, narrow, {0, -610}),
                     ui::ButtonStyle::Secondary),
          [ui] { ui->HandleHomeButton(); });
  return ui;
}

}  // namespace

// The GameManager is made before the HUD because the shoot button is connected to it.
void buildGameScene(World& world) {
  const SceneTexts texts = sceneTexts();
  buildKitServices(world);
  buildBoardCamera(world);
  GameManager* game = buildGameManager(world, false);
  buildHud(world, *game, texts, false);
}

void buildEditorScene(World& world) {
  const SceneTexts texts = sceneTexts();
  buildKitServices(world);
  Camera* camera = buildBoardCamera(world);
  // The editor uses one fixed board colour, the second of the list, so boardColors() must hold at
  // least two.
  camera->backgroundColor = boardColors()[1];
  GameManager* game = buildGameManager(world, true);
  // Here the returned GameplayUI is needed, so the HUD has to exist before the editor's controls
  // are added.
  GameplayUI* ui = buildHud(world, *game, texts, true);
  buildEditorControls(world, *game, *ui);
}

}  // namespace zv::games::shootyclocks
