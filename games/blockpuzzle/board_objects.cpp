/*
 * Creates the world objects of the puzzle board and hands them to the game manager through its
 * public fields. buildBoardObjects sets the order: the player comes first because the camera
 * follows its transform, and the backdrops exist before they are hidden at the end. Board dressing
 * and piece tray are both left inactive, to be switched on with play. Cells, pieces and skins are
 * only made as templates here.
 */
#include "games/blockpuzzle/board_objects.h"

#include <string>

#include "games/blockpuzzle/game_manager5.h"
#include "games/blockpuzzle/grid_unit.h"
#include "games/blockpuzzle/palette.h"
#include "games/blockpuzzle/pentomino_bar.h"
#include "games/blockpuzzle/pentomino_holder.h"
#include "games/blockpuzzle/player_controller5.h"
#include "games/blockpuzzle/scene_content.h"
#include "games/kit/character_list.h"
#include "games/kit/follow_camera.h"
#include "platform/engine/engine.h"
#include "platform/render/render.h"

namespace zv::games::blockpuzzle {

namespace {

SpriteRenderer* rounded(GameObject& o, Vec2 size, float radius, Color color, int order) {
  auto* s = o.addComponent<SpriteRenderer>();
  s->setRoundedRectangle(size, radius);
  s->setColor(color);
  s->setSortingOrder(order);
  return s;
}

GameObject* buildCamera(World& world, GameManager5& game, GameObject& player) {
  GameObject* cameraObject = world.createObject("Main Camera");
  cameraObject->setTag("MainCamera");
  cameraObject->transform().setPosition({0, kCameraY, -10});
  auto* camera = cameraObject->addComponent<Camera>();
  camera->orthographic = true;
  camera->orthographicSize = kCameraSize;
  camera->clearFlags = CameraClear::Background;
  auto* follow = cameraObject->addComponent<tovik::CameraController5>();
  follow->playerTransform = &player.transform();
  // Looks the manager up at each call instead of capturing `game`, so the camera holds no pointer
  // to it and simply counts as not playing when there is none.
  follow->isGamePlaying = [] {
    const GameManager5* gm = GameManager5::Instance();
    return gm && gm->gameState5() == GameState5::Playing;
  };
  game.boardCamera = camera;
  return cameraObject;
}

void buildBackdrops(World& world, GameManager5& game) {
  // The backdrop is a square sized by the columns alone, with a margin of 0.4 on each side: 10
  // columns at a spacing of 1 would give 10.8. A board with more rows than columns would stick
  // out.
  const float side = game.spacing * float(game.numberOfColumns) + 0.8f;
  GameObject* dressing = world.createObject("BoardDressing");
  // Board and tray backdrops share this parent, so one setActive shows or hides both.
  game.boardDressing = dressing;
  GameObject* board = world.createObject("BoardBackdrop", &dressing->transform());
  board->transform().setPosition({0, 0, 2});
  rounded(*board, {side, side}, 0.9f, kBoardBackdrop, kBackdropOrder);
  GameObject* tray = world.createObject("TrayBackdrop", &dressing->transform());
  tray->transform().setPosition({0, kTrayY, 2});
  rounded(*tray, {side + 2, 8.4f}, 1.2f, rgb(0x2F2A72, 0.55f), kBackdropOrder);
  for (std::size_t i = 0; i < std::size(kSlotX); ++i) {
    GameObject* well = world.createObject("SlotWell" + std::to_string(i), &tray->transform());
    // Positions are in world space, so kTrayY is given again although the parent already sits
    // there. The well is slightly nearer than the tray and one order higher, so it shows on top.
    well->transform().setPosition({kSlotX[i], kTrayY, 1.9f});
    rounded(*well, {6.9f, 7.4f}, 0.9f, rgb(0x120E33, 0.35f), kBackdropOrder + 1);
  }
}

// The skins are the character list of the skin carousel. The list survives scene loads with its
// templates, so a game entered again keeps the first ones.
std::vector<GameObject*> skinTemplates(World& world) {
  // Reusing the live list also avoids a second manager and a second set of templates.
  if (const tovik::CharacterManager5* live = tovik::CharacterManager5::Instance()) return live->characters;
  auto* list = world.createObject("CharacterManager5")->addComponent<tovik::CharacterManager5>();
  // The order of unitSkins becomes the order of the characters, so an index into one fits the
  // other.
  for (const UnitSkin& skin : unitSkins()) list->characters.push_back(buildUnitTemplate(world, skin, kUnitSize));
  return list->characters;
}

// The rounded square is exactly kUnitSize, the size the skin templates are built with too, so a
// unit and its cell match.
GameObject* buildCellTemplate(World& world) {
  GameObject* cell = world.createTemplate("GridUnit");
  cell->addComponent<GridUnit>();
  rounded(*cell, {kUnitSize, kUnitSize}, kUnitSize * 0.2f, kCellColour, kCellOrder);
  return cell;
}

void buildTray(World& world, GameManager5& game) {
  GameObject* tray = world.createObject("polyominoHolder");
  tray->transform().setPosition({0, kTrayY, 0});
  auto* bar = tray->addComponent<pentominoBar>();
  for (std::size_t i = 0; i < std::size(kSlotX); ++i) {
    // Slots use the same kSlotX as the wells behind them, which keeps the pieces centred in their
    // wells. They join the bar's list from the first entry to the last, so slot i is entry i.
    GameObject* slot = world.createObject("Slot" + std::to_string(i), &tray->transform());
    slot->transform().setPosition({kSlotX[i], kTrayY, 0});
    bar->defaultPositionList.push_back(slot);
  }
  // The piece template has no sprite or collider of its own here, only its holder component.
  GameObject* piece = world.createTemplate("PentominoHolder");
  piece->addComponent<PentominoHolder>();
  bar->pieceTemplate = piece;
  game.polyominoHolder = tray;
  // The board and its tray come with play.
  tray->setActive(false);
}

}  // namespace

void buildBoardObjects(World& world, GameManager5& game) {
  GameObject* player = world.createObject("PlayerController5");
  player->transform().setPosition({0, kCameraY, 0});
  player->addComponent<PlayerController5>();
  game.player = player;
  buildCamera(world, game, *player);

  GameObject* centre = world.createObject("gridPosition");
  centre->transform().setPosition({0, 0, 0});
  game.gridPosition = centre;
  buildBackdrops(world, game);

  GameObject* surface = world.createObject("TouchSurface");
  // Centre and height both come from the two edges: a top of 4 and a bottom of -20 would give a
  // centre at -8 and a height of 24. Change the edges, not the results, so the two stay in
  // agreement.
  surface->transform().setPosition({0, (kTouchTop + kTouchBottom) / 2, 5});
  game.touchSurface = surface;
  game.touchSurfaceSize = {2 * kTouchHalfWidth, kTouchTop - kTouchBottom, 1};

  game.cellTemplate = buildCellTemplate(world);
  // On a later entry these are the templates of the first one, not new copies.
  game.unitSkinTemplates = skinTemplates(world);
  buildTray(world, game);
  // Hidden last, once everything under it is built; buildTray does the same for the tray.
  game.boardDressing->setActive(false);
}

}  // namespace zv::games::blockpuzzle
