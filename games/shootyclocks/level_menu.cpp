/*
 * Builds the menu scene and runs its level chooser. buildMenuScene() creates the widgets and hands
 * pointers to them to LevelSelectionUI, LevelScroller and ScrollviewSnap, whose callbacks do the
 * work afterwards. LevelScroller fills the strip with pages of buttons from the level file and the
 * stored progress, and ScrollviewSnap settles the strip on a page when a drag ends. A choice
 * reaches the next scene through the static GameSession fields, which must be set before
 * loadScene(). The strip's position is kept in a static as well, so a rebuilt menu opens on the
 * page last settled on.
 */
#include "games/shootyclocks/level_menu.h"

#include <cmath>

#include "games/kit/coin_managers.h"
#include "games/kit/icon_graphic.h"
#include "games/kit/score_managers.h"
#include "games/kit/sound_managers.h"
#include "games/kit/utilities.h"
#include "games/shootyclocks/board_content.h"
#include "games/shootyclocks/clock_controller.h"
#include "games/shootyclocks/clock_music.h"
#include "games/shootyclocks/gameplay_ui.h"
#include "games/shootyclocks/level_file.h"
#include "games/shootyclocks/menu_message.h"
#include "games/shootyclocks/scene_parts.h"
#include "games/shootyclocks/scene_texts.h"
#include "platform/ads/ads.h"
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

constexpr Vec2 kCell{900, 1100};
constexpr float kSpacing = 180;  // a page and its gap fill the view: the next page never peeks in
// With the default 12 levels a page this makes 4 rows.
constexpr int kColumns = 3;

// The camera's colour serves as the panels' fill and the level numbers' colour, so they match the
// board behind; the fixed colour stands in when there is no main camera.
Color backgroundColour(World& world) {
  Camera* c = Camera::main(world);
  return c ? c->backgroundColor : Color::hex("#4CC9F0");
}


}  // namespace

// The second test is an exact match: with "1;2;" solved and a maximum of 2, levels 1, 2 and 3 are
// open and 4 is locked.
bool levelUnlocked(int n, std::string_view solved, int maxLevelSolved) {
  return listHolds(solved, n) || n == maxLevelSolved + 1;
}

// Rounds up, so a partly filled page counts: 25 levels at 12 a page give 36 / 12 = 3, and 0 levels
// give 0. The check on perPage also prevents a division by zero.
int pageCount(int levels, int perPage) { return perPage <= 0 ? 0 : (levels + perPage - 1) / perPage; }

// The strip moves left as pages advance, hence the negated width: at a width of 1080, x = -1500 is
// 1.39 and gives page 1, while -1620 is 1.5 and gives page 2. The clamp brings a drag past either
// end back to a real page, and max() keeps its bounds in order when there are no pages. pageWidth
// must not be 0.
int snapPage(float x, float pageWidth, int pages) {
  const float page = std::nearbyint(x / -pageWidth);  // the default rounding: halves to the even one
  return std::clamp(int(page), 0, std::max(0, pages - 1));
}

// The level number is read back from the button's label, so the label must begin with the plain
// number. Text that std::stoi rejects leaves the session and the scene as they are.
void LevelButtonController::HandleOnClick() {
  if (!label) return;
  try {
    GameSession::levelLoaded = std::stoi(label->text());
  } catch (const std::exception&) {
    return;
  }
  GameSession::gameMode = GameMode::Quest;
  if (auto* s = tovik::SoundManager::Instance()) s->PlaySound(s->button);
  world().loadScene(kGameSceneName);
}

// Compares this frame's drag state with the last one to catch the moments a drag starts and ends.
// The start stops a running snap, so the sequence and the finger do not both move the strip; the
// end starts a new snap from wherever the strip was let go.
void ScrollviewSnap::update() {
  if (!scrollView || !content) return;
  const bool dragging = scrollView->isDragging();
  if (dragging && !wasDragging_) stopSequence(snap_);
  if (!dragging && wasDragging_) SnapTo(snapPage(content->anchoredPosition.x, pageWidth, pages));
  wasDragging_ = dragging;
}

