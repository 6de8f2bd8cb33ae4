/*
 * Builds the game's canvas: seven listed screens and a pause screen, filled with texts and
 * buttons. buildScreens() first creates the empty roots and registers them by name with the UI
 * manager, then the build functions fill them. Along the way they store the texts and objects that
 * change later in UIManager6, SkinsShopManager6 and ScoreAndCashManager, so those classes can
 * update them without searching. Taps go back the other way, from button lambdas to those managers
 * or, for starting and leaving a run, to the game manager. Managers captured by reference must
 * outlive the buttons.
 */
#include "games/stack/screens.h"

#include <functional>
#include <memory>
#include <string>

#include "catalog/games.h"
#include "games/kit/round_buttons.h"
#include "games/stack/game_manager6.h"
#include "games/stack/grid_layouts.h"
#include "games/stack/palette.h"
#include "games/stack/score_and_cash_manager.h"
#include "games/stack/skins_shop_manager6.h"
#include "games/stack/ui_manager6.h"
#include "games/stack/vex_sound_manager.h"
#include "platform/engine/engine.h"
#include "platform/ui/ui.h"

namespace zv::games::stack {
namespace {

namespace theme = ui::theme;
using ui::Align;
using ui::Place;
using ui::TextStyle;

constexpr float kMargin = theme::kSafeMargin;
constexpr float kRound = theme::kHomeButtonSize;
// Below the top banner of "games_ads" and the safe margin: no control sits higher.
constexpr float kBannerRoom = 60 + kMargin;
constexpr Color kGameColour = ui::theme::rgb(0xFF8A3D);
constexpr const char* kCashMark = "◆";

GameObject* screen(GameObject& parent, const char* name) {
  GameObject* s = ui::element(parent, name, Place::fill());
  s->addComponent<ui::CanvasGroup>();
  return s;
}

ui::Button* roundButton(GameObject& parent, const char* name, const char* glyph, const Place& place,
                        std::function<void()> action) {
  ui::Button* b = ui::button(parent, name, glyph, std::move(action), place, ui::ButtonStyle::Round);
  if (auto* label = b->gameObject().getComponentInChildren<ui::Text>(true)) {
    label->fontSize = theme::kHeadingSize;
    label->bold = true;
  }
  return b;
}

// The way back to the hub: round, at the bottom left (the banner has the top).
void hubReturn(GameObject& parent, const char* name, UIManager6& ui) {
  tovik::roundPictureButton(parent, name, tovik::Icon::Home, [&ui] { ui.GoToHub(); },
                            Place::at(Align::BottomLeft, {kRound, kRound}, {kMargin, kMargin}));
}

// A gold mark and a number in a pill.
ui::Text* cashPill(GameObject& parent, const char* name, const char* textName, const Place& place) {
  auto* back = ui::image(parent, name, place, theme::kSurface.withAlpha(0.85f), ui::Image::Shape::Pill);
  back->raycastTarget = false;  // a tap on it still stops the block
  GameObject& pill = back->gameObject();
  // The mark starts 24 from the left and is 60 wide, so the number's area begins at 84 and the two
  // do not overlap.
  ui::text(pill, "CashMark", kCashMark, TextStyle::number(theme::kBodySize, theme::kGold),
           Place::at(Align::Left, {60, 60}, {24, 0}));
  // The number is returned because the caller keeps it to update the cash; its object name is a
  // parameter since the HUD and the shop name theirs differently.
  return ui::text(pill, textName, "0", TextStyle::number(theme::kHeadingSize, theme::kGold), Place::fill(84, 0, 24, 0));
}

// Starts a run from the game-over or continue screen. The flag is written before StartGame()
// because ResetScore() reads it when the run starts: with 17 points, keepScore leaves 17 and
// otherwise the score becomes 0, while the run's cash is cleared in both cases. GameOver() reads
// the same flag and hides the `devam` button while it is set.
void restartRun(bool keepScore) {
  if (auto* score = ScoreAndCashManager::Instance()) {
    if (keepScore) score->score_sifirlama();
    else score->temizle();
  }
  if (auto* game = GameManager6::Instance()) {
    game->InitGame();
    game->StartGame();
  }
}

// Leaves a finished run for the menu. The continue flag is cleared, so a score kept by an earlier
// continue does not carry into the next run. Unlike restartRun(), this stops at InitGame() and
// does not call StartGame().
void backHome() {
  if (auto* score = ScoreAndCashManager::Instance()) score->temizle();
  if (auto* sound = SoundManager6::Instance()) sound->playSound(AudioClips::UI);
  if (auto* game = GameManager6::Instance()) game->InitGame();
}

// The sound control's two looks: a note, and a struck-out dim note.
void soundLooks(GameObject& button, GameObject*& on, GameObject*& off) {
  // Both looks are children of one button and cover the same area, so one is to be shown at a
  // time. The pointers are references to the UI manager's fields, and the home and pause buttons
  // each fill their own pair.
  on = &ui::text(button, "SoundOn", "♪", TextStyle::number(theme::kHeadingSize), Place::fill())->gameObject();
  off = ui::element(button, "SoundOff", Place::fill());
  ui::text(*off, "Note", "♪", TextStyle::number(theme::kHeadingSize, theme::kTextSecondary.withAlpha(0.5f)), Place::fill());
  ui::text(*off, "Cross", "✕", TextStyle::number(theme::kCaptionSize, theme::kError),
           Place::at(Align::BottomRight, {44, 44}, {-12, 12}));
  off->setActive(false);
}

void toggleSound() {
  if (auto* m = SoundManager6::Instance()) m->toggleSoundOnOff();
}

void buildHome(GameObject& s, const SceneTexts& t, UIManager6& ui, SkinsShopManager6& shop) {
  // The title is the first catalogue entry's English name in both languages, so reordering that
  // catalogue changes it.
  const std::string name(catalog::kGames[0].nameEnglish);
  ui::text(s, "Title", name, TextStyle{96, true, theme::kTextPrimary}, Place::at(Align::Top, {1000, 130}, {0, -kBannerRoom - 90}));
  ui::text(s, "BestCaption", t.best, TextStyle::caption(), Place::at(Align::Top, {600, 50}, {0, -kBannerRoom - 250}));
  ui.homeBestText = ui::text(s, "homeBestText", "0", TextStyle::number(theme::kTitleSize, theme::kGold),
                             Place::at(Align::Top, {600, 90}, {0, -kBannerRoom - 300}));
  // The manager is looked up at the tap, not when the screen is built, and a tap without one does
  // nothing.
  ui::button(s, "PlayButton", t.play, [] {
    if (auto* game = GameManager6::Instance()) game->StartGame();
  }, Place::at(Align::Bottom, {600, theme::kPrimaryButtonHeight}, {0, 400}));
  ui::button(s, "SkinsButton", t.skins, [&shop] { shop.OpenSkinsScreen(); },
             Place::at(Align::Bottom, {420, theme::kSecondaryButtonHeight}, {0, 260}), ui::ButtonStyle::Secondary);
  // Sits one button width plus a gap of 24 to the left of the help button, which holds the corner.
  // The empty glyph leaves room for the looks added by soundLooks().
  ui::Button* sound = roundButton(s, "SoundButton", "", Place::at(Align::BottomRight, {kRound, kRound}, {-kMargin - kRound - 24, kMargin}),
                                  toggleSound);
  soundLooks(sound->gameObject(), ui.soundOnSprite, ui.soundOffSprite);
  roundButton(s, "HelpButton", "?", Place::at(Align::BottomRight, {kRound, kRound}, {-kMargin, kMargin}), [&ui] { ui.OpenHelp(); });
  hubReturn(s, "HomeButton", ui);
}

void buildHud(GameObject& s, const SceneTexts& t, UIManager6& ui) {
  roundButton(s, "PauseButton", "II", Place::at(Align::TopLeft, {kRound, kRound}, {kMargin, -kBannerRoom - 20}),
              [&ui] { ui.PauseGame(); });
  ui.scoretext_HUD = ui::text(s, "scoretext_HUD", "0", TextStyle::number(180), Place::at(Align::Top, {700, 200}, {0, -kBannerRoom - 90}));
  ui.cashtext_HUD = cashPill(s, "HudCash", "cashtext_HUD", Place::at(Align::TopRight, {240, 96}, {-kMargin, -kBannerRoom - 20}));
  ui::Text* hint = ui::text(s, "TapHint", t.tapHint, TextStyle::caption(), Place::at(Align::Bottom, {800, 60}, {0, 160}));
  hint->raycastTarget = false;
  ui.tapHint = &hint->gameObject();
}

void buildGameOver(GameObject& s, const SceneTexts& t, UIManager6& ui, ScoreAndCashManager& score) {
  ui::text(s, "GameOverTitle", t.gameOver, TextStyle::title(), Place::at(Align::Top, {900, 100}, {0, -kBannerRoom - 70}));
  ui::text(s, "ScoreCaption", t.score, TextStyle::caption(), Place::at(Align::Top, {600, 50}, {0, -kBannerRoom - 190}));
  ui.scoreText_Gameover = ui::text(s, "scoreText_Gameover", "0", TextStyle::number(180),
                                   Place::at(Align::Top, {700, 200}, {0, -kBannerRoom - 230}));
  // The two cards are 400 wide and centred 215 to either side, which leaves a gap of 30: one ends
  // at -15 and the other starts at 15.
  const Vec2 card{400, 170};
  GameObject& best = ui::panel(s, "BestCard", Place::at(Align::Top, card, {-215, -kBannerRoom - 470}), theme::kSurface.withAlpha(0.85f))->gameObject();
  ui::text(best, "BestCaption", t.best, TextStyle::caption(), Place::at(Align::Top, {360, 50}, {0, -20}));
  ui.highScoreText_GameOver = ui::text(best, "highScoreText_GameOver", "0", TextStyle::number(theme::kTitleSize, theme::kTextPrimary),
                                       Place::at(Align::Bottom, {360, 90}, {0, 16}));
  // The badge rises 50 above the card and is 56 high, so it overlaps the top edge by 6 and stays
  // clear of the caption.
  ui.newBestBadge = &ui::image(best, "NewBestBadge", Place::at(Align::Top, {240, 56}, {0, 50}), theme::kGold,
                               ui::Image::Shape::Pill)->gameObject();
  ui::text(*ui.newBestBadge, "NewBestText", t.newBest, TextStyle::number(theme::kCaptionSize, theme::kTextOnAccent), Place::fill());
  // Hidden until GameOver() reports through ShowNewBest() whether the best score was beaten.
  ui.newBestBadge->setActive(false);
  GameObject& cash = ui::panel(s, "CashCard", Place::at(Align::Top, card, {215, -kBannerRoom - 470}), theme::kSurface.withAlpha(0.85f))->gameObject();
  ui::text(cash, "CashCaption", t.cash, TextStyle::caption(), Place::at(Align::Top, {360, 50}, {0, -20}));
  ui.cashText_GameOver = ui::text(cash, "cashText_GameOver", "0", TextStyle::number(theme::kTitleSize, theme::kGold),
                                  Place::at(Align::Bottom, {360, 90}, {0, 16}));
  // The controls keep to the bottom: the zoomed-out tower shows between them and the numbers.
  const Vec2 half{420, theme::kPrimaryButtonHeight};
  ui::Button* devam = ui::button(s, "devam", t.continueRun, [] { restartRun(true); },
                                 Place::at(Align::Bottom, half, {-225, 230}), ui::ButtonStyle::Highlight);
  // The score manager shows or hides this button at game over, so it needs the object itself.
  score.devam = &devam->gameObject();
  ui::button(s, "RestartButton", t.restart, [] { restartRun(false); }, Place::at(Align::Bottom, half, {225, 230}));
  ui::button(s, "MenuButton", t.menu, [] { backHome(); },
             Place::at(Align::Bottom, {360, theme::kSecondaryButtonHeight}, {0, 90}), ui::ButtonStyle::Secondary);
  hubReturn(s, "GameOverHomeButton", ui);
}

// Makes one skin card and fills the pointers of its ShopItem. Children are added from back to
// front: thumbnail, lock, selection frame. These images give up taps so that the single Button on
// the card itself receives them.
ShopItem* makeItemView(GameObject& container, SkinsShopManager6& shop) {
  GameObject& card = ui::panel(container, "ShopItem", Place::center({300, 300}))->gameObject();
  auto* view = card.addComponent<ShopItem>();
  view->thumbNailImage = ui::image(card, "Thumbnail", Place::fill(28, 28, 28, 28), kGameColour, ui::Image::Shape::RoundedRect);
  view->thumbNailImage->cornerRadius = 20;
  view->thumbNailImage->raycastTarget = false;
  GameObject& lock = ui::image(card, "Lock", Place::fill(28, 28, 28, 28), Color{0, 0, 0, 0.35f}, ui::Image::Shape::RoundedRect)->gameObject();
  lock.getComponent<ui::Image>()->raycastTarget = false;
  // The shackle is a pill with a clear fill and a thick outline, so it reads as a ring. It spans
  // -6 to 74 around the lock's centre and the body, added after it, covers -32 to 32, which leaves
  // the upper 42 units as the visible arch.
  auto* shackle = ui::image(lock, "Shackle", Place::center({52, 80}, {0, 34}), Color::clear(), ui::Image::Shape::Pill);
  shackle->outlineColor = theme::kTextPrimary;
  shackle->outlineWidth = 9;
  shackle->raycastTarget = false;
  auto* body = ui::image(lock, "LockBody", Place::center({84, 64}, {0, 0}), theme::kTextPrimary, ui::Image::Shape::RoundedRect);
  body->cornerRadius = 14;
  body->raycastTarget = false;
  view->lockImg = &lock;
  // The price shows with the lock only: a bought skin has no price.
  GameObject& price = ui::image(lock, "Price", Place::at(Align::Bottom, {200, 64}, {0, 12}),
                                theme::kBackgroundBottom.withAlpha(0.85f), ui::Image::Shape::Pill)->gameObject();
  price.getComponent<ui::Image>()->raycastTarget = false;
  view->costText = ui::text(price, "costText", "0", TextStyle::number(theme::kCaptionSize + 4, theme::kGold), Place::fill());
  auto* overlay = ui::image(card, "selectedOverlayImg", Place::fill(), Color::clear(), ui::Image::Shape::RoundedRect);
  overlay->outlineColor = theme::kHighlight;
  overlay->outlineWidth = 10;
  overlay->raycastTarget = false;
  view->selectedOverlayImg = &overlay->gameObject();
  view->button = card.addComponent<ui::Button>();
  view->button->onClick.subscribe([&shop, view] { shop.selectItem(view); });
  return view;
}

void buildShop(GameObject& s, const SceneTexts& t, UIManager6& ui, SkinsShopManager6& shop) {
  auto* backdrop = ui::image(s, "ShopBackdrop", Place::fill(), theme::kBackgroundTop.withAlpha(0.97f));
  backdrop->gradient = ui::Image::Gradient::Vertical;
  backdrop->gradientEnd = theme::kBackgroundBottom.withAlpha(0.97f);
  ui::text(s, "ShopTitle", t.skins, TextStyle::title(), Place::at(Align::Top, {900, 100}, {0, -kBannerRoom - 40}));
  ui.cashText = cashPill(s, "ShopCash", "cashText", Place::at(Align::Top, {300, 96}, {0, -kBannerRoom - 160}));
  // The grid leaves 400 free at the bottom for the two buttons and 290 below the banner for the
  // title and the cash pill, whose lower edge is at 160 + 96 = 256.
  ui::ScrollRect* scroll = ui::scrollView(s, "SkinsGrid", Place::fill(kMargin, 400, kMargin, kBannerRoom + 290), false, ui::ScrollLayout::Grid);
  GameObject& content = scroll->content->gameObject();
  if (auto* grid = content.getComponent<ui::GridLayout>()) {
    grid->constraint = ui::GridLayout::Constraint::FixedColumnCount;
    // The column count is given to both the grid and the fitter; change the two together.
    grid->constraintCount = 3;
    grid->spacing = {30, 30};
    grid->padding = ui::Padding::all(12);
  }
  auto* fitter = content.addComponent<DynamicGridFitter>();
  fitter->noOfColumns = 3;
  fitter->aspectRatio = 1;
  shop.container = &content;
  // Views are made in list order: each is named after its skin's place, so paths find them.
  shop.itemViewTemplate = [&shop, next = std::make_shared<int>(0)](GameObject& container) {
    // Runs when the shop makes a view, not while the screen is built. The counter sits behind a
    // shared pointer so that the callback can advance it although its captures are const, and
    // copies of the callback go on counting from the same number.
    ShopItem* view = makeItemView(container, shop);
    // Each thumbnail in a colour of the tower, as the skin will look on it.
    const auto colours = palette::towerPalette();
    // Uses the counter before it advances and wraps around the palette: with 8 colours, skin 0 and
    // skin 8 get the same one.
    view->thumbNailImage->color = colours[std::size_t(*next) % colours.size()].blockColor;
    view->gameObject().setName("Skin" + std::to_string((*next)++));
    return view;
  };
  ui::button(s, "WatchAdButton", t.watchAd, [&shop] { shop.WatchAdForCash(); },
             Place::at(Align::Bottom, {600, theme::kPrimaryButtonHeight}, {0, 230}), ui::ButtonStyle::Highlight);
  ui::button(s, "ShopBackButton", t.back, [&shop] { shop.CloseSkinsScreen(); },
             Place::at(Align::Bottom, {420, theme::kSecondaryButtonHeight}, {0, 90}), ui::ButtonStyle::Secondary);
}

void buildBuyPopUp(GameObject& s, const SceneTexts& t, UIManager6& ui, SkinsShopManager6& shop) {
  GameObject& dim = ui::modal(s, "BuyPopUpDim")->gameObject();
  GameObject& card = ui::panel(dim, "BuyPanel", Place::center({820, 560}))->gameObject();
  ui.buyPopUpText = ui::text(card, "buyPopUpText", "", TextStyle::heading(), Place::at(Align::Top, {740, 120}, {0, -70}));
  // BuyItem() takes no argument, so the shop itself has to know which skin the pop-up is about.
  ui::button(card, "BuyButton", t.buy, [&shop] { shop.BuyItem(); }, Place::at(Align::Bottom, {560, theme::kPrimaryButtonHeight}, {0, 190}));
  ui::button(card, "ClosePopUpButton", t.close, [&shop] { shop.ClosePopUp(); },
             Place::at(Align::Bottom, {560, theme::kSecondaryButtonHeight}, {0, 60}), ui::ButtonStyle::Secondary);
}

void buildHelp(GameObject& s, const SceneTexts& t, UIManager6& ui) {
  GameObject& dim = ui::modal(s, "HelpDim")->gameObject();
  GameObject& card = ui::panel(dim, "HelpPanel", Place::center({900, 900}))->gameObject();
  ui::text(card, "HelpTitle", t.help, TextStyle::heading(), Place::at(Align::Top, {800, 80}, {0, -50}));
  TextStyle body = TextStyle::body();
  body.wrap = true;
  body.color = theme::kTextSecondary;
  // The insets keep the wrapped text clear of the title, which ends at 50 + 80 = 130 of the 160
  // above, and of the close button below.
  ui::text(card, "HelpText", t.helpBody, body, Place::fill(60, 200, 60, 160));
  ui::button(card, "CloseHelpButton", t.close, [&ui] { ui.CloseHelp(); },
             Place::at(Align::Bottom, {500, theme::kSecondaryButtonHeight}, {0, 60}), ui::ButtonStyle::Secondary);
}

void buildPause(GameObject& s, const SceneTexts& t, UIManager6& ui) {
  GameObject& dim = ui::modal(s, "PauseDim")->gameObject();
  GameObject& card = ui::panel(dim, "PausePanel", Place::center({820, 760}))->gameObject();
  ui::text(card, "PausedTitle", t.paused, TextStyle::title(), Place::at(Align::Top, {740, 110}, {0, -60}));
  ui::button(card, "ResumeButton", t.resume, [&ui] { ui.ResumeGame(); },
             Place::at(Align::Top, {560, theme::kPrimaryButtonHeight}, {0, -210}));
  // This goes through QuitToHome(), not backHome() as the other menu button does; here a run is
  // still paused.
  ui::button(card, "PauseMenuButton", t.menu, [&ui] { ui.QuitToHome(); },
             Place::at(Align::Top, {560, theme::kSecondaryButtonHeight}, {0, -370}), ui::ButtonStyle::Secondary);
  ui::Button* sound = roundButton(card, "PauseSoundButton", "", Place::at(Align::Bottom, {kRound, kRound}, {84, 60}), toggleSound);
  soundLooks(sound->gameObject(), ui.pauseSoundOnSprite, ui.pauseSoundOffSprite);
  tovik::roundPictureButton(card, "PauseHomeButton", tovik::Icon::Home, [&ui] { ui.GoToHub(); },
                            Place::at(Align::Bottom, {kRound, kRound}, {-84, 60}));
}

// Offers the same choices as the game-over screen, through the same helpers, so both screens treat
// the continue flag alike. It takes no manager because it stores nothing to be updated later.
void buildContinue(GameObject& s, const SceneTexts& t) {
  GameObject& dim = ui::modal(s, "ContinueDim")->gameObject();
  GameObject& card = ui::panel(dim, "ContinuePanel", Place::center({820, 560}))->gameObject();
  ui::text(card, "ContinueTitle", t.continueQuestion, TextStyle::heading(), Place::at(Align::Top, {740, 100}, {0, -70}));
  ui::button(card, "ContinueButton", t.continueRun, [] { restartRun(true); },
             Place::at(Align::Bottom, {560, theme::kPrimaryButtonHeight}, {0, 190}), ui::ButtonStyle::Highlight);
  ui::button(card, "NoThanksButton", t.noThanks, [] { backHome(); },
             Place::at(Align::Bottom, {560, theme::kSecondaryButtonHeight}, {0, 60}), ui::ButtonStyle::Secondary);
}

}  // namespace

void buildScreens(World& world, const SceneTexts& texts, UIManager6& ui, SkinsShopManager6& shop,
                  ScoreAndCashManager& score) {
  GameObject& canvas = ui::canvas(world, "Canvas")->gameObject();
  struct Entry {
    UIScreensList id;
    GameObject* object;
  };
  // The braces are evaluated in order, so the roots are created on the canvas in this order and
  // the buy pop-up comes after the shop it covers. The calls below use fixed positions in this
  // list: inserting or moving an entry means changing those numbers as well.
  const Entry screens[] = {
      {UIScreensList::HomeScreen, screen(canvas, "HomeScreen")}, {UIScreensList::HUD, screen(canvas, "HUD")},
      {UIScreensList::GameOver, screen(canvas, "GameOver")},     {UIScreensList::SkinsShop, screen(canvas, "SkinsShop")},
      {UIScreensList::ContinueGame, screen(canvas, "ContinueGame")}, {UIScreensList::Help, screen(canvas, "Help")},
      {UIScreensList::BuyPopUp, screen(canvas, "BuyPopUp")},
  };
  for (const Entry& e : screens) ui.UIScreens.push_back({std::string(screenName(e.id)), e.object});
  // Pause has no entry in the list above, so it is registered under its own name. Being created
  // last places it after the other roots on the canvas.
  GameObject* pause = screen(canvas, std::string(kPauseScreen).c_str());
  ui.UIScreens.push_back({std::string(kPauseScreen), pause});
  buildPause(*pause, texts, ui);
  buildHome(*screens[0].object, texts, ui, shop);
  buildHud(*screens[1].object, texts, ui);
  buildGameOver(*screens[2].object, texts, ui, score);
  buildShop(*screens[3].object, texts, ui, shop);
  buildContinue(*screens[4].object, texts);
  buildHelp(*screens[5].object, texts, ui);
  buildBuyPopUp(*screens[6].object, texts, ui, shop);
}

}  // namespace zv::games::stack
