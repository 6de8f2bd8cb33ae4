/*
 * Builds the interface as a tree of elements and returns pointers to the parts that change or can
 * be pressed. buildGameScreens() first makes the canvas, the shade and the four screen roots in
 * drawing order, then one function per screen fills its root and stores its texts and buttons in
 * the shared GameScreens. Sound buttons get their click handler here; the others are left for the
 * scene to connect.
 */
#include "games/720/game_screens.h"

#include "games/720/audio_button.h"
#include "games/720/palette.h"
#include "games/kit/icon_graphic.h"
#include "platform/anim/anim.h"
#include "platform/engine/engine.h"
#include "platform/ui/ui.h"

namespace zv::games::run720 {
namespace {

namespace theme = ui::theme;
using ui::Align;
using ui::Place;
using ui::TextStyle;

constexpr float kRound = theme::kHomeButtonSize;
constexpr float kMargin = theme::kSafeMargin;
// Above the bottom banner of "games_ads" and the safe margin: no control sits lower.
constexpr float kBannerRoom = 220;

// The root fills its parent and carries a CanvasGroup, so the screen can be faded or blocked as a
// whole.
GameObject* screen(GameObject& parent, const char* name) {
  GameObject* s = ui::element(parent, name, Place::fill());
  s->addComponent<ui::CanvasGroup>();
  return s;
}

// The label is empty because the icon is the button's face. It sits on a child inset by 24 on each
// side, which keeps it clear of the round edge.
ui::Button* roundButton(GameObject& parent, const char* name, const Place& place, Icon icon) {
  ui::Button* b = ui::button(parent, name, "", nullptr, place, ui::ButtonStyle::Round);
  GameObject* holder = ui::element(b->gameObject(), "Icon", Place::fill(24));
  auto* picture = holder->addComponent<IconGraphic>();
  picture->icon = icon;
  picture->color = theme::kTextPrimary;
  return b;
}

// The AudioButton goes on the button's own object, while its picture is the IconGraphic that
// roundButton() put on a child, hence the search through the children. The On icon is only the
// starting picture.
void soundButton(GameObject& parent, const char* name, const Place& place, AudioButton::Kind kind) {
  ui::Button* b = roundButton(parent, name, place, kind == AudioButton::Kind::Music ? Icon::MusicOn : Icon::EfxOn);
  auto* audio = b->gameObject().addComponent<AudioButton>();
  audio->kind = kind;
  audio->picture = b->gameObject().getComponentInChildren<IconGraphic>(true);
  b->onClick.subscribe([audio] { audio->Clicked(); });
}

// A row of the play colours under the title: the game's palette as its mark.
void colourRow(GameObject& parent, Vec2 offset) {
  const auto colours = palette::obstacleColors();
  const float step = 46, dot = 26;
  // Centres the row whatever the number of colours. With six, start is -46 * 5 / 2 = -115, so the
  // dots lie at -115, -69, -23, 23, 69 and 115.
  const float start = -step * static_cast<float>(colours.size() - 1) * 0.5f;
  for (std::size_t i = 0; i < colours.size(); ++i) {
    auto* d = ui::image(parent, "Dot", Place::at(Align::Top, {dot, dot}, {start + step * static_cast<float>(i), offset.y}),
                        colours[i], ui::Image::Shape::Circle);
    // Decoration only: the dots must not catch presses.
    d->raycastTarget = false;
  }
}

// Writes through s.mainMenu, so that root must already exist; the same goes for the other screen
// builders and their roots.
void buildMainMenu(GameScreens& s, const SceneTexts& t) {
  GameObject& m = *s.mainMenu;
  s.homeButton = roundButton(m, "HomeButton", Place::at(Align::TopLeft, {kRound, kRound}, {kMargin, -kMargin}), Icon::Home);
  ui::text(m, "Title", "720", TextStyle{260, true, theme::kTextPrimary}, Place::at(Align::Top, {1000, 300}, {0, -330}));
  colourRow(m, {0, -650});
  ui::text(m, "Tagline", t.tagline, TextStyle{theme::kBodySize, false, theme::kTextSecondary},
           Place::at(Align::Top, {900, 64}, {0, -710}));
  // Begins as the prefix and a zero. The scene gives the score manager this text and the same
  // prefix, so the two must stay in step.
  s.menuBestText = ui::text(m, "MenuBestText", t.bestPrefix + "0", TextStyle::number(theme::kHeadingSize, theme::kGold),
                            Place::at(Align::Top, {800, 80}, {0, -830}));
  ui::Text* tap = ui::text(m, "TapToPlay", t.tapToPlay, TextStyle::heading(),
                           Place::at(Align::Bottom, {900, 96}, {0, 640}));
  // A slow breath on the call to play, in real time so it never freezes.
  tween::value(tap->gameObject(), 1.0f, 0.35f, 0.9f, [tap](float a) { tap->color = theme::kTextPrimary.withAlpha(a); })
      .ease(Ease::InOutSine)
      .loops(-1, LoopMode::PingPong)
      .unscaled();
  // The offset from the bottom is 220 + 120 = 340, which keeps both buttons above the banner's
  // room. At -84 and 84 they stand evenly about the middle.
  soundButton(m, "MusicButton", Place::at(Align::Bottom, {kRound, kRound}, {-84, kBannerRoom + 120}),
              AudioButton::Kind::Music);
  soundButton(m, "EfxButton", Place::at(Align::Bottom, {kRound, kRound}, {84, kBannerRoom + 120}),
              AudioButton::Kind::Efx);
}

void buildPlayScreen(GameScreens& s) {
  GameObject& p = *s.playScreen;
  s.scoreText = ui::text(p, "ScoreText", "0", TextStyle::number(128), Place::at(Align::Top, {600, 150}, {0, -70}));
  // Starts empty; the scene hands it to the score manager as highScoreText.
  s.bestScoreText = ui::text(p, "BestScoreText", "", TextStyle::caption(), Place::at(Align::Top, {600, 50}, {0, -222}));
  // Offsets run right and up, so from the top right corner both are negative to bring the button
  // inside the margin. From the top left, as for the home buttons, only y is.
  s.pauseButton =
      roundButton(p, "PauseButton", Place::at(Align::TopRight, {kRound, kRound}, {-kMargin, -kMargin}), Icon::Pause);
}

void buildPauseScreen(GameScreens& s, const SceneTexts& t) {
  // The card is 900 tall and its centre is raised by 60, so it reaches 510 above the screen's
  // centre and 390 below. Its contents are placed relative to the card and move with it.
  GameObject& card = ui::panel(*s.pauseScreen, "PausePanel", Place::center({800, 900}, {0, 60}))->gameObject();
  ui::text(card, "PausedTitle", t.paused, TextStyle::title(), Place::at(Align::Top, {720, 110}, {0, -70}));
  const Vec2 primary{600, theme::kPrimaryButtonHeight}, secondary{600, theme::kSecondaryButtonHeight};
  s.resumeButton = ui::button(card, "ResumeButton", t.resume, nullptr, Place::at(Align::Top, primary, {0, -230}));
  s.pauseRestartButton = ui::button(card, "PauseRestartButton", t.restart, nullptr,
                                    Place::at(Align::Top, secondary, {0, -398}), ui::ButtonStyle::Secondary);
  s.pauseMainMenuButton = ui::button(card, "PauseMainMenuButton", t.mainMenu, nullptr,
                                     Place::at(Align::Top, secondary, {0, -530}), ui::ButtonStyle::Secondary);
  // Measured from the card's bottom edge rather than the screen's, so kBannerRoom plays no part
  // here.
  soundButton(card, "PauseMusicButton", Place::at(Align::Bottom, {kRound, kRound}, {-84, 70}), AudioButton::Kind::Music);
  soundButton(card, "PauseEfxButton", Place::at(Align::Bottom, {kRound, kRound}, {84, 70}), AudioButton::Kind::Efx);
}

void buildGameOverScreen(GameScreens& s, const SceneTexts& t) {
  GameObject& g = *s.gameOverScreen;
  s.gameOverHomeButton =
      roundButton(g, "GameOverHomeButton", Place::at(Align::TopLeft, {kRound, kRound}, {kMargin, -kMargin}), Icon::Home);
  GameObject& card = ui::panel(g, "GameOverPanel", Place::center({820, 980}, {0, 60}))->gameObject();
  ui::text(card, "GameOverTitle", t.gameOver, TextStyle::title(), Place::at(Align::Top, {740, 110}, {0, -60}));
  ui::text(card, "ScoreCaption", t.score, TextStyle::caption(), Place::at(Align::Top, {600, 50}, {0, -200}));
  s.gameOverScoreText =
      ui::text(card, "GameOverScoreText", "0", TextStyle::number(150), Place::at(Align::Top, {600, 170}, {0, -250}));
  ui::text(card, "BestCaption", t.best, TextStyle::caption(), Place::at(Align::Top, {600, 50}, {0, -440}));
  s.gameOverBestText = ui::text(card, "GameOverBestText", "0", TextStyle::number(theme::kTitleSize, theme::kGold),
                                Place::at(Align::Top, {600, 96}, {0, -490}));
  // Over the card's top edge, hidden until a run beats the best.
  ui::Image* badge = ui::image(card, "NewBestBadge", Place::at(Align::Top, {440, 84}, {0, 42}), theme::kGold,
                               ui::Image::Shape::Pill);
  // The badge is 84 tall and raised by 42, half its height, so it straddles the card's edge and
  // stays clear of the title below.
  badge->raycastTarget = false;
  // The text is the badge's child, so switching the badge off hides both.
  ui::text(badge->gameObject(), "Text", t.newBest, TextStyle::number(40, theme::kTextOnAccent), Place::fill(24, 0, 24, 0));
  s.newBestBadge = &badge->gameObject();
  s.newBestBadge->setActive(false);
  const Vec2 primary{600, theme::kPrimaryButtonHeight}, secondary{600, theme::kSecondaryButtonHeight};
  // These two are placed from the card's bottom, so the larger offset is the upper button: restart
  // at 190, main menu at 60.
  s.gameOverRestartButton =
      ui::button(card, "GameOverRestartButton", t.restart, nullptr, Place::at(Align::Bottom, primary, {0, 190}));
  s.gameOverMainMenuButton = ui::button(card, "GameOverMainMenuButton", t.mainMenu, nullptr,
                                        Place::at(Align::Bottom, secondary, {0, 60}), ui::ButtonStyle::Secondary);
}

}  // namespace

// Leaves the shade and all four roots active; which of them shows is up to whoever receives the
// pointers.
GameScreens buildGameScreens(World& world, const SceneTexts& texts) {
  GameScreens s;
  s.canvas = &ui::canvas(world, "Canvas")->gameObject();
  // The shade lies over the play screen: paused, the score shows dimmed and its controls are out
  // of reach.
  s.playScreen = screen(*s.canvas, "PlayScreen");
  auto* shade = ui::image(*s.canvas, "Shade", Place::fill(), palette::kShade);
  s.shade = &shade->gameObject();
  // Made after the shade, so the menus are drawn over it and stay bright.
  s.mainMenu = screen(*s.canvas, "MainMenu");
  s.pauseScreen = screen(*s.canvas, "PauseScreen");
  s.gameOverScreen = screen(*s.canvas, "GameOverScreen");
  // The order of these four calls does not affect the layers, since each fills its own root.
  buildPlayScreen(s);
  buildMainMenu(s, texts);
  buildPauseScreen(s, texts);
  buildGameOverScreen(s, texts);
  return s;
}

}  // namespace zv::games::run720
