/*
 * Builds the game's screens as trees of UI objects under one canvas, plus the separate skin
 * screen. Each builder stores the objects that must later be shown, hidden or rewritten in fields
 * of UIManager5; the continue button goes to GameManager5 instead. After that the data flows one
 * way: the manager writes texts and visibility into these objects, and the controls call the
 * manager back through onUi. buildScreens runs the builders in a fixed order, with the pause and
 * settings modals last among the canvas children.
 */
#include "games/blockpuzzle/screens.h"

#include <string>

#include "games/blockpuzzle/game_manager5.h"
#include "games/blockpuzzle/game_texts.h"
#include "games/blockpuzzle/palette.h"
#include "games/blockpuzzle/scene_content.h"
#include "games/blockpuzzle/ui_manager5.h"
#include "games/kit/character_screen.h"
#include "games/kit/round_buttons.h"
#include "platform/anim/anim.h"
#include "platform/engine/engine.h"
#include "platform/ui/ui.h"

namespace zv::games::blockpuzzle {

namespace theme = ui::theme;
using ui::Align;
using ui::Place;

namespace {

// Every control calls the live UIManager5, so a control outlives no manager.
template <class F>
std::function<void()> onUi(F f) {
  // The manager is looked up at each click, not when the control is built, so with no live manager
  // the click does nothing. The sound is asked for before f runs, because f may close the screen
  // or leave the game.
  return [f] {
    if (UIManager5* ui = UIManager5::Instance()) {
      ui->ButtonClickSound();
      f(*ui);
    }
  };
}

ui::TextStyle styled(float size, bool bold, Color color, Align align = Align::Center) {
  return tovik::fittedText(size, bold, color, align);
}

ui::Button* roundButton(GameObject& parent, std::string name, std::string_view glyph, std::function<void()> click,
                        const Place& place) {
  return tovik::roundGlyphButton(parent, std::move(name), glyph, std::move(click), place);
}

Place corner(Align where, Vec2 offset) { return tovik::roundButtonPlace(where, offset); }

// A small tile of a unit colour with its mark, for the pictures of the start screen.
void sampleTile(GameObject& parent, std::string name, int value, Vec2 at, float size) {
  // Unit values start at 1 and the colour and mark tables at 0, so value 3 reads entry 2. The
  // value must be at least 1: 0 would turn into a huge index.
  ui::Image* tile = ui::image(parent, std::move(name), Place::center({size, size}, at),
                              kUnitColours[std::size_t(value - 1)], ui::Image::Shape::RoundedRect);
  tile->cornerRadius = size * 0.22f;
  tile->outlineColor = Color(1, 1, 1, 0.25f);
  tile->outlineWidth = 3;
  tile->raycastTarget = false;
  // The marks scale with the tile. For a tile of 104, m is about 35, which makes the bar about 46
  // by 13.
  const float m = size * 0.34f;
  // Stays null for the triangle, which is drawn as a text glyph and not as an image; the check
  // after the switch relies on that.
  ui::Image* mark = nullptr;
  switch (kColourMarks[std::size_t(value - 1)]) {
    case ColourMark::Dot: mark = ui::image(tile->gameObject(), "Mark", Place::center({m, m}), kMarkColour, ui::Image::Shape::Circle); break;
    case ColourMark::Bar: mark = ui::image(tile->gameObject(), "Mark", Place::center({m * 1.3f, m * 0.36f}), kMarkColour, ui::Image::Shape::Pill); break;
    case ColourMark::Ring:
      // The ring is a circle with a clear fill, so only its outline shows, about 9 wide for a tile
      // of 104.
      mark = ui::image(tile->gameObject(), "Mark", Place::center({m * 1.1f, m * 1.1f}), Color::clear(), ui::Image::Shape::Circle);
      mark->outlineColor = kMarkColour;
      mark->outlineWidth = m * 0.26f;
      break;
    case ColourMark::Triangle:
      ui::text(tile->gameObject(), "Mark", "▲", styled(m * 1.2f, true, kMarkColour));
      break;
    case ColourMark::Diamond:
      mark = ui::image(tile->gameObject(), "Mark", Place::center({m * 0.8f, m * 0.8f}), kMarkColour, ui::Image::Shape::Rect);
      // The diamond is a square turned by 45 degrees. Its side is 0.8 m, so its diagonal is about
      // 1.13 m, close to the width of the ring.
      mark->gameObject().transform().setLocalEulerAngles({0, 0, 45});
      break;
  }
  if (mark) mark->raycastTarget = false;
}

// The rule in one picture: a piece joins two gold units, the three of one colour clear.
void buildSample(GameObject& title) {
  GameObject* row = ui::element(title, "Sample", Place::center({900, 300}, {0, 110}));
  // A step of 116 with tiles of 104 leaves a gap of 12 between neighbours.
  const float s = 104, step = 116;
  sampleTile(*row, "Old0", 1, {-330, -40}, s);
  sampleTile(*row, "Old1", 1, {-330 + step, -40}, s);
  // The new piece has three units: this one, one above it and one to the right of that. This one
  // has value 1 like the two old tiles, so the bottom row holds the same colour at x -330, -214
  // and -98. The other two sit one step higher, at -98 and 18, in colours of their own.
  sampleTile(*row, "New0", 1, {-330 + 2 * step, -40}, s);
  sampleTile(*row, "New1", 2, {-330 + 2 * step, -40 + step}, s);
  sampleTile(*row, "New2", 3, {-330 + 2 * step + step, -40 + step}, s);
  ui::text(*row, "Arrow", "→", styled(72, true, theme::kGold), Place::center({120, 120}, {130, -40}));
  ui::text(*row, "Points", "+3", styled(80, true, theme::kGold), Place::center({200, 120}, {290, -40}));
}

void buildHeader(GameObject& root, UIManager5& ui, const GameTexts& t) {
  GameObject* header = ui::element(root, "header", Place::top(320));
  ui.header = header;
  // The text here is only a first value; UIManager5::refreshTexts rewrites the score, the best
  // score and the coins on each update.
  ui.score = ui::text(*header, "score", "0", styled(100, true, theme::kTextPrimary), Place::at(Align::Top, {520, 112}, {0, -84}));
  // The caption goes with the score: the start screen shows neither.
  ui::text(ui.score->gameObject(), "ScoreCaption", t.score, styled(theme::kCaptionSize, true, theme::kTextSecondary),
           Place::at(Align::Top, {400, 40}, {0, 40}));
  // UIManager5 plays the NewScore state by name whenever the score manager reports a change, so
  // the name must match the string used there.
  auto* pulse = ui.score->gameObject().addComponent<Animator>();
  pulse->addState("Idle");
  auto clip = std::make_shared<AnimationClip>("NewScore");
  // The score grows to 1.2 in 0.1 s and is back at 1 by 0.3 s. The Idle state has no clip to reset
  // the scale, so the last key has to end at 1.
  clip->localScale("", {{0, {1, 1, 1}}, {0.1f, {1.2f, 1.2f, 1}}, {0.3f, {1, 1, 1}}}, Ease::OutQuad);
  pulse->addState("NewScore", clip);
  pulse->addTransition("NewScore", "Idle").afterClip();
  ui.scoreAnimator = pulse;

  ui::Image* best = ui::panel(*header, "BestChip", Place::at(Align::Top, {300, 96}, {-330, -208}));
  best->shape = ui::Image::Shape::Pill;
  // The chips only display values, so they are taken out of pointer hits and cannot catch a touch.
  best->raycastTarget = false;
  ui::text(best->gameObject(), "BestCaption", t.best, styled(theme::kCaptionSize, true, theme::kTextSecondary, Align::Left),
           Place::fill(32, 0, 150, 0));
  ui.bestScore = ui::text(best->gameObject(), "bestScore", "0", styled(44, true, theme::kGold, Align::Right), Place::fill(120, 0, 32, 0));

  ui::Image* coins = ui::panel(*header, "CoinChip", Place::at(Align::Top, {300, 96}, {330, -208}));
  coins->shape = ui::Image::Shape::Pill;
  coins->raycastTarget = false;
  ui::Image* coin = ui::image(coins->gameObject(), "CoinIcon", Place::at(Align::Left, {60, 60}, {22, 0}), theme::kGold,
                              ui::Image::Shape::Circle);
  coin->outlineColor = Color::hex("#C99A1E");
  coin->outlineWidth = 6;
  coin->raycastTarget = false;
  ui.coinText = ui::text(coins->gameObject(), "coinText", "0", styled(44, true, theme::kGold, Align::Right), Place::fill(100, 0, 32, 0));
}

void buildStart(GameObject& root, UIManager5& ui, const GameTexts& t) {
  ui.backGround = &ui::image(root, "backGround", Place::fill(), rgb(0x120E33, 0.55f))->gameObject();
  // This veil covers the whole canvas. Were it a raycast target, it could take touches meant for
  // what lies behind it.
  ui.backGround->getComponent<ui::Image>()->raycastTarget = false;
  // As the first sibling it stays behind the other children of the canvas, whatever the order in
  // which they are built.
  ui.backGround->transform().setAsFirstSibling();

  GameObject* title = ui::element(root, "title");
  // The title, tagline, sample and hint share this parent, so the start screen shows, hides and
  // fades them as one.
  ui.title = title;
  ui::text(*title, "TitleText", t.title, styled(92, true, theme::kTextPrimary), Place::center({984, 120}, {0, 470}));
  ui::TextStyle tagline = styled(theme::kBodySize, false, theme::kTextSecondary);
  tagline.wrap = true;
  ui::text(*title, "Tagline", t.tagline, tagline, Place::center({880, 130}, {0, 340}));
  buildSample(*title);
  ui::text(*title, "HowTo", t.howTo, styled(theme::kCaptionSize, false, theme::kTextSecondary), Place::center({900, 50}, {0, -110}));
  // The play button hangs on the root and not on the title group, so it does not fade with the
  // title and has to be shown and hidden by its own pointer.
  ui.playBtn = &ui::button(root, "playBtn", t.play, onUi([](UIManager5& u) { u.StartGame(); }),
                           Place::center({600, theme::kPrimaryButtonHeight}, {0, -250}))
                    ->gameObject();
}

void buildMenuButtons(GameObject& root, UIManager5& ui) {
  GameObject* menu = ui::element(root, "menuButtons");
  // This group serves two screens, as the game-over screen shows it too. The row at y -690
  // therefore has to stay clear of the play button at -250 and also of the lowest game-over button
  // at -480.
  ui.menuButtons = menu;
  const float m = theme::kSafeMargin;
  tovik::roundPictureButton(*menu, "HomeButton", tovik::Icon::Home, onUi([](UIManager5& u) { u.GoBackToHub(); }), corner(Align::TopLeft, {m, -m}));
  GameObject* row = ui::element(*menu, "MenuRow", Place::center({400, 112}, {0, -690}));
  roundButton(*row, "SettingsButton", "⚙", onUi([](UIManager5& u) { u.ShowSettingsUI(); }), corner(Align::Left, {40, 0}));
  roundButton(*row, "SkinsButton", "◆", onUi([](UIManager5& u) { u.ShowSkins(); }), corner(Align::Right, {-40, 0}));
}

void buildGameOver(GameObject& root, UIManager5& ui, GameManager5& game, const GameTexts& t) {
  GameObject* screen = ui::element(root, "gameOverTitle");
  // Showing or hiding this object takes the card, the continue button and the main menu button
  // with it. The restart button is a child of the root and needs a call of its own.
  ui.gameOverTitle = screen;
  ui::Image* card = ui::panel(*screen, "GameOverCard", Place::center({880, 560}, {0, 200}));
  GameObject& c = card->gameObject();
  // The lines in the card are spaced by hand. The title starts at -64 and is 100 high, so the next
  // line starts at -164; the score starts at -294, is 140 high and ends at -434, inside the card's
  // 560. A change to one height means moving the lines below it.
  ui::text(c, "GameOverText", t.gameOver, styled(theme::kTitleSize, true, theme::kTextPrimary), Place::top(100, 40, -64));
  ui::text(c, "NoRoom", t.noRoom, styled(theme::kCaptionSize, false, theme::kTextSecondary), Place::top(44, 40, -164));
  ui::text(c, "FinalScoreCaption", t.score, styled(theme::kCaptionSize, true, theme::kTextSecondary), Place::top(40, 40, -250));
  ui.finalScore = ui::text(c, "FinalScore", "0", styled(120, true, theme::kGold), Place::top(140, 40, -294));
  // An offset of 42 for a badge 84 high lets half of it stand above the card's top edge.
  // ShowGameOverUI shows it only when the score manager reports a new high score.
  ui::Image* badge = ui::image(c, "newBestScore", Place::at(Align::Top, {440, 84}, {0, 42}), theme::kGold, ui::Image::Shape::Pill);
  badge->raycastTarget = false;
  ui::text(badge->gameObject(), "Text", t.newBest, styled(40, true, theme::kTextOnAccent), Place::fill(24, 0, 24, 0));
  ui.newBestScore = &badge->gameObject();

  // The button sits between the card and the restart button, at -175 against -325. Its pointer
  // goes to the game manager, while UIManager5 shows and hides it through its parent.
  game.devam = &ui::button(*screen, "devam", t.continueRun, onUi([](UIManager5& u) { u.ContinueRun(); }),
                           Place::center({600, theme::kSecondaryButtonHeight}, {0, -175}), ui::ButtonStyle::Highlight)
                    ->gameObject();
  ui::button(*screen, "MainMenuButton", t.mainMenu, onUi([](UIManager5& u) { u.MainMenu(); }),
             Place::center({600, theme::kSecondaryButtonHeight}, {0, -480}), ui::ButtonStyle::Secondary);
  // Restart calls temizle before it asks for the restart. ContinueRun asks for the same restart
  // but calls score_sifirlama in place of temizle, so the two buttons must not share one handler.
  ui.restartBtn = &ui::button(root, "restartBtn", t.restart, onUi([](UIManager5& u) {
                                if (GameManager5* gm = GameManager5::Instance()) gm->temizle();
                                u.RestartGame();
                              }),
                              Place::center({600, theme::kPrimaryButtonHeight}, {0, -325}))
                       ->gameObject();
}

// A row with a label and an On / Off pair, one of which shows.
void switchRow(GameObject& card, std::string name, std::string_view label, float y, const GameTexts& t,
               GameObject*& onButton, GameObject*& offButton, std::string onName, std::string offName,
               std::function<void()> toggle) {
  GameObject* row = ui::element(card, std::move(name), Place::at(Align::Top, {740, 110}, {0, y}));
  ui::text(*row, "Label", label, styled(theme::kBodySize, false, theme::kTextPrimary, Align::Left), Place::fill(0, 0, 300, 0));
  // Both buttons lie on the same spot and get a copy of the same toggle, so toggle must not be
  // moved into the first one. refreshTexts then shows exactly one of them: the On button while the
  // sound or music is on, and a click on it switches it off.
  onButton = &ui::button(*row, std::move(onName), t.on, toggle, Place::at(Align::Right, {240, theme::kSecondaryButtonHeight}),
                         ui::ButtonStyle::Highlight)
                  ->gameObject();
  offButton = &ui::button(*row, std::move(offName), t.off, toggle, Place::at(Align::Right, {240, theme::kSecondaryButtonHeight}),
                          ui::ButtonStyle::Secondary)
                   ->gameObject();
}

void buildSettings(GameObject& root, UIManager5& ui, const GameTexts& t) {
  ui::Image* dim = ui::modal(root, "settingsUI");
  // The pointer holds the dim layer, so hiding it hides the card too. ShowSettingsUI fades in the
  // layer's child 0, which is meant to be the card, so add nothing to the layer ahead of the card.
  ui.settingsUI = &dim->gameObject();
  ui::Image* card = ui::panel(dim->gameObject(), "SettingsCard", Place::center({860, 470}, {0, 60}));
  GameObject& c = card->gameObject();
  ui::text(c, "SettingsTitle", t.settings, styled(theme::kHeadingSize, true, theme::kTextPrimary), Place::top(90, 140, -44));
  ui::Button* close = ui::button(c, "CloseSettingsButton", "", onUi([](UIManager5& u) { u.HideSettingsUI(); }),
                                 Place::at(Align::TopRight, {96, 96}, {-28, -28}), ui::ButtonStyle::Round);
  ui::text(close->gameObject(), "Icon", "✕", styled(44, true, theme::kTextPrimary));
  // The row writes its two buttons straight into the manager's fields, which are passed by
  // reference.
  switchRow(c, "SoundRow", t.sound, -190, t, ui.soundOnBtn, ui.soundOffBtn, "soundOnBtn", "soundOffBtn",
            onUi([](UIManager5& u) { u.ToggleSound(); }));
  switchRow(c, "MusicRow", t.music, -330, t, ui.musicOnBtn, ui.musicOffBtn, "musicOnBtn", "musicOffBtn",
            onUi([](UIManager5& u) { u.ToggleMusic(); }));
}

void buildPause(GameObject& root, UIManager5& ui, const GameTexts& t) {
  const float m = theme::kSafeMargin;
  // The pause button is a child of the root because it belongs to play: ShowGameUI shows it, and
  // the start and game-over screens are shown without it.
  ui.pauseBtn = &roundButton(root, "pauseBtn", "II", onUi([](UIManager5& u) { u.OpenPauseDialog(); }),
                             corner(Align::TopRight, {-m, -m}))
                     ->gameObject();

  ui::Image* dim = ui::modal(root, "pauseDialog");
  dim->color = rgb(0x000000, 0.35f);  // the blur does most of the work behind it
  ui.pauseDialog = &dim->gameObject();
  ui::Image* card = ui::panel(dim->gameObject(), "PauseCard", Place::center({860, 900}, {0, 40}));
  GameObject& c = card->gameObject();
  auto* pop = c.addComponent<Animator>();
  pop->addState("Idle");
  auto clip = std::make_shared<AnimationClip>("Pause");
  // The card grows from 0.9 to full size in 0.2 s; OutBack carries it slightly past 1 before it
  // settles.
  clip->localScale("", {{0, {0.9f, 0.9f, 1}}, {0.2f, {1, 1, 1}}}, Ease::OutBack);
  pop->addState("Pause", clip);
  // OpenPauseDialog sets this trigger. With allowToSelf, a dialog opened again while the pop is
  // still playing starts it afresh.
  pop->addTransition("", "Pause").onTrigger("Pause").allowToSelf();
  pop->addTransition("Pause", "Idle").afterClip();
  // On unscaled time the pop plays even when game time is held for the pause.
  pop->unscaledTime = true;
  ui.pauseAnimator = pop;

  ui::text(c, "PausedTitle", t.paused, styled(theme::kHeadingSize, true, theme::kTextPrimary), Place::top(90, 40, -50));
  ui::button(c, "ResumeButton", t.resume, onUi([](UIManager5& u) { u.ClosePauseDialog(); }),
             Place::at(Align::Top, {600, theme::kPrimaryButtonHeight}, {0, -170}));
  // Unlike the settings rows, a row here has one button whose caption changes between on and off.
  // The caller's text pointer is passed by reference and filled in here.
  auto row = [&](const char* name, std::string_view label, float y, ui::Text*& state, std::function<void()> toggle) {
    GameObject* r = ui::element(c, name, Place::at(Align::Top, {740, 110}, {0, y}));
    ui::text(*r, "Label", label, styled(theme::kBodySize, false, theme::kTextPrimary, Align::Left), Place::fill(0, 0, 300, 0));
    ui::Button* b = ui::button(*r, std::string(name) + "Button", t.on, std::move(toggle),
                               Place::at(Align::Right, {240, theme::kSecondaryButtonHeight}), ui::ButtonStyle::Secondary);
    // The caption is the button's child named Text. If it is not found, the pointer stays as it
    // was, and refreshTexts skips the caption when it is null.
    if (Transform* label_ = b->transform().find("Text")) state = label_->gameObject().getComponent<ui::Text>();
  };
  // These are the same toggles as in the settings card. Both places read their state from the
  // sound manager, so they cannot disagree.
  row("PauseSound", t.sound, -340, ui.pauseSoundText, onUi([](UIManager5& u) { u.ToggleSound(); }));
  row("PauseMusic", t.music, -470, ui.pauseMusicText, onUi([](UIManager5& u) { u.ToggleMusic(); }));
  // Ending the run goes through the game manager's game-over sequence, not straight to the start
  // screen.
  ui::button(c, "EndRunButton", t.endRun, onUi([](UIManager5& u) { u.BackToMainMenu(); }),
             Place::at(Align::Bottom, {600, theme::kSecondaryButtonHeight}, {0, 170}), ui::ButtonStyle::Secondary);
  tovik::roundPictureButton(c, "PauseHomeButton", tovik::Icon::Home, onUi([](UIManager5& u) { u.GoBackToHub(); }), corner(Align::Bottom, {0, 40}));
}

// The carousel's current skin by name, over the price.
class SkinNameLabel final : public Component {
 public:
  // Both pointers are set after the component has been added, so update has to accept null for
  // either.
  tovik::CharacterCarousel* scroller = nullptr;
  ui::Text* label = nullptr;
  void update() override {
    const tovik::KitCharacter* current = scroller ? scroller->currentCharacter() : nullptr;
    // The name is polled on each update, as the carousel moves on its own. With no current
    // character the label keeps its last text.
    if (label && current) label->setText(current->characterName);
  }
};

}  // namespace

void buildScreens(World& world, UIManager5& ui, GameManager5& game) {
  const GameTexts& t = gameTexts();
  ui::Canvas* canvas = ui::canvas(world, "mainCanvas");
  GameObject& root = canvas->gameObject();
  ui.mainCanvas = &root;
  // The builders' order sets the sibling order. Pause and settings come last so that their modals
  // follow the other screens on the canvas.
  buildStart(root, ui, t);
  buildHeader(root, ui, t);
  buildGameOver(root, ui, game, t);
  buildMenuButtons(root, ui);
  buildPause(root, ui, t);
  buildSettings(root, ui, t);

  // The skin list is the game's own (made with the board's unit templates).
  tovik::CharacterScreenSetup skins;
  // The handler looks the manager up when it is called, as onUi does, but it does not ask for the
  // click sound.
  skins.onClose = [] {
    if (UIManager5* u = UIManager5::Instance()) u->HideSkins();
  };
  // The skin screen has its own canvas, apart from mainCanvas, so the manager can swap the two.
  tovik::CharacterScreen screen = tovik::buildCharacterScreen5(world, skins);
  // A locked skin is a dim figure rather than a black one: black is lost on the dark background.
  screen.scroller->lockColor = rgb(0x4A44A0);
  // A unit is 1.8 across: at this scale the one in the middle and its neighbours keep apart.
  screen.scroller->originalScale = {0.9f, 0.9f, 0.9f};
  auto* name = screen.canvas->gameObject().addComponent<SkinNameLabel>();
  name->scroller = screen.scroller;
  name->label = ui::text(screen.canvas->gameObject(), "SkinName", "", styled(theme::kHeadingSize, true, theme::kTextPrimary),
                         Place::at(Align::Bottom, {700, 80}, {0, 640}));
  // The screen starts hidden; ShowSkins shows it and hides mainCanvas, and HideSkins does the
  // reverse.
  screen.root->setActive(false);
  ui.skinScreen = screen.root;
}

}  // namespace zv::games::blockpuzzle
