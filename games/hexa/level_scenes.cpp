/*
 * Assembles the level list and the level scenes, and runs the list. buildLevelListScene creates
 * the rows with neutral contents; LevelList::start then fills them from the game manager's record
 * and scrolls towards the first locked level. Pressing a row selects the level and loads its scene
 * by name. buildLevelScene creates the tower, camera and controls in an order that matters, since
 * later parts use pointers made by earlier ones.
 */
#include "games/hexa/level_scenes.h"

#include <cmath>

#include "games/hexa/game_manager.h"
#include "games/hexa/hexa_ui.h"
#include "games/hexa/hexagon.h"
#include "games/hexa/level_game.h"
#include "games/hexa/palette.h"
#include "games/hexa/pause_panel.h"
#include "games/hexa/play_field.h"
#include "games/hexa/scene_common.h"
#include "games/hexa/scene_names.h"
#include "games/hexa/tower_parts.h"
#include "platform/render/render.h"
#include "platform/ui/ui.h"

namespace zv::games::hexa {
namespace {

namespace theme = ui::theme;
using ui::Align;
using ui::Place;
using ui::TextStyle;

// One row's share of the list: a button 220 high plus the layout's spacing of 40.
constexpr float kRowHeight = 260;

// Three stars centred on the given point, 1.25 sizes apart: size 56 puts them at -70, 0 and 70
// from it.
std::vector<ui::Image*> starRow(GameObject& parent, Vec2 at, float size) {
  std::vector<ui::Image*> stars;
  for (int i = 0; i < 3; ++i) {
    auto* s = ui::image(parent, "Star" + std::to_string(i + 1), Place::at(Align::Center, {size, size}, {at.x + (float(i) - 1) * size * 1.25f, at.y}),
                        palette::kStarEmpty, ui::Image::Shape::Circle);
    // Keeps the star from taking a tap meant for the button it sits on.
    s->raycastTarget = false;
    stars.push_back(s);
  }
  return stars;
}

}  // namespace

void LevelList::start() {
  auto* gm = GameManager::Instance();
  // Without a manager there is no record to show, and the rows keep the look they were built with.
  if (!gm) return;
  int unlocked = 0;
  // Ends as the first locked item, or stays null when all levels are open and no scrolling is
  // needed. It points into items, which must not grow while it is in use.
  const LevelItems* next = nullptr;
  for (LevelItems& item : items) {
    const auto i = static_cast<std::size_t>(item.levelIndex);
    item.unLock = gm->data.levels[i];
    item.starAchieved = gm->data.starAchieved[i];
    if (item.unLock) ++unlocked;
    else if (!next) next = &item;
    if (item.lock) item.lock->setActive(!item.unLock);
    if (item.levelNum) item.levelNum->color = item.unLock ? theme::kTextOnAccent : theme::kTextSecondary;
    if (item.button) {
      item.button->setInteractable(item.unLock);
      // A locked level sits on the panel colour, not a faded gold.
      if (auto* face = item.button->gameObject().getComponent<ui::Image>()) face->color = item.unLock ? theme::kGold : theme::kSurface;
    }
    // With 2 stars earned, the first two turn gold and the third stays empty. A locked level shows
    // none, whatever its record says.
    for (int s = 0; s < static_cast<int>(item.stars.size()); ++s)
      item.stars[static_cast<std::size_t>(s)]->color = item.unLock && s < item.starAchieved ? palette::kStarGold : palette::kStarEmpty;
  }
  if (unlockedText) unlockedText->setText(std::to_string(unlocked) + "/" + std::to_string(gm->totalLevel));
  if (scroll && next && next->button) {
    const float y = next->button->gameObject().transform().localPosition().y;
    // The row's distance from y 0 becomes a fraction taken off 1: a button at y -580 gives 1 - 0.2
    // = 0.8.
    scroll->setVerticalNormalizedPosition(1 - std::abs(y / 2900));
  }
}

void LevelList::update() {
  if (world().input().getKeyDown(Key::Back)) Back();
}

void LevelList::PressLevel(int index) {
  auto* gm = GameManager::Instance();
  // index is used both as a position in items and as the level number, so the items must stay in
  // level order.
  if (!gm || index < 0 || index >= static_cast<int>(items.size())) return;
  HexaSounds::Play(&HexaSounds::click);
  gm->SelectLevel(index);
  world().loadScene(items[static_cast<std::size_t>(index)].levelName);
}

void LevelList::Back() {
  HexaSounds::Play(&HexaSounds::click);
  world().loadScene(kMenuSceneName);
}

void buildLevelListScene(World& world) {
  const Texts t = beginScene(world, true);
  buildCamera(world, {0, 0, -10});
  GameObject& canvas = ui::canvas(world, "Canvas")->gameObject();
  GameObject& s = *screen(canvas, "LevelListScreen");
  auto* list = s.addComponent<LevelList>();
  roundButton(s, "BackButton", Place::at(Align::TopLeft, {kRound, kRound}, {kMargin, -kMargin}), tovik::Icon::Home,
              [list] { list->Back(); });
  ui::text(s, "LevelsTitle", t.levels, TextStyle::title(), Place::at(Align::Top, {800, 110}, {0, -150}));
  // The text only stands until LevelList::start puts in the real count.
  list->unlockedText = ui::text(s, "UnlockedText", "1/5", TextStyle::number(theme::kHeadingSize, theme::kGold),
                                Place::at(Align::Top, {400, 70}, {0, -260}));
  list->scroll = ui::scrollView(s, "LevelScroll", Place::fill(kMargin, kBannerRoom + 20, kMargin, 380));
  GameObject& content = list->scroll->content->gameObject();
  if (auto* rows = content.getComponent<ui::ListLayout>()) rows->spacing = 40;
  for (int i = 0; i < kTotalLevel; ++i) {
    LevelItems item;
    item.levelIndex = i;
    item.levelName = levelSceneName(i);
    // i is captured by value, so each button keeps its own level number after the loop.
    item.button = ui::button(content, "Level" + std::to_string(i + 1), "", [list, i] { list->PressLevel(i); },
                             Place::at(Align::Top, {900, kRowHeight - 40}), ui::ButtonStyle::Primary);
    GameObject& b = item.button->gameObject();
    b.getComponent<ui::Image>()->shape = ui::Image::Shape::RoundedRect;
    item.levelNum = ui::text(b, "LevelNum", t.level + " " + std::to_string(i + 1), TextStyle::heading(),
                             Place::at(Align::Left, {400, 80}, {50, 0}));
    item.levelNum->alignment = Align::Left;
    item.stars = starRow(b, {230, 0}, 56);
    auto* lock = ui::image(b, "Lock", Place::at(Align::Right, {70, 70}, {-40, 0}), theme::kError, ui::Image::Shape::Circle);
    lock->raycastTarget = false;
    item.lock = &lock->gameObject();
    // Added last, since the list stores a copy: the pointers set above must already be in it.
    list->items.push_back(item);
  }
}

void buildLevelScene(World& world, int index) {
  const Texts t = beginScene(world, true);
  auto* gm = GameManager::Instance();
  // Without a manager the first skin is used.
  const int skin = gm ? gm->data.selectedSkin : 0;
  Camera* camera = buildCamera(world, {0, -2.2f, -10});
  buildGravityZone(world, camera->transform(), kCameraSize + 1.4f);
  GameObject* o = world.createObject("LevelGame");
  auto* game = o->addComponent<LevelGame>();
  game->levelIndex = index;
  // at throws for an index that has no tower, rather than reading past the table.
  game->blockList = levelTowers().at(static_cast<std::size_t>(index));
  game->blockTemplates = buildBlockTemplates(world);
  game->colors = palette::pieceColors();
  game->camera = camera;
  // Needs blockList, blockTemplates and colors from the lines above, and creates the hexagon that
  // the camera is given next.
  game->BuildTower(skin);
  auto* follow = camera->gameObject().addComponent<FallCamera>();
  follow->target = &game->hexagon->transform();
  game->tapper = buildTapper(world, *camera);

  GameObject& canvas = ui::canvas(world, "Canvas")->gameObject();
  GameObject& hud = *screen(canvas, "HUD");
  ui::text(hud, "LevelTitle", t.level + " " + std::to_string(index + 1), TextStyle::heading(),
           Place::at(Align::Top, {600, 80}, {0, -60}));
  // Puts the row 960 - 200 = 760 above the centre of the canvas.
  const auto stars = starRow(hud, {0, 1920 / 2 - 200}, 64);
  // LevelGame::start colours the stars earned earlier, so the images have to be in place before it
  // runs.
  for (std::size_t i = 0; i < 3; ++i) game->starImages[i] = stars[i];
  game->statusText = ui::text(hud, "StatusText", "", TextStyle::number(theme::kTitleSize, theme::kGold),
                              Place::at(Align::Center, {900, 120}, {0, 200}));
  // Captures the game and not the panel, because pause is still null here and is set a few lines
  // below. It is read only when the button is pressed.
  roundButton(hud, "PauseButton", Place::at(Align::TopRight, {kRound, kRound}, {-kMargin, -kMargin}), tovik::Icon::Pause,
              [game] { game->pause->Pause(); });

  game->pause = buildPausePanel(canvas, *o, t, PauseButtons{t.levels, [game] { game->Home(); }, {}, false});
  // Reports the attempt as decided after a win as well as a loss, while the return to the list is
  // pending.
  game->pause->locked = [game] { return game->isFinished(); };
}

}  // namespace zv::games::hexa
