/*
 * Assembles the play scene in one call and wires its pieces together through plain pointers. The
 * game manager is created before the arena, because the arena is built to the manager's radius;
 * the ball follows and is given the sound source made earlier. The interface is built next and
 * comes back as a bundle of pointers, from which the manager receives its texts, pause screen and
 * audio icon, and the buttons are connected to the manager's methods.
 */
#include "games/roundball/play_scene.h"

#include "games/roundball/animate_colors.h"
#include "games/roundball/arena_objects.h"
#include "games/roundball/ball_controller.h"
#include "games/roundball/clips.h"
#include "games/roundball/game_manager20.h"
#include "games/roundball/object_pool.h"
#include "games/roundball/palette.h"
#include "games/roundball/scene_parts.h"
#include "games/roundball/scene_texts.h"
#include "platform/anim/anim.h"
#include "platform/engine/engine.h"
#include "platform/system/system.h"
#include "platform/ui/ui.h"

namespace zv::games::roundball {
namespace {

namespace theme = ui::theme;
using ui::Align;
using ui::Place;
using ui::TextStyle;

// The arena sits a little above the screen's middle: the score above it, the banner below.
constexpr float kViewHalfHeight = 5.4f;
// With a half height of 5.4 the view runs from y = -5.85 to y = 4.95, so world height 0 appears
// 0.45 units above the middle.
constexpr Vec2 kViewCentre{0, -0.45f};
constexpr float kBallStartY = 0.3f;

// Spikes for the opening ring and a few rings after it, a point, and a few effects: a game then
// runs from what was made at start.
const std::vector<int> kPreload = {40, 2, 3, 1};

// Carries the widgets from buildScreens to buildPlayScene, which hands them to the manager or
// subscribes to them; it owns none of them.
struct PlayScreens {
  GameObject* playScreen = nullptr;
  GameObject* pauseScreen = nullptr;
  ui::Text* score = nullptr;
  ui::Text* best = nullptr;
  ui::Button* pauseButton = nullptr;
  ui::Button* resumeButton = nullptr;
  ui::Button* homeButton = nullptr;
  ui::Button* audioButton = nullptr;
};

// Creates the widgets only. No button does anything until buildPlayScene subscribes to it.
PlayScreens buildScreens(World& world, const SceneTexts& t) {
  PlayScreens s;
  GameObject& canvas = ui::canvas(world, "Canvas")->gameObject();
  s.playScreen = ui::element(canvas, "PlayScreen", Place::fill());
  s.score = ui::text(*s.playScreen, "ScoreText", "0", TextStyle::number(128), Place::at(Align::Top, {600, 150}, {0, -90}));
  // The colour cycle sits on the score's own object and needs both its colour list and the graphic
  // it tints.
  auto* cycle = s.score->gameObject().addComponent<AnimateColors>();
  cycle->colorList = palette::cycleColors();
  cycle->graphic = s.score;
  s.best = ui::text(*s.playScreen, "HighscoreText", "Best:0", TextStyle::number(theme::kCaptionSize, theme::kGold),
                    Place::at(Align::Top, {600, 50}, {0, -250}));
  // Raised 40 above the banner's room. It is fully transparent 4 seconds after the tween starts:
  // 3.2 of delay and 0.8 of fading.
  ui::Text* hint = ui::text(*s.playScreen, "Hint", t.hint, TextStyle::caption(),
                            Place::at(Align::Bottom, {980, 50}, {0, kBannerRoom + 40}));
  // The hint says its piece while the opening ring is out, then gives the screen to the game.
  tween::value(hint->gameObject(), 1.0f, 0.0f, 0.8f, [hint](float a) { hint->color = theme::kTextSecondary.withAlpha(a); })
      .delay(3.2f)
      .ease(Ease::InQuad);

  // The pause screen dims the game and takes every tap but the pause toggle's, which stays on top.
  s.pauseScreen = &ui::image(canvas, "PauseScreen", Place::fill(), palette::kShade)->gameObject();
  GameObject& card = ui::panel(*s.pauseScreen, "PausePanel", Place::center({760, 620}, {0, 60}))->gameObject();
  ui::text(card, "PausedTitle", t.paused, TextStyle::title(), Place::at(Align::Top, {680, 110}, {0, -70}));
  s.resumeButton = ui::button(card, "ResumeButton", t.resume, nullptr,
                              Place::at(Align::Top, {560, theme::kPrimaryButtonHeight}, {0, -230}));
  const float round = theme::kHomeButtonSize, margin = theme::kSafeMargin;
  // Home and audio are offset by the same 84 to either side, so the pair stays centred on the
  // card.
  s.homeButton =
      roundButton(card, "HomeButton", Place::at(Align::Bottom, {round, round}, {-84, 56}), tovik::Icon::Home);
  s.audioButton =
      roundButton(card, "AudioButton", Place::at(Align::Bottom, {round, round}, {84, 56}), tovik::Icon::EfxOn);
  // Created after the pause screen and directly under the canvas, not inside the play screen or
  // the card. Moving this line above the pause screen would put the button under the shade.
  s.pauseButton = roundButton(canvas, "PauseButton", Place::at(Align::TopRight, {round, round}, {-margin, -margin}),
                              tovik::Icon::Pause);
  return s;
}

}  // namespace

void buildPlayScene(World& world) {
  // The language is read once per build, so these texts stay as they are until the scene is built
  // again.
  const SceneTexts texts = sceneTexts(sys::SystemServices::instance().language.isTurkish());
  buildCamera(world, kViewHalfHeight, kViewCentre);
  AudioSource* sounds = buildSoundPlayer(world);

  auto* pool = world.createObject("ObjectPooler")->addComponent<ObjectPool>();
  pool->objectPrefabs = buildPoolTemplates(world);
  pool->amountToBuffer = kPreload;

  auto* game = world.createObject("GameManager")->addComponent<GameManager20>();
  // Taking the radius from the manager keeps the wall and the manager's own figure equal.
  buildArena(world, game->PlatformRadius);
  GameObject* ball = buildBall(world, kBallStartY, BallTuning{});
  auto* controller = ball->getComponent<BallController>();
  controller->Point = clips::point();
  controller->Wall = clips::wall();
  controller->GameOver = clips::gameOver();
  controller->audio = sounds;
  game->Ball = ball;

  PlayScreens screens = buildScreens(world, texts);
  game->ScoreText = screens.score;
  game->HighscoreText = screens.best;
  game->pause = screens.pauseScreen;
  // The handlers hold a plain pointer to the manager, so it must live as long as the buttons can
  // fire. The pause button and Resume share one toggle.
  screens.pauseButton->onClick.subscribe([game] { game->TogglePause(); });
  screens.resumeButton->onClick.subscribe([game] { game->TogglePause(); });
  screens.homeButton->onClick.subscribe([game] { game->GoToHub(); });
  screens.audioButton->onClick.subscribe([game] { game->ToggleAudio(); });
  // roundButton puts the picture on a child object, so it has to be looked up below the button.
  game->AudioImage = screens.audioButton->gameObject().getComponentInChildren<tovik::IconGraphic>(true);
}

}  // namespace zv::games::roundball
