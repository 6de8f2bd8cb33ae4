/*
 * Assembles the tower scene in code and publishes its methods to automation. registerScenes() adds
 * the operations and hands buildScene() to the world. buildScene() works from sources to users:
 * the event object, the tower's objects, then the pool, gameplay, colours and camera that point at
 * them, and at last the screens, which need the UI, score and shop components to exist. Parts are
 * wired through pointers set here, so moving a step above the one that supplies its pointer breaks
 * the scene. blockReport() reads the live scene without changing it.
 */
#include "games/stack/scenes.h"

#include <cmath>

#include "games/stack/block_script.h"
#include "games/stack/camera_controller6.h"
#include "games/stack/clips.h"
#include "games/stack/color_controller.h"
#include "games/stack/game_manager6.h"
#include "games/stack/gameplay_controller.h"
#include "games/stack/object_pooler.h"
#include "games/stack/palette.h"
#include "games/stack/score_and_cash_manager.h"
#include "games/stack/screens.h"
#include "games/stack/skins_shop_manager6.h"
#include "games/stack/tower_objects.h"
#include "games/stack/ui_manager6.h"
#include "games/stack/vex_sound_manager.h"
#include "platform/audio/audio.h"
#include <nlohmann/json.hpp>
#include "platform/engine/engine.h"
#include "platform/physics/physics.h"
#include "platform/render/render.h"
#include "platform/system/system.h"

