/*
 * Assembles the scene in one pass: sound, camera and dust first, then the managers, the templates
 * and the screens. Components are created before they are linked, because the game, score and UI
 * managers refer to one another. The screens come back as a set of pointers, which are handed to
 * the managers that show or write to them, and the buttons are connected last.
 */
#include "games/720/game_scene.h"

#include "games/720/audio_manager.h"
#include "games/720/camera_follow.h"
#include "games/720/clips.h"
#include "games/720/dust_field.h"
#include "games/720/game_manager.h"
#include "games/720/game_screens.h"
#include "games/720/palette.h"
#include "games/720/run_feedback.h"
#include "games/720/scene_templates.h"
#include "games/720/score_manager.h"
#include "games/720/ui_manager.h"
#include "platform/audio/audio.h"
#include "platform/engine/engine.h"
#include "platform/render/render.h"
#include "platform/system/system.h"
#include "platform/ui/ui.h"

namespace zv::games::run720 {
namespace {

// Effects and music get a source each, so the looping music and the short sounds have separate
// settings. Neither plays by itself on awake.
void buildSound(World& world) {
  GameObject* o = world.createObject("AudioManager");
  auto* efx = o->addComponent<AudioSource>();
  efx->setPlayOnAwake(false);
  auto* music = o->addComponent<AudioSource>();
  music->setPlayOnAwake(false);
  music->setLoop(true);
  auto* a = o->addComponent<AudioManager9>();
  a->efxPlayer = efx;
  a->musicPlayer = music;
  // The music clips are passed as functions, uncalled at this point, while the short effects below
  // are made at once.
  a->menuMusic = LazyClip(&clips::menuMusic);
  a->gameMusic = LazyClip(&clips::gameMusic);
  a->buttonClick = clips::buttonClick();
  a->shoot = clips::shoot();
  a->obstacleHit = clips::obstacleHit();
  a->gameOver = clips::gameOver();
  a->perfectShoot = clips::perfectShoot();
  a->coinPick = clips::coinPick();
  a->newBest = clips::newBest();
}

Camera* buildCamera(World& world, const SceneTuning& tuning) {
  GameObject* o = world.createObject("Main Camera");
  o->setTag("MainCamera");
  o->transform().setPosition(kCameraStart);
  auto* cam = o->addComponent<Camera>();
  cam->orthographic = true;
  cam->orthographicSize = tuning.cameraSize;
  cam->clearFlags = CameraClear::Background;
  auto* follow = o->addComponent<CameraFollowTarget>();
  follow->speed = 6;
  follow->xOffset = tuning.cameraXOffset;
  return cam;
}

// A null button is skipped, so a screen may leave one out.
void connect(ui::Button* button, std::function<void()> action) {
  if (button) button->onClick.subscribe(std::move(action));
}

}  // namespace

void buildGameScene(World& world) {
  const SceneTuning tuning;
  const SceneTexts texts = sceneTexts(sys::SystemServices::instance().language.isTurkish());

  buildSound(world);
  Camera* camera = buildCamera(world, tuning);
  auto* dust = world.createObject("Dust")->addComponent<DustField>();
  dust->cameraTransform = &camera->transform();
  // The camera size is half the view's height, and times the aspect it gives half the width: 6.4 *
  // 0.5625 + 0.3 = 3.9. The extra keeps the wrap-round outside the view.
  dust->halfWidth = tuning.cameraSize * camera->aspect() + 0.3f;
  dust->halfHeight = tuning.cameraSize + 0.2f;
  GameObject* obstacleParent = world.createObject("Obstacles");

  GameObject* managers = world.createObject("GameManager");
  auto* game = managers->addComponent<GameManager9>();
  auto* feedback = managers->addComponent<RunFeedback>();
  feedback->perfectText = texts.perfect;
  auto* score = world.createObject("ScoreManager")->addComponent<ScoreManager9>();
  auto* ui = world.createObject("UIManager")->addComponent<UIManager9>();

  // GameManager9::start() makes the ball from these fields, so they must be filled before it runs.
  game->minObstacleRotation = tuning.minObstacleRotation;
  game->maxObstacleRotation = tuning.maxObstacleRotation;
  game->playerSpeed = tuning.playerSpeed;
  game->obstacles = buildObstacleTemplates(world);
  game->obstacleColors = palette::obstacleColors();
  game->ballTemplate = buildBallTemplate(world);
  game->camera = camera;
  game->uiManager = ui;
  game->scoreManager = score;
  game->obstacleParent = &obstacleParent->transform();
  game->feedback = feedback;
  // Set here because the UI manager did not exist yet when buildCamera() made the follower.
  camera->gameObject().getComponent<CameraFollowTarget>()->uiManager = ui;

  GameScreens screens = buildGameScreens(world, texts);
  ui->mainMenu = screens.mainMenu;
  ui->playScreen = screens.playScreen;
  ui->pauseScreen = screens.pauseScreen;
  ui->gameOverScreen = screens.gameOverScreen;
  ui->shade = screens.shade;
  ui->gameManager = game;
  ui->scoreManager = score;

  score->scoreText = screens.scoreText;
  score->highScoreText = screens.bestScoreText;
  score->gameOverScoreText = screens.gameOverScoreText;
  score->gameOverHighScoreText = screens.gameOverBestText;
  score->newBestBadge = screens.newBestBadge;
  score->menuHighScoreText = screens.menuBestText;
  score->bestPrefix = texts.bestPrefix;

  // The handlers hold plain pointers, so the managers must live as long as the buttons. Both
  // restart buttons share one handler: RestartGame() checks for itself whether the game was
  // paused.
  connect(screens.pauseButton, [ui] { ui->ShowPauseMenu(); });
  connect(screens.resumeButton, [ui] { ui->HidePauseMenu(); });
  connect(screens.pauseMainMenuButton, [ui] { ui->ShowMainMenu(); });
  connect(screens.gameOverMainMenuButton, [ui] { ui->ShowMainMenu(); });
  connect(screens.pauseRestartButton, [game] { game->RestartGame(); });
  connect(screens.gameOverRestartButton, [game] { game->RestartGame(); });
  connect(screens.homeButton, [ui] { ui->GoToHub(); });
  connect(screens.gameOverHomeButton, [ui] { ui->GoToHub(); });
}

}  // namespace zv::games::run720
