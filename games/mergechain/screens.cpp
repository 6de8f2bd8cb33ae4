/*
 * Builds the game's controls in code under one canvas: backdrop, header, start screen, game-over
 * card, power-up bar and settings panel. Each builder lays out its part with fixed offsets and
 * stores pointers to whatever changes later in UIManager12's fields; the manager then sets the
 * texts, colours and visibility. Presses go the other way, through callbacks that look up the live
 * manager when they run. No builder here switches a part off, so which parts show is left to the
 * manager's state changes. Build order matters, because later children lie over earlier ones.
 */
#include "games/mergechain/screens.h"

#include <string>

#include "games/kit/icon_graphic.h"
#include "games/kit/round_buttons.h"
#include "games/mergechain/game_texts.h"
#include "games/mergechain/item_data_manager.h"
#include "games/mergechain/merge_sounds.h"
#include "games/mergechain/powerup_manager.h"
#include "games/mergechain/ui_manager12.h"
#include "platform/engine/engine.h"
#include "platform/ui/ui.h"

namespace zv::games::mergechain {

namespace theme = ui::theme;
using ui::Align;
using ui::Place;

namespace {

// Every control calls the live UIManager12, so a control outlives no manager.
template <class F>
std::function<void()> onUi(F f) {
  // Only f is captured, not the manager the screens were built for, so a press reaches whichever
  // instance is live at that moment; with none, the press does nothing.
  return [f] {
    if (UIManager12* ui = UIManager12::instance()) f(*ui);
  };
}

ui::TextStyle styled(float size, bool bold, Color color, Align align = Align::Center) {
  return tovik::fittedText(size, bold, color, align);
}

ui::Button* roundButton(GameObject& parent, std::string name, std::string_view glyph, std::function<void()> click,
                        Vec2 offset, Align corner) {
  return tovik::roundGlyphButton(parent, std::move(name), glyph, std::move(click), tovik::roundButtonPlace(corner, offset));
}

// A round button with one of the kit's drawn pictures: the sound and music switches must not be
// told apart by a note's tail.
ui::Button* pictureButton(GameObject& parent, std::string name, tovik::Icon icon, std::function<void()> click,
                          Vec2 offset, Align corner) {
  return tovik::roundPictureButton(parent, std::move(name), icon, std::move(click), tovik::roundButtonPlace(corner, offset));
}

// A red bar across a round button while what it switches is off.
GameObject* strikeOver(ui::Button& button) {
  ui::Image* bar = ui::image(button.gameObject(), "Off", Place::center({10, 92}), theme::kError, ui::Image::Shape::Pill);
  // The bar lies across the middle of the button, so it must let taps pass or the switch could not
  // be turned on again there.
  bar->raycastTarget = false;
  bar->gameObject().transform().setLocalEulerAngles({0, 0, 45});
  return &bar->gameObject();
}

// A small tile in a value's colour with its number: the header's max numbers.
ui::Image* statTile(GameObject& chip, std::string textName, ui::Text*& text) {
  // The tile's name is formed before textName is moved into the text below; the other way round it
  // would be built from a moved-from string.
  ui::Image* tile = ui::image(chip, textName + "Tile", Place::at(Align::Left, {88, 88}, {18, 0}), theme::kHighlight,
                              ui::Image::Shape::RoundedRect);
  tile->cornerRadius = 20;
  tile->outlineColor = Color(1, 1, 1, 0.33f);
  tile->outlineWidth = 3;
  tile->raycastTarget = false;
  // Handed out through the reference while the tile is returned, because the manager rewrites the
  // number and recolours the tile separately. The "2" stands until refreshTexts first writes the
  // chip.
  text = ui::text(tile->gameObject(), std::move(textName), "2", styled(36, true, theme::kTextPrimary),
                  Place::fill(6, 0, 6, 0));
  return tile;
}

// Three chips 312 wide at x -336, 0 and 336 leave 24 between neighbours and take 984 across.
ui::Image* chip(GameObject& header, std::string name, float x) {
  ui::Image* c = ui::panel(header, std::move(name), Place::at(Align::Top, {312, 124}, {x, -188}));
  c->raycastTarget = false;
  return c;
}

// Behind the header, the screen's own background gradient: new tiles waiting above the board
// slide out from under it instead of over the score.
void buildHeaderBackdrop(GameObject& root) {
  // The header starts 40 down and its chips end 188 + 124 = 312 inside it, at 352, so 366 covers
  // them with 14 to spare. The game-over dim begins at the same 366; change both together.
  constexpr float kHeight = 366;
  // The share of the screen the band covers picks the colour the background has reached at the
  // band's lower edge; with the plain bottom colour there, the edge would show as a line across
  // the screen.
  const float t = kHeight / kScreenHeight;
  ui::Image* band = ui::image(root, "HeaderBackdrop", Place::top(kHeight), theme::kBackgroundTop);
  band->gradient = ui::Image::Gradient::Vertical;
  band->gradientEnd = Color::lerp(theme::kBackgroundTop, theme::kBackgroundBottom, t);
  band->raycastTarget = false;
}

void buildHeader(GameObject& root, UIManager12& ui, const GameTexts& t) {
  GameObject* header = ui::element(root, "Header", Place::top(330, 0, -40));
  ui.header = header;
  ui::text(*header, "ScoreCaption", t.score, styled(theme::kCaptionSize, true, theme::kTextSecondary),
           Place::at(Align::Top, {400, 40}, {0, -14}));
  ui.scoreText = ui::text(*header, "Score", "0", styled(104, true, theme::kTextPrimary),
                          Place::at(Align::Top, {560, 112}, {0, -52}));

  ui::Image* maxChip = chip(*header, "MaxChip", -336);
  ui.maxNumberTile = statTile(maxChip->gameObject(), "MaxNumber", ui.maxNumberText);
  ui::text(maxChip->gameObject(), "MaxCaption", t.maxNumber, styled(theme::kCaptionSize, true, theme::kTextSecondary, Align::Left),
           Place::fill(122, 0, 14, 0));

  ui::Image* bestChip = chip(*header, "BestChip", 0);
  ui::text(bestChip->gameObject(), "BestCaption", t.best, styled(theme::kCaptionSize, true, theme::kTextSecondary),
           Place::at(Align::Top, {280, 40}, {0, -12}));
  ui.bestScoreText = ui::text(bestChip->gameObject(), "BestScore", "0", styled(48, true, theme::kGold),
                              Place::at(Align::Bottom, {280, 60}, {0, 12}));

  ui::Image* bestMaxChip = chip(*header, "BestMaxChip", 336);
  ui.bestMaxNumberTile = statTile(bestMaxChip->gameObject(), "BestMaxNumber", ui.bestMaxNumberText);
  ui::text(bestMaxChip->gameObject(), "BestMaxCaption", t.bestMaxNumber,
           styled(theme::kCaptionSize, true, theme::kTextSecondary, Align::Left), Place::fill(122, 0, 14, 0));
}

// The rule in one picture: three equal tiles joined by a line become the next value.
void buildSampleChain(GameObject& title, const ItemDataManager& values) {
  auto colour = [&](int id) { return values.row(id).color; };
  auto number = [&](int id) { return values.displayText(id, DisplayContent::Numbers); };
  GameObject* row = ui::element(title, "SampleChain", Place::center({760, 130}, {0, 170}));
  // Built before the tiles so that it lies behind them. It runs from 60 to 360, the centres of the
  // first and third tile.
  ui::Image* line = ui::image(*row, "Line", Place::at(Align::Left, {300, 16}, {60, 0}), colour(0), ui::Image::Shape::Pill);
  line->raycastTarget = false;
  for (int i = 0; i < 4; ++i) {
    const bool result = i == 3;
    // Each tile gets a slot 120 wide and is centred in it: the three small ones have slots at 0,
    // 150 and 300 and sit 12 further in, at 12, 162 and 312; the result fills 640 to 760, up to
    // the row's end.
    const float x = result ? 640 : float(i) * 150;
    const float size = result ? 120 : 96;
    ui::Image* tile = ui::image(*row, "Tile" + std::to_string(i), Place::at(Align::Left, {size, size}, {x + (120 - size) / 2, 0}),
                                colour(result ? 1 : 0), ui::Image::Shape::RoundedRect);
    tile->cornerRadius = 24;
    tile->outlineColor = Color(1, 1, 1, 0.33f);
    tile->outlineWidth = 4;
    tile->raycastTarget = false;
    ui::text(tile->gameObject(), "Number", number(result ? 1 : 0), styled(result ? 52 : 44, true, theme::kTextPrimary));
  }
  ui::text(*row, "Arrow", "→", styled(64, true, theme::kGold), Place::at(Align::Left, {120, 120}, {480, 4}));
}

// The play button and the two switches hang on the root, not on Title, so hiding the title leaves
// them in place and the manager switches each by itself.
void buildStartScreen(GameObject& root, UIManager12& ui, const GameTexts& t, const ItemDataManager& values) {
  GameObject* title = ui::element(root, "Title");
  ui.title = title;
  ui::text(*title, "TitleText", t.title, styled(92, true, theme::kTextPrimary), Place::center({984, 120}, {0, 440}));
  ui::TextStyle tagline = styled(theme::kBodySize, false, theme::kTextSecondary);
  tagline.wrap = true;
  ui::text(*title, "Tagline", t.tagline, tagline, Place::center({860, 110}, {0, 320}));
  buildSampleChain(*title, values);
  ui.playButton = ui::button(root, "PlayButton", t.play, onUi([](UIManager12& u) { u.PlayGame(); }),
                             Place::center({600, theme::kPrimaryButtonHeight}, {0, -330}));
  // The label is the button's child named Text. If there is none the field is left untouched, and
  // prepareStartScreen changes the wording only when it has a label.
  if (Transform* label = ui.playButton->gameObject().transform().find("Text"))
    ui.playButtonLabel = label->gameObject().getComponent<ui::Text>();
  ui.menuMusicButton = pictureButton(root, "MusicButton", tovik::Icon::MusicOn,
                                     onUi([](UIManager12& u) { u.ToggleMusic(); }), {-48, -48}, Align::TopRight);
  ui.menuMusicOff = strikeOver(*ui.menuMusicButton);
  ui.menuSoundButton = pictureButton(root, "SoundButton", tovik::Icon::EfxOn, onUi([](UIManager12& u) { u.ToggleSound(); }),
                                     {-48 - theme::kHomeButtonSize - 24, -48}, Align::TopRight);
  ui.menuSoundOff = strikeOver(*ui.menuSoundButton);
}

void buildGameOver(GameObject& root, UIManager12& ui, const GameTexts& t) {
  // The dim keeps the header readable and puts the finished board in the background.
  GameObject* screen = ui::element(root, "GameOverPanel");
  ui.gameOverPanel = screen;
  ui::image(*screen, "Dim", Place::fill(0, 0, 0, 366), theme::kModalDim);
  ui::Image* card = ui::panel(*screen, "GameOverCard", Place::center({880, 560}, {0, 110}));
  GameObject& c = card->gameObject();
  ui::text(c, "GameOverTitle", t.gameOver, styled(theme::kTitleSize, true, theme::kTextPrimary), Place::top(100, 40, -70));
  ui.gameOverReasonText = ui::text(c, "NoMoreChains", t.noMoreChains, styled(theme::kCaptionSize, false, theme::kTextSecondary),
                                   Place::top(44, 40, -170));
  ui::text(c, "FinalScoreCaption", t.score, styled(theme::kCaptionSize, true, theme::kTextSecondary), Place::top(40, 40, -262));
  ui.finalScoreText = ui::text(c, "FinalScore", "0", styled(120, true, theme::kGold), Place::top(140, 40, -304));
  // 84 high and raised by 42, half its height, the badge straddles the card's top edge.
  ui::Image* badge = ui::image(c, "NewBestBadge", Place::at(Align::Top, {440, 84}, {0, 42}), theme::kGold, ui::Image::Shape::Pill);
  badge->raycastTarget = false;
  ui::text(badge->gameObject(), "Text", t.newBest, styled(40, true, theme::kTextOnAccent), Place::fill(24, 0, 24, 0));
  ui.newBestBadge = &badge->gameObject();
  // It takes the same place and size as the play button, so the manager must show just one of them
  // at a time.
  ui.restartButton = ui::button(*screen, "RestartButton", t.restart, onUi([](UIManager12& u) { u.RestartGame(); }),
                                Place::center({600, theme::kPrimaryButtonHeight}, {0, -330}));
}

// The button's own label stays empty and three texts take its place, stacked in a height of 150:
// the icon at 8 to 72 from the top, the label at 72 to 106, the cost at 108 to 142.
ui::Button* powerUpButton(GameObject& card, std::string name, std::string_view glyph, std::string_view label, int cost,
                          float x, std::function<void()> click) {
  ui::Button* b = ui::button(card, std::move(name), "", std::move(click), Place::at(Align::Left, {236, 150}, {x, 0}),
                             ui::ButtonStyle::Secondary);
  auto* face = b->gameObject().getComponent<ui::Image>();
  face->shape = ui::Image::Shape::RoundedRect;
  face->cornerRadius = 28;
  GameObject& o = b->gameObject();
  ui::text(o, "Icon", glyph, styled(54, true, theme::kTextPrimary), Place::at(Align::Top, {200, 64}, {0, -8}));
  ui::text(o, "Label", label, styled(theme::kMinTextSize + 2, false, theme::kTextSecondary), Place::at(Align::Bottom, {216, 34}, {0, 44}));
  // refreshPowerUps finds this text by the name Cost to recolour it; under another name the colour
  // would silently stop following the balance. The figure itself is written once, from the cost
  // given at build time.
  ui::text(o, "Cost", "⚡" + std::to_string(cost), styled(theme::kMinTextSize + 4, true, theme::kGold),
           Place::at(Align::Bottom, {216, 34}, {0, 8}));
  return b;
}

void buildPowerUps(GameObject& root, UIManager12& ui, const GameTexts& t, const PowerupManager& costs) {
  ui::Image* card = ui::panel(root, "PowerUps", Place::bottom(180, theme::kSafeMargin, 150));
  ui.powerUpGroup = &card->gameObject();
  GameObject& c = card->gameObject();
  GameObject* balance = ui::element(c, "Balance", Place::at(Align::Left, {196, 150}, {14, 0}));
  ui::text(*balance, "EnergyIcon", "⚡", styled(56, true, theme::kGold), Place::at(Align::Top, {180, 64}, {0, -6}));
  ui.powerUpBalanceText = ui::text(*balance, "PowerUpBalance", "0", styled(52, true, theme::kTextPrimary),
                                   Place::at(Align::Bottom, {180, 60}, {0, 34}));
  ui::text(*balance, "EnergyCaption", t.energy, styled(theme::kMinTextSize, false, theme::kTextSecondary),
           Place::at(Align::Bottom, {180, 32}, {0, 4}));
  ui.destroyButton = powerUpButton(c, "DestroyButton", "✖", t.destroy, costs.destroyCellCost, 222,
                                   onUi([](UIManager12& u) { u.DestroyPowerUp(); }));
  ui.swapButton = powerUpButton(c, "SwapButton", "⇄", t.swap, costs.swapCellsCost, 472,
                                onUi([](UIManager12& u) { u.SwapPowerUp(); }));
  ui.scrambleButton = powerUpButton(c, "ScrambleButton", "↻", t.scramble, costs.scrambleCost, 722,
                                    onUi([](UIManager12& u) { u.ScramblePowerUp(); }));
  ui.powerUpNormalColor = theme::rgb(0x3B3590);
  ui.powerUpHighlightColor = theme::rgb(0x1D5F8C);
  ui.disabledColor = theme::kError;

  // Over the card's top edge; it lets taps through to the board and the buttons.
  ui::Image* board = ui::image(root, "NotificationBoard", Place::bottom(76, 150, 316), theme::kSurface, ui::Image::Shape::Pill);
  // The card reaches from 150 to 330 above the bottom and the board starts at 316, so they overlap
  // by 14.
  board->outlineColor = theme::kHighlight;
  board->outlineWidth = theme::kBorderWidth;
  board->raycastTarget = false;
  ui.notificationBoard = &board->gameObject();
  // The four texts share one box and overlap, so they are readable only while ShowNotice has all
  // but one of them switched off.
  auto notice = [&](std::string name, std::string_view text, Color color) {
    return &ui::text(board->gameObject(), std::move(name), text, styled(32, true, color), Place::fill(30, 0, 30, 0))->gameObject();
  };
  ui.scrambleNotice = notice("ScrambleNotice", t.scrambleNotice, theme::kTextPrimary);
  ui.swapNotice = notice("SwapNotice", t.swapNotice, theme::kTextPrimary);
  ui.destroyNotice = notice("DestroyNotice", t.destroyNotice, theme::kTextPrimary);
  ui.notEnoughEnergyNotice = notice("NotEnoughEnergyNotice", t.notEnoughEnergy, theme::kError);
}

// toggle is an out parameter: it refers to a manager field, so refreshSoundButtons can set the
// switch later. The row is built switched on, whatever the stored state; the manager's refresh
// corrects that.
GameObject* settingsRow(GameObject& card, std::string name, std::string_view label, float y, ui::Toggle*& toggle,
                        std::function<void(bool)> changed, std::string toggleName) {
  GameObject* row = ui::element(card, std::move(name), Place::at(Align::Top, {700, 100}, {0, y}));
  ui::text(*row, "Label", label, styled(theme::kBodySize, false, theme::kTextPrimary, Align::Left), Place::fill(0, 0, 200, 0));
  toggle = ui::toggle(*row, std::move(toggleName), Place::at(Align::Right, {150, 76}), true);
  toggle->onValueChanged.subscribe(std::move(changed));
  return row;
}

void buildSettings(GameObject& root, UIManager12& ui, const GameTexts& t) {
  ui::Image* dim = ui::modal(root, "SettingsPanel");
  // The panel is the dim, with the card as its child, so one switch hides both.
  ui.settingsPanel = &dim->gameObject();
  ui::Image* card = ui::panel(dim->gameObject(), "SettingsCard", Place::center({860, 820}, {0, 60}));
  GameObject& c = card->gameObject();
  ui::text(c, "SettingsTitle", t.settings, styled(theme::kHeadingSize, true, theme::kTextPrimary), Place::top(90, 140, -44));
  ui::Button* close = ui::button(c, "CloseSettingsButton", "", onUi([](UIManager12& u) { u.ToggleSettingMenu(); }),
                                 Place::at(Align::TopRight, {96, 96}, {-28, -28}), ui::ButtonStyle::Round);
  ui::text(close->gameObject(), "Icon", "✕", styled(44, true, theme::kTextPrimary));
  // A switch flipped by the player changes the stored state; a refresh sets it without notice.
  settingsRow(c, "SoundRow", t.sound, -170, ui.soundToggle, [](bool on) {
    // Toggling only on a mismatch keeps the switch and the stored state from drifting apart. While
    // muted, flipping the switch on gives true == true and unmutes; if the sound is already on,
    // true == false leaves it alone.
    if (UIManager12* u = UIManager12::instance(); u && on == MergeSounds::IsMuted()) u->ToggleSound();
  }, "SoundToggle");
  settingsRow(c, "MusicRow", t.music, -290, ui.musicToggle, [](bool on) {
    // The test is reversed here because IsMusicOn reports on where IsMuted reports off.
    if (UIManager12* u = UIManager12::instance(); u && on != MergeSounds::IsMusicOn()) u->ToggleMusic();
  }, "MusicToggle");
  ui::button(c, "NewGameButton", t.newGame, onUi([](UIManager12& u) { u.NewGame(); }),
             Place::at(Align::Bottom, {640, 112}, {0, 170}), ui::ButtonStyle::Highlight);
  // The way out of a game in play: the board stays saved, and the next visit continues it.
  ui::button(c, "SettingsHomeButton", t.home, onUi([](UIManager12& u) { u.GoBackToMenu(); }),
             Place::at(Align::Bottom, {640, theme::kSecondaryButtonHeight}, {0, 300}), ui::ButtonStyle::Secondary);
  ui::button(c, "EndButton", t.endGame, onUi([](UIManager12& u) { u.EndGame(); }),
             Place::at(Align::Bottom, {640, theme::kSecondaryButtonHeight}, {0, 56}), ui::ButtonStyle::Secondary);
}

}  // namespace

// The manager passed in receives the pointers, but the callbacks find theirs through instance(),
// so both must be the same object for presses to act on these screens.
void buildScreens(World& world, UIManager12& ui, const PowerupManager& costs, const ItemDataManager& values) {
  const GameTexts& t = gameTexts();
  ui::Canvas* canvas = ui::canvas(world, "MainCanvas");
  GameObject& root = canvas->gameObject();
  ui.mainCanvas = &root;
  buildHeaderBackdrop(root);
  buildHeader(root, ui, t);
  buildStartScreen(root, ui, t, values);
  buildGameOver(root, ui, t);
  buildPowerUps(root, ui, t, costs);
  // Home and settings belong to the root because their visibility crosses the screens: home shows
  // on the start screen and with the game-over card, settings during play.
  ui.homeButton = pictureButton(root, "HomeButton", tovik::Icon::Home, onUi([](UIManager12& u) { u.GoBackToMenu(); }),
                                {48, -48}, Align::TopLeft);
  ui.settingsButton = roundButton(root, "SettingsButton", "⚙", onUi([](UIManager12& u) { u.ToggleSettingMenu(); }),
                                  {-48, -48}, Align::TopRight);
  // Built last so that the dim and card lie over everything above, the two corner buttons
  // included.
  buildSettings(root, ui, t);
}

}  // namespace zv::games::mergechain