namespace zv::games::stack {
namespace {

// The three-quarter view: looking down 30 degrees, from the +x, -z corner of the tower.
constexpr Vec3 kCameraAngles{30, -45, 0};
// The view is orthographic, so this distance does not change how large the tower looks; it has to
// keep the tower between the clip planes at 0.3 and 400.
constexpr float kCameraDistance = 40;
constexpr float kCameraSize = 6.2f;
// The camera looks a little below the top, so the top of the tower sits just above the middle of
// the view, between the texts above and the controls below.
constexpr float kLookAbove = -0.6f;

// Turns pitch and yaw into a unit direction. With 30 and -45 degrees it gives about (-0.61, -0.5,
// 0.61), so stepping back 40 along it puts the camera about 24.5 out on +x, 20 up and 24.5 out on
// -z.
Vec3 cameraForward() {
  const float pitch = kCameraAngles.x * kDegToRad, yaw = kCameraAngles.y * kDegToRad;
  return {std::sin(yaw) * std::cos(pitch), -std::sin(pitch), std::cos(yaw) * std::cos(pitch)};
}

CameraController6* buildCamera(World& world, GameObject& startBlock) {
  GameObject* o = world.createObject("Main Camera");
  o->setTag("MainCamera");
  const Vec3 look = startBlock.transform().position() + Vec3{0, kLookAbove, 0};
  o->transform().setPosition(look - cameraForward() * kCameraDistance);
  o->transform().setEulerAngles(kCameraAngles);
  auto* cam = o->addComponent<Camera>();
  cam->orthographic = true;
  cam->orthographicSize = kCameraSize;
  cam->nearClipPlane = 0.3f;
  cam->farClipPlane = 400;
  cam->clearFlags = CameraClear::Background;
  auto* controller = o->addComponent<CameraController6>();
  controller->startBaseBlock = &startBlock;
  return controller;
}

void buildSound(World& world) {
  GameObject* o = world.createObject("SoundManager6");
  o->addComponent<AudioSource>()->setPlayOnAwake(false);
  o->addComponent<SoundManager6>()->audios = gameAudios();
}

}  // namespace

void buildScene(World& world) {
  // Falling pieces need the 3D bodies stepped; the app's world may not carry them yet.
  if (!world.system<Physics3D>()) world.addSystem<Physics3D>();
  const SceneTexts texts = sceneTexts(sys::SystemServices::instance().language.isTurkish());

  // The game events first: everything below subscribes to them in this order.
  world.createObject("GameManager6")->addComponent<GameManager6>();
  // Built before the pool, gameplay and camera, which take its templates and the start block.
  const TowerObjects tower = buildTowerObjects(world);

  GameObject* play = world.createObject("GameplayController");
  auto* pool = play->addComponent<ObjectPooler>();
  // Items are looked up by these names, so each must equal the text poolItemName() gives for its
  // enum value. The number is the amount to pool, and the last flag lets the item grow when it
  // runs out.
  pool->itemsToPool = {{"Block", tower.blockTemplate, 60, true},
                       {"leftoverBlock", tower.leftoverTemplate, 8, true},
                       {"Perfectfx", tower.perfectTemplate, 3, true}};
  auto* gameplay = play->addComponent<GameplayController>();
  gameplay->shaderType = kBlockShader;
  gameplay->startBaseBlock = tower.startBaseBlock;

  auto* colours = world.createObject("ColorController")->addComponent<ColorController>();
  colours->colorPalette = palette::towerPalette();
  colours->backgroundMat = Material::create("Gradient");
  colours->bgTransitionSpeed = 2;
  gameplay->colorController = colours;
  gameplay->cameraController = buildCamera(world, *tower.startBaseBlock);

  auto* ui = world.createObject("UIManager6")->addComponent<UIManager6>();
  buildSound(world);
  auto* score = world.createObject("ScoreAndCashManager")->addComponent<ScoreAndCashManager>();
  auto* shop = world.createObject("SkinsShopManager6")->addComponent<SkinsShopManager6>();
  buildScreens(world, texts, *ui, *shop, *score);
}

namespace {

// What automation reads of a run: where the sliding block is against the top along the axis it
// moves on, which way it moves, how fast, and the gap beyond which a stop misses.
OperationResult blockReport(GameplayController& g, const OperationArgs&) {
  // These two flags are reported in any state; the rest is left out unless both blocks exist and
  // the current one is active.
  nlohmann::json r{{"running", g.isGameRunning}, {"input", g.isInputActivated}};
  if (g.currentBlock && g.baseBlock && g.currentBlock->activeSelf()) {
    const int axis = g.xOrZ ? 0 : 2;
    const auto along = [axis](Vec3 v) { return axis == 0 ? v.x : v.z; };
    const auto* script = g.currentBlock->getComponent<BlockScript>();
    const float p = along(g.currentBlock->transform().position()), q = along(g.baseBlock->transform().position());
    // Signed distance between the centres: 0 is dead centre, and a block at 1.5 over a base at 0.5
    // gives 1.
    r["offset"] = p - q;
    // The sign comes from the target, not from measured movement; a target level with the block
    // counts as 1, and a block without a script reports -1.
    r["direction"] = script && along(script->target) >= p ? 1 : -1;
    r["speed"] = script ? script->speed : 0;
    // Two boxes stop overlapping once their centres are further apart than the sum of their half
    // sizes: for sizes 3 and 2 that is 1.5 + 1 = 2.5.
    r["missBeyond"] = along(g.currentBlock->transform().lossyScale()) / 2 + along(g.baseBlock->transform().lossyScale()) / 2;
  }
  return r;
}

void registerOperations() {
  // Operations are not tied to the world being registered, so a second registerScenes() call must
  // not add them again.
  static bool done = false;
  if (done) return;
  done = true;
  using Args = OperationArgs;
  using Result = OperationResult;

  // The two strings are the keys a caller uses; they do not follow the C++ names when a method is
  // renamed.
  Operations::add("GameManager6", "InitGame", &GameManager6::InitGame);
  Operations::add("GameManager6", "StartGame", &GameManager6::StartGame);
  Operations::add("GameManager6", "EndGame", &GameManager6::EndGame);
  Operations::add("GameManager6", "IncreasePlayerCash", &GameManager6::IncreasePlayerCash);
  Operations::add("GameManager6", "DecreasePlayerCash", &GameManager6::DecreasePlayerCash);
  Operations::add("GameManager6", "ClearPlayerData", &GameManager6::ClearPlayerData);

  Operations::add("GameplayController", "Tap", &GameplayController::Tap);
  Operations::add("GameplayController", "ContinueGame", &GameplayController::ContinueGame);
  Operations::add<GameplayController>("GameplayController", "BlockReport", blockReport);

  // Sets the continue flag, which makes ResetScore() keep the score; temizle clears it, so the
  // next reset goes to 0.
  Operations::add("ScoreAndCashManager", "score_sifirlama", &ScoreAndCashManager::score_sifirlama);
  Operations::add("ScoreAndCashManager", "temizle", &ScoreAndCashManager::temizle);
  Operations::add<ScoreAndCashManager>("ScoreAndCashManager", "Score", [](ScoreAndCashManager& s, const Args&) -> Result {
    return nlohmann::json{{"score", s.currentScore}, {"cash", s.currentCash}};
  });

  Operations::add("UIManager6", "OpenHomeScreen", &UIManager6::OpenHomeScreen);
  Operations::add("UIManager6", "OpenHUDScreen", &UIManager6::OpenHUDScreen);
  Operations::add("UIManager6", "OpenGameOverScreen", &UIManager6::OpenGameOverScreen);
  Operations::add("UIManager6", "OpenGameContinueScreen", &UIManager6::OpenGameContinueScreen);
  Operations::add("UIManager6", "OpenHelp", &UIManager6::OpenHelp);
  Operations::add("UIManager6", "CloseHelp", &UIManager6::CloseHelp);
  Operations::add("UIManager6", "Back", &UIManager6::Back);
  Operations::add("UIManager6", "CloseModal", &UIManager6::CloseModal);
  Operations::add("UIManager6", "GoToHub", &UIManager6::GoToHub);
  Operations::add("UIManager6", "PauseGame", &UIManager6::PauseGame);
  Operations::add("UIManager6", "ResumeGame", &UIManager6::ResumeGame);
  Operations::add("UIManager6", "QuitToHome", &UIManager6::QuitToHome);
  Operations::add<UIManager6>("UIManager6", "OpenScreen", [](UIManager6& u, const Args& a) -> Result {
    u.OpenScreen(a.at(0).get<std::string>());
    return std::nullopt;
  });

  Operations::add("SkinsShopManager6", "OpenSkinsScreen", &SkinsShopManager6::OpenSkinsScreen);
  Operations::add("SkinsShopManager6", "CloseSkinsScreen", &SkinsShopManager6::CloseSkinsScreen);
  Operations::add("SkinsShopManager6", "BuyItem", &SkinsShopManager6::BuyItem);
  Operations::add("SkinsShopManager6", "ClosePopUp", &SkinsShopManager6::ClosePopUp);
  Operations::add("SkinsShopManager6", "WatchAdForCash", &SkinsShopManager6::WatchAdForCash);
  Operations::add("SkinsShopManager6", "OnAdSuccess", &SkinsShopManager6::OnAdSuccess);
  Operations::add("SkinsShopManager6", "OnAdFailed", &SkinsShopManager6::OnAdFailed);
  // The shop selects by view, so the number passed in is first turned into its view with viewOf().
  Operations::add<SkinsShopManager6>("SkinsShopManager6", "selectItem", [](SkinsShopManager6& s, const Args& a) -> Result {
    s.selectItem(s.viewOf(a.at(0).get<int>()));
    return std::nullopt;
  });

  Operations::add("SoundManager6", "toggleSoundOnOff", &SoundManager6::toggleSoundOnOff);
}

}  // namespace

void registerScenes(World& world) {
  registerOperations();
  world.registerScene(kSceneName, buildScene);
}

}  // namespace zv::games::stack