// The old sequence is stopped first, since two of them would write the same position in turn. Page
// 2 at a width of 1080 lies at -2160.
void ScrollviewSnap::SnapTo(int page) {
  stopSequence(snap_);
  snap_ = startSequence(move(content->anchoredPosition.x, -pageWidth * float(page)));
}

// Moves the strip evenly over snapTime, one step a frame: from 0 to -1080 in 0.3 s, it stands at
// -540 after 0.15 s.
Sequence ScrollviewSnap::move(float fromX, float toX) {
  for (float t = 0; t < snapTime; t += Time::deltaTime()) {
    content->anchoredPosition.x = fromX + (toX - fromX) * (t / snapTime);
    co_await NextFrame{};
  }
  // The loop ends before t / snapTime reaches 1, so the exact target is set here. The position is
  // remembered only now, so a snap cut short by a new drag leaves the earlier page as the
  // remembered one.
  content->anchoredPosition.x = toX;
  LevelScroller::anchoredPositionX = toX;
}

// Lays out the pages, their level buttons and the page dots, then passes the page size and count
// to the snap. content must be set by then, while snap and dotsRow may be null.
void LevelScroller::start() {
  // Only the levels that can be played get a button: a broken entry never opens an empty board.
  const std::vector<int> levels = readableLevelNumbers(LevelScroller::entries());
  const int n = int(levels.size());
  const int pages = pageCount(n, levelNumberInAGroup);
  const Color bg = backgroundColour(world());
  PrefsStore& prefs = PrefsStore::instance();
  const std::string solved = prefs.getString(kLevelSolvedKey), stars = prefs.getString(kLevelHasStarKey);
  const int maxSolved = prefs.getInt(kMaxLevelSolvedKey);
  const float pageWidth = kCell.x + kSpacing;
  // Runs on across the pages, while i starts again on each one: with 12 a page, the second page
  // begins at levels[12].
  std::size_t next = 0;
  // Taken from the full page size, not from the levels left, so a short last page still fills from
  // the top row.
  const int rows = (levelNumberInAGroup + kColumns - 1) / kColumns;
  const float step = 250;
  for (int p = 0; p < pages; ++p) {
    // For page 0 the offset is 90 + 45 = 135. The 900 wide cell shrinks to 810, which leaves the
    // same 135 on its right in the 1080 wide view.
    GameObject* page = ui::element(content->gameObject(), "Page",
                                   Place::at(Align::Left, kCell, {float(p) * pageWidth + kSpacing / 2 + kCell.x * 0.05f, 0}));
    // Scaled about its left edge: the offset above carries half the shrink so the page sits centred.
    page->transform().setLocalScale({0.9f, 0.9f, 1});
    // Stops at a full page or at the end of the list: of 25 levels, the third page gets one
    // button.
    for (int i = 0; i < levelNumberInAGroup && next < levels.size(); ++i, ++next) {
      const int level = levels[next];
      const int r = i / kColumns, c = i % kColumns;
      // Centres the grid on the page: the columns lie at -270, 0 and 270, and four rows at 375,
      // 125, -125 and -375.
      const Vec2 at{(float(c) - float(kColumns - 1) / 2) * 270, (float(rows - 1) / 2 - float(r)) * step};
      ui::Button* b = ui::button(*page, "Level" + std::to_string(level), std::to_string(level), nullptr, Place::center({220, 220}, at),
                                 ui::ButtonStyle::Round);
      auto* face = b->gameObject().getComponent<ui::Image>();
      if (face) face->color = Color::white();
      auto* label = b->gameObject().transform().find("Text")->gameObject().getComponent<ui::Text>();
      label->color = bg;
      label->fontSize = 80;
      label->bold = true;
      auto* starText = ui::text(b->gameObject(), "Star", "\u2605", TextStyle::number(64, theme::kGold),
                                Place::at(Align::Top, {80, 80}, {0, 40}));
      starText->gameObject().setActive(listHolds(stars, level));
      auto* controller = b->gameObject().addComponent<LevelButtonController>();
      controller->label = label;
      connect(b, [controller] { controller->HandleOnClick(); }, false);  // it plays the click itself
      // A closed level still gets its button, but it cannot be pressed, its face is faded and the
      // lock beside it is shown.
      const bool open = levelUnlocked(level, solved, maxSolved);
      b->setInteractable(open);
      if (!open && face) face->color = disableColor;
      // The lock badge the other games' locked items carry; beside the button, not in it, so the
      // disabled button's fading leaves it at full colour. A white rim keeps it clear of a board
      // colour of the same red.
      auto* lock = ui::image(*page, "Lock" + std::to_string(level), Place::center({72, 72}, {at.x + 80, at.y - 80}),
                             Color::white(), ui::Image::Shape::Circle);
      // The lock overlaps the button's corner, so neither of its circles may catch presses meant
      // for what lies under them.
      lock->raycastTarget = false;
      ui::image(lock->gameObject(), "Badge", Place::fill(8), theme::kError, ui::Image::Shape::Circle)->raycastTarget = false;
      lock->gameObject().setActive(!open);
      buttons_.push_back(b);
    }
  }
  // One dot per page under the grid, the page in view lit, so more pages are never a surprise.
  if (dotsRow) {
    const float gap = 56;
    for (int p = 0; p < pages; ++p) {
      // Centres the row whatever the number of pages: three dots lie at -56, 0 and 56.
      auto* dot = ui::image(*dotsRow, "PageDot", Place::center({28, 28}, {(float(p) - float(pages - 1) / 2) * gap, 0}),
                            Color::white().withAlpha(0.45f), ui::Image::Shape::Circle);
      dot->raycastTarget = false;
      dots_.push_back(dot);
    }
  }
  // The distance from the first page to the last, 2160 for three pages, which is also the furthest
  // a snap moves the strip.
  content->sizeDelta.x = pageWidth * float(std::max(0, pages - 1));
  content->anchoredPosition.x = LevelScroller::anchoredPositionX;
  if (snap) {
    // Must be the width the pages were placed with; with the default of 960 the strip would come
    // to rest between pages.
    snap->pageWidth = pageWidth;
    snap->pages = pages;
  }
}

