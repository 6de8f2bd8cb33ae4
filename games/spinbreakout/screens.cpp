/*
 * Builds the canvas tree of the game and stores the parts that change at run time in UIManage15's
 * public pointers. buildScreens makes one main screen, has a builder per section fill it, and then
 * creates the character selection beside it. The builders only lay things out: they set no
 * section's visibility, which UIManage15 switches later through the stored pointers. Clicks go the
 * other way, from a button through onUi to the live manager.
 */
#include "games/spinbreakout/screens.h"

#include <string>

#include "games/kit/character_screen.h"
#include "games/kit/icon_graphic.h"
#include "games/kit/round_buttons.h"
#include "games/spinbreakout/game_texts.h"
#include "games/spinbreakout/scene_content.h"
#include "games/spinbreakout/ui_manage15.h"
#include "platform/anim/anim.h"
#include "platform/engine/engine.h"
#include "platform/ui/ui.h"

namespace zv::games::spinbreakout {

namespace {

namespace theme = ui::theme;
using ui::Align;
using ui::Place;
using ui::TextStyle;

constexpr float kRound = theme::kHomeButtonSize;
constexpr float kMargin = theme::kSafeMargin;

// Every control calls the live UIManage15, so a control outlives no manager.
template <class F>
std::function<void()> onUi(F f) {
  // The manager is looked up at each click rather than captured, so a click with no live
  // UIManage15 does nothing instead of reaching a destroyed object. f is copied into the handler
  // and outlives the builder, so it must not refer to the builder's locals.
  return [f] {
    if (UIManage15* ui = UIManage15::Instance()) f(*ui);
  };
}

ui::Button* pictureButton(GameObject& parent, const char* name, tovik::Icon icon, std::function<void()> click,
                          const Place& place) {
  return tovik::roundPictureButton(parent, name, icon, std::move(click), place);
}

// Lets pointer input pass through a decorative image to whatever lies under it. Null is accepted.
void quiet(ui::Image* image) {
  if (image) image->raycastTarget = false;
}

// A gold coin: a disc with a darker inner ring.
void coinIcon(GameObject& parent, const Place& place) {
  ui::Image* coin = ui::image(parent, "CoinIcon", place, theme::kGold, ui::Image::Shape::Circle);
  quiet(coin);
  // The inset grows with the coin: a coin 60 wide passes 12 to fill. The fill colour is clear, so
  // only the outline shows as a ring over the gold disc.
  ui::Image* inner = ui::image(coin->gameObject(), "Inner", Place::fill(place.size.x * 0.2f), Color::clear(), ui::Image::Shape::Circle);
  inner->outlineColor = Color::hex("#C99A1E");
  inner->outlineWidth = 5;
  quiet(inner);
}

void buildHeader(GameObject& root, UIManage15& ui) {
  GameObject* header = ui::element(root, "Header", Place::top(300, 0, 0));
  ui.header = header;
  // Both offsets count down from the header's top: the score box spans 50 to 200 and the best
  // score starts at 200, so a taller score box needs the second offset moved too.
  ui.scoreText = ui::text(*header, "ScoreText", "0", TextStyle::number(128), Place::at(Align::Top, {600, 150}, {0, -50}));
  ui.bestScoreText = ui::text(*header, "BestScoreText", "BEST 0", TextStyle::number(theme::kCaptionSize + 4, theme::kGold),
                              Place::at(Align::Top, {600, 50}, {0, -200}));
}

void buildStartScreen(GameObject& root, UIManage15& ui, const GameTexts& t) {
  GameObject* title = ui::element(root, "Title");
  ui.title = title;
  ui::text(*title, "TitleText", t.title, TextStyle{104, true, theme::kTextPrimary}, Place::center({1000, 130}, {0, 560}));
  TextStyle tagline = TextStyle::body();
  tagline.color = theme::kTextSecondary;
  tagline.wrap = true;
  ui::text(*title, "Tagline", t.tagline, tagline, Place::center({880, 150}, {0, 420}));
  // The tile colours in a row: the game's mark under its name.
  GameObject* row = ui::element(*title, "Colours", Place::center({560, 60}, {0, 300}));
  const std::vector<Color> colours = palette::tileColors();
  // Reads the first four colours, so tileColors must return at least four. Tiles sit 146 apart and
  // are 120 wide: the last runs from 438 to 558, just inside the row's 560.
  for (int i = 0; i < 4; ++i) {
    ui::Image* tile = ui::image(*row, "Tile" + std::to_string(i), Place::at(Align::Left, {120, 56}, {float(i) * 146, 0}),
                                colours[std::size_t(i)], ui::Image::Shape::RoundedRect);
    tile->cornerRadius = 14;
    quiet(tile);
    ui::text(tile->gameObject(), "Number", std::to_string(i + 1), TextStyle::number(36, theme::kTextOnAccent));
  }
  // The button hangs on the main screen, not on the title, so hiding the title leaves it up and
  // UIManage15 has to switch it separately.
  ui.playButton = ui::button(root, "PlayButton", t.play, onUi([](UIManage15& u) { u.StartGame(); }),
                             Place::center({600, theme::kPrimaryButtonHeight}, {0, -420}));
}

void buildMenuButtons(GameObject& root, UIManage15& ui, const GameTexts& t) {
  GameObject* menu = ui::element(root, "MenuButtons");
  ui.menuButtons = menu;
  pictureButton(*menu, "HomeButton", tovik::Icon::Home, onUi([](UIManage15& u) { u.GoToHub(); }),
                Place::at(Align::TopLeft, {kRound, kRound}, {kMargin, -kMargin}));
  ui::button(*menu, "CharactersButton", t.characters, onUi([](UIManage15& u) { u.ShowCharacterSelectionScene(); }),
             Place::center({600, theme::kSecondaryButtonHeight}, {0, -570}), ui::ButtonStyle::Secondary);
  // The wallet takes the same corner as the pause button, so UIManage15 shows the menu buttons and
  // the pause button in turn.
  ui::Image* wallet = ui::panel(*menu, "Wallet", Place::at(Align::TopRight, {240, 96}, {-kMargin, -kMargin - 8}));
  wallet->shape = ui::Image::Shape::Pill;
  quiet(wallet);
  coinIcon(wallet->gameObject(), Place::at(Align::Left, {60, 60}, {18, 0}));
  // The coin ends at 18 + 60 = 78, so the left margin of 88 leaves a gap of 10 before the number.
  ui.coinText = ui::text(wallet->gameObject(), "CoinText", "0", TextStyle::number(theme::kBodySize, theme::kGold),
                         Place::fill(88, 0, 24, 0));
  ui.coinText->alignment = Align::Right;
}

void buildPlayControls(GameObject& root, UIManage15& ui, const GameTexts& t) {
  ui.pauseButton = pictureButton(root, "PauseButton", tovik::Icon::Pause, onUi([](UIManage15& u) { u.PauseHandler(); }),
                                 Place::at(Align::TopRight, {kRound, kRound}, {-kMargin, -kMargin}));
  // The alpha goes from 1 to 0.35 in 0.9 s and back again, so one breath lasts 1.8 s. The tween is
  // started on the hint's own object, whose text its callback writes to.
  ui::Text* hint = ui::text(root, "LaunchHint", t.tapToLaunch, TextStyle::heading(), Place::center({900, 80}, {0, -420}));
  // A slow breath on the call to launch, in real time so it never freezes.
  tween::value(hint->gameObject(), 1.0f, 0.35f, 0.9f, [hint](float a) { hint->color = theme::kTextPrimary.withAlpha(a); })
      .ease(Ease::InOutSine)
      .loops(-1, LoopMode::PingPong)
      .unscaled();
  ui.launchHint = &hint->gameObject();
}

void buildGameOver(GameObject& root, UIManage15& ui, const GameTexts& t) {
  GameObject* screen = ui::element(root, "GameOverPanel");
  ui.gameOverPanel = screen;
  // The dim takes no input, so it cannot block the home and characters buttons that share the
  // screen with the card.
  quiet(ui::image(*screen, "Dim", Place::fill(), theme::kModalDim));
  GameObject& card = ui::panel(*screen, "GameOverCard", Place::center({820, 760}, {0, 40}))->gameObject();
  ui::text(card, "GameOverTitle", t.gameOver, TextStyle::title(), Place::at(Align::Top, {740, 110}, {0, -50}));
  ui::text(card, "ScoreCaption", t.score, TextStyle::caption(), Place::at(Align::Top, {600, 50}, {0, -180}));
  ui.finalScoreText = ui::text(card, "FinalScore", "0", TextStyle::number(150), Place::at(Align::Top, {600, 170}, {0, -225}));
  ui::text(card, "BestCaption", t.best, TextStyle::caption(), Place::at(Align::Top, {600, 50}, {0, -410}));
  ui.finalBestText = ui::text(card, "FinalBest", "0", TextStyle::number(theme::kTitleSize, theme::kGold),
                              Place::at(Align::Top, {600, 96}, {0, -460}));
  // Raised by 42, half of its height of 84, the badge straddles the card's top edge.
  ui::Image* badge = ui::image(card, "NewBestBadge", Place::at(Align::Top, {440, 84}, {0, 42}), theme::kGold, ui::Image::Shape::Pill);
  quiet(badge);
  ui::text(badge->gameObject(), "Text", t.newBest, TextStyle::number(40, theme::kTextOnAccent), Place::fill(24, 0, 24, 0));
  ui.newBestBadge = &badge->gameObject();
  ui.restartButton = ui::button(card, "RestartButton", t.playAgain, onUi([](UIManage15& u) { u.RestartGame(); }),
                                Place::at(Align::Bottom, {600, theme::kPrimaryButtonHeight}, {0, 50}));
}

void buildResumeLayer(GameObject& root, UIManage15& ui, const GameTexts& t) {
  ui::Image* dim = ui::modal(root, "ResumeLayer");
  // Whether this object is active is the pause flag itself: UIManage15::isPaused reads nothing
  // else.
  ui.resumeLayer = &dim->gameObject();
  GameObject& card = ui::panel(dim->gameObject(), "PausePanel", Place::center({800, 660}, {0, 60}))->gameObject();
  ui::text(card, "PausedTitle", t.paused, TextStyle::title(), Place::at(Align::Top, {720, 110}, {0, -60}));
  const Vec2 primary{600, theme::kPrimaryButtonHeight}, secondary{600, theme::kSecondaryButtonHeight};
  ui::button(card, "ResumeButton", t.resume, onUi([](UIManage15& u) { u.ResumeHandler(); }),
             Place::at(Align::Top, primary, {0, -220}));
  ui::button(card, "PauseRestartButton", t.restart, onUi([](UIManage15& u) { u.RestartGame(); }),
             Place::at(Align::Top, secondary, {0, -390}), ui::ButtonStyle::Secondary);
  ui::button(card, "PauseHomeButton", t.home, onUi([](UIManage15& u) { u.GoToHub(); }),
             Place::at(Align::Top, secondary, {0, -520}), ui::ButtonStyle::Secondary);
}

}  // namespace

void buildScreens(World& world, UIManage15& ui) {
  const GameTexts& t = gameTexts();
  ui::Canvas* canvas = ui::canvas(world, "Canvas");
  // Everything but the character selection hangs under this element, so opening the selection can
  // hide it all with one switch.
  GameObject* main = ui::element(canvas->gameObject(), "MainScreen");
  ui.mainScreen = main;
  buildHeader(*main, ui);
  buildStartScreen(*main, ui, t);
  buildPlayControls(*main, ui, t);
  buildGameOver(*main, ui, t);
  buildMenuButtons(*main, ui, t);
  buildResumeLayer(*main, ui, t);

  tovik::CharacterScreenSetup setup;
  setup.style = tovik::ScrollerStyle::Circle;
  // Looks the manager up when the screen closes, for the same reason as onUi.
  setup.onClose = [] {
    if (UIManage15* u = UIManage15::Instance()) u->CloseCharacterSelectionScene();
  };
  ui.selectionScreen = tovik::buildCharacterScreen15(world, setup).root;
}

}  // namespace zv::games::spinbreakout