// Uses the same rounding as the snap, so during a drag the lit dot is the page the strip would
// settle on if let go now.
void LevelScroller::update() {
  if (dots_.empty() || !content) return;
  const int shown = snapPage(content->anchoredPosition.x, kCell.x + kSpacing, int(dots_.size()));
  for (int p = 0; p < int(dots_.size()); ++p)
    dots_[std::size_t(p)]->color = p == shown ? theme::kGold : Color::white().withAlpha(0.45f);
}

void LevelSelectionUI::awake() {
  // With no colours given, the camera keeps the colour it has.
  if (Camera* c = Camera::main(world()); c && !colors.empty()) c->backgroundColor = colors[std::size_t(Random::range(0, int(colors.size()) - 1))];
}

void LevelSelectionUI::start() {
  // The panels are hidden before the pending message is looked at, because that branch opens the
  // chooser again.
  if (levelScrollView) levelScrollView->setActive(false);
  if (settingsPanel) settingsPanel->setActive(false);
  if (message) message->gameObject().setActive(false);
  playClockMusic();
  if (MenuMessage::pending) {
    // Back from a level the file does not hold: the chooser again, with the reason.
    MenuMessage::pending = false;
    HandleLevelModeButton();
    if (message) {
      message->gameObject().setActive(true);
      startSequence(hideMessage());
    }
  }
}

// Takes away just the line of text; the chooser stays open.
Sequence LevelSelectionUI::hideMessage() {
  co_await WaitSeconds{2.5f};
  if (message) message->gameObject().setActive(false);
}

void LevelSelectionUI::update() {
  // Back is tested in the order chooser, settings, hub, so one press closes one thing at most.
  if (world().input().getKeyDown(Key::Back)) {
    // Back closes the panel in front, and from the menu itself goes back to the hub.
    if (levelScrollView && levelScrollView->activeSelf()) HandleExitLeveScrollView();
    else if (settingsPanel && settingsPanel->activeSelf()) HandleExitSettingsButton();
    else HandleHomeButton();
    return;
  }
  // Read anew each frame, so a mute switched from the settings card also changes the round
  // buttons. Without a sound manager the state counts as not muted.
  auto* sound = tovik::SoundManager::Instance();
  const bool muted = sound && sound->IsMuted();
  if (soundOnButton) soundOnButton->setActive(!muted);
  if (soundOffButton) soundOffButton->setActive(muted);
  if (starText) starText->setText(std::to_string(tovik::CoinManager::Balance()));
}

void LevelSelectionUI::HandleLevelModeButton() {
  if (!levelScrollView) return;
  // Coloured at each opening, because awake() may give the camera another colour than the one the
  // panel was built with.
  if (auto* img = levelScrollView->getComponent<ui::Image>()) img->color = backgroundColour(world());
  showRising(levelScrollView);
}
void LevelSelectionUI::HandleExitLeveScrollView() {
  if (levelScrollView) levelScrollView->setActive(false);
}
void LevelSelectionUI::HandleSurvivalModeButton() {
  // The mode outlives the scenes, so it has to be set here too, or a Quest level played earlier
  // would leave its mode behind. levelLoaded is left alone.
  GameSession::gameMode = GameMode::Endless;
  world().loadScene(kGameSceneName);
}
void LevelSelectionUI::HandleSettingButton() {
  if (!settingsPanel) return;
  if (auto* img = settingsPanel->getComponent<ui::Image>()) img->color = backgroundColour(world());
  showRising(settingsPanel);
}
void LevelSelectionUI::HandleExitSettingsButton() {
  if (settingsPanel) settingsPanel->setActive(false);
}
void LevelSelectionUI::HandleSoundButton() {
  if (auto* s = tovik::SoundManager::Instance()) s->ToggleMute();
}
void LevelSelectionUI::HandleMusicButton() { toggleClockMusic(); }
void LevelSelectionUI::HandleHomeButton() {
  // The hub has no music of its own: the game's loop ends here.
  stopClockMusic();
  if (auto* hub = findHubReturn(world())) hub->goto_menu();
  else log::info("ShootyClocks: no hub to return to (no games_ads in the scene)");
}
void LevelSelectionUI::HandleEditorButton() { world().loadScene(kEditorSceneName); }

namespace {


// Makes a round button whose face is a text symbol; the size is set on the button's "Text" child.
ui::Button* roundLabel(GameObject& parent, const char* name, const char* label, const Place& place) {
  ui::Button* b = ui::button(parent, name, label, nullptr, place, ui::ButtonStyle::Round);
  if (auto* t = b->gameObject().transform().find("Text")) t->gameObject().getComponent<ui::Text>()->fontSize = 56;
  return b;
}

// The menu's own clock: a shooting clock turning its arrow over the title.
void showcaseClock(World& world) {
  GameObject* clock = world.instantiate(*buildClockTemplate(world), {0, 2.3f, 0}, {0, 0, 0});
  clock->transform().setLocalScale({1.5f, 1.5f, 1});
  auto* c = clock->getComponent<ClockController>();
  c->isShootingClock = true;
  c->arrowRotatingSpeed = 90;
  // Comes last so that it works from the fields set above.
  c->refreshLook();
}

}  // namespace

// The camera is built before the panels, since backgroundColour() looks it up for their fill. The
// click handlers keep the raw menu pointer, so the component has to live as long as the buttons.
void buildMenuScene(World& world) {
  const SceneTexts t = sceneTexts();
  buildKitServices(world);
  buildBoardCamera(world);
  showcaseClock(world);

  auto* menu = world.createObject("LevelSelectionUI")->addComponent<LevelSelectionUI>();
  menu->colors = boardColors();
  GameObject& canvas = ui::canvas(world, "Canvas")->gameObject();
  ui::text(canvas, "Title", t.title, TextStyle{100, true, theme::kTextPrimary}, Place::at(Align::Top, {1000, 140}, {0, -820}));
  ui::text(canvas, "Tagline", t.tagline, TextStyle{theme::kBodySize, false, theme::kTextPrimary.withAlpha(0.85f)},
           Place::at(Align::Top, {1000, 70}, {0, -950}));
  GameObject* starRow = ui::element(canvas, "StarRow", Place::at(Align::TopRight, {260, 80}, {-theme::kSafeMargin, -120}));
  ui::text(*starRow, "StarImage", "\u2605", TextStyle::number(64, theme::kGold), Place::at(Align::Left, {70, 70}));
  // The "0" is a placeholder that LevelSelectionUI::update() replaces with the coin balance.
  menu->starText = ui::text(*starRow, "StarText", "0", TextStyle::number(theme::kHeadingSize, theme::kTextPrimary),
                            Place::fill(80, 0, 0, 0));
  menu->starText->alignment = Align::Left;

  const Vec2 primary{700, theme::kPrimaryButtonHeight};
  connect(ui::button(canvas, "LevelModeButton", t.levels, nullptr, Place::at(Align::Top, primary, {0, -1070})),
          [menu] { menu->HandleLevelModeButton(); });
  // A surface pill: a highlight fill could be the very colour the menu was drawn on.
  connect(ui::button(canvas, "SurvivalModeButton", t.endless, nullptr, Place::at(Align::Top, primary, {0, -1240}),
                     ui::ButtonStyle::Secondary),
          [menu] { menu->HandleSurvivalModeButton(); });
  const float rowY = 330, r = theme::kHomeButtonSize;
  // The on and off buttons share one place and one handler; update() shows the one that fits the
  // mute state.
  ui::Button* on = roundIcon(canvas, "SoundOnButton", Place::at(Align::Bottom, {r, r}, {-210, rowY}), Icon::EfxOn);
  ui::Button* off = roundIcon(canvas, "SoundOffButton", Place::at(Align::Bottom, {r, r}, {-210, rowY}), Icon::EfxOff);
  connect(on, [menu] { menu->HandleSoundButton(); });
  connect(off, [menu] { menu->HandleSoundButton(); });
  menu->soundOnButton = &on->gameObject();
  menu->soundOffButton = &off->gameObject();
  connect(roundLabel(canvas, "SettingsButton", "\u2699", Place::at(Align::Bottom, {r, r}, {-70, rowY})),
          [menu] { menu->HandleSettingButton(); });
  connect(roundLabel(canvas, "LeaderboardButton", "\u265B", Place::at(Align::Bottom, {r, r}, {70, rowY})),
          [menu] { menu->HandleLeaderboardButton(); });
  connect(roundLabel(canvas, "AchievementButton", "\u2605", Place::at(Align::Bottom, {r, r}, {210, rowY})),
          [menu] { menu->HandleAchievementButton(); });
  // Home: bottom-left, the banner takes the top.
  connect(roundIcon(canvas, "HomeButton", Place::at(Align::BottomLeft, {r, r}, {theme::kSafeMargin, theme::kSafeMargin + 90}),
                    Icon::Home),
          [menu] { menu->HandleHomeButton(); });

  // The level chooser over the menu.
  auto* levels = ui::image(canvas, "LevelScrollView", Place::fill(), backgroundColour(world));
  menu->levelScrollView = &levels->gameObject();
  ui::text(levels->gameObject(), "LevelsTitle", t.levels, TextStyle::title(), Place::at(Align::Top, {900, 120}, {0, -200}));
  // As wide as one cell and its gap, 900 + 180 = 1080, so one page fills the view.
  ui::ScrollRect* scroll = ui::scrollView(levels->gameObject(), "LevelScroll", Place::center({1080, 1200}, {0, -20}), true,
                                          ui::ScrollLayout::None);
  // The strip must not glide on after a drag, or it would pull against the snap that starts at
  // that moment.
  scroll->inertia = false;
  // The strip may be dragged past its ends; snapPage() limits the page it returns to.
  scroll->movement = ui::ScrollRect::Movement::Unrestricted;
  scroll->showScrollbar = false;
  auto* content = scroll->content;
  // Anchored and pivoted at the left middle, so position 0 shows the first page and -1080 the
  // second, as SnapTo() reckons.
  content->anchorMin = content->anchorMax = {0, 0.5f};
  content->pivot = {0, 0.5f};
  content->sizeDelta = {kCell.x + kSpacing, kCell.y};
  auto* snap = levels->gameObject().addComponent<ScrollviewSnap>();
  snap->scrollView = scroll;
  snap->content = content;
  // Shares content with the snap, and start() fills in the snap's page width and count through the
  // pointer set below.
  auto* scroller = levels->gameObject().addComponent<LevelScroller>();
  scroller->content = content;
  scroller->snap = snap;
  scroller->dotsRow = ui::element(levels->gameObject(), "PageDots", Place::at(Align::Bottom, {600, 40}, {0, 380}));
  connect(ui::button(levels->gameObject(), "ExitLevelButton", t.close, nullptr,
                     Place::at(Align::Bottom, {500, theme::kSecondaryButtonHeight}, {0, 200}), ui::ButtonStyle::Secondary),
          [menu] { menu->HandleExitLeveScrollView(); });
  // A child of the chooser, so it can be seen only while the chooser is open.
  menu->message = ui::text(levels->gameObject(), "MessageText", t.missingLevel, TextStyle::heading(),
                           Place::at(Align::Top, {1000, 80}, {0, -330}));

  // Both panels start hidden, so no frame ever shows one over the menu before start() runs.
  levels->gameObject().setActive(false);
  auto* settings = ui::image(canvas, "SettingsPanel", Place::fill(), backgroundColour(world));
  menu->settingsPanel = &settings->gameObject();
  // The switches on a card of the app's surface, like the other games' dialogs.
  GameObject& s = ui::panel(settings->gameObject(), "SettingsCard", Place::center({800, 720}, {0, 40}))->gameObject();
  ui::text(s, "SettingsTitle", t.settings, TextStyle::title(), Place::at(Align::Top, {720, 110}, {0, -60}));
  const Vec2 secondary{600, theme::kSecondaryButtonHeight};
  ui::Button* soundButton =
      ui::button(s, "SoundButton", t.sound, nullptr, Place::center(secondary, {0, 90}), ui::ButtonStyle::Secondary);
  // The same handler as the round sound buttons, so both places switch one mute state.
  connect(soundButton, [menu] { menu->HandleSoundButton(); });
  ui::Button* musicButton =
      ui::button(s, "MusicButton", t.music, nullptr, Place::center(secondary, {0, -30}), ui::ButtonStyle::Secondary);
  connect(musicButton, [menu] { menu->HandleMusicButton(); });
  labelSwitches(s, soundButton, musicButton);
  connect(ui::button(s, "ExitSettingsButton", t.close, nullptr,
                     Place::at(Align::Bottom, {600, theme::kPrimaryButtonHeight}, {0, 60})),
          [menu] { menu->HandleExitSettingsButton(); });
  settings->gameObject().setActive(false);
}

}  // namespace zv::games::shootyclocks
