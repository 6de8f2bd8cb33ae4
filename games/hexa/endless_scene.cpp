/*
 * Puts the endless mode's scene together and wires it to one EndlessGame. The world side comes
 * first: camera, gravity zone, spawner, blocks, hexagon and tapper, with what the game needs
 * handed over through its public fields. The canvas follows, with HUD, pause panel, game-over card
 * and share card. Their builders store the texts and panels that are changed during play and bind
 * the buttons to methods of the game or of SharePanel.
 */
#include "games/hexa/endless_scene.h"

#include "games/hexa/endless_game.h"
#include "games/hexa/game_manager.h"
#include "games/hexa/hexa_ui.h"
#include "games/hexa/hexagon.h"
#include "games/hexa/palette.h"
#include "games/hexa/pause_panel.h"
#include "games/hexa/play_field.h"
#include "games/hexa/scene_common.h"
#include "games/hexa/share_panel.h"
#include "games/hexa/tower_parts.h"
#include "platform/render/render.h"
#include "platform/ui/ui.h"

namespace zv::games::hexa {
namespace {

namespace theme = ui::theme;
using ui::Align;
using ui::Place;
using ui::TextStyle;

void buildHud(GameObject& canvas, EndlessGame& game, const Texts& t) {
  GameObject& hud = *screen(canvas, "HUD");
  // Offsets count down from the top edge: the score, 150 high and placed at -60, ends at -210,
  // where the caption begins.
  game.screens.scoreText = ui::text(hud, "ScoreText", "0", TextStyle::number(128), Place::at(Align::Top, {600, 150}, {0, -60}));
  ui::text(hud, "PointsCaption", t.points, TextStyle::caption(), Place::at(Align::Top, {600, 44}, {0, -210}));
  game.screens.pointsText =
      ui::text(hud, "PointsText", "0", TextStyle::number(theme::kBodySize, theme::kGold), Place::at(Align::Top, {600, 56}, {0, -250}));
  // The HUD is built before game.pause is set, so the button keeps the game's address and reads
  // pause only when pressed; copying the pointer here would capture null.
  roundButton(hud, "PauseButton", Place::at(Align::TopRight, {kRound, kRound}, {-kMargin, -kMargin}), tovik::Icon::Pause,
              [g = &game] { g->pause->Pause(); });
  auto* hint = ui::text(hud, "TapHint", t.tapHint, TextStyle::caption(), Place::at(Align::Bottom, {900, 50}, {0, kBannerRoom + 30}));
  game.screens.tapHint = &hint->gameObject();
}

void buildGameOver(GameObject& canvas, EndlessGame& game, SharePanel& share, const Texts& t) {
  GameObject* g = screen(canvas, "GameOverPanel");
  ui::modal(*g, "Dim");
  GameObject& card = ui::panel(*g, "GameOverCard", Place::center({860, 1180}, {0, 100}))->gameObject();
  ui::text(card, "GameOverTitle", t.gameOver, TextStyle::title(), Place::at(Align::Top, {740, 110}, {0, -60}));
  ui::text(card, "ScoreCaption", t.score, TextStyle::caption(), Place::at(Align::Top, {600, 50}, {0, -190}));
  game.screens.gameOverScoreText =
      ui::text(card, "GameOverScoreText", "0", TextStyle::number(150), Place::at(Align::Top, {600, 170}, {0, -240}));
  ui::text(card, "BestCaption", t.best, TextStyle::caption(), Place::at(Align::Top, {600, 50}, {0, -420}));
  game.screens.gameOverBestText = ui::text(card, "GameOverBestText", "0", TextStyle::number(theme::kTitleSize, theme::kGold),
                                           Place::at(Align::Top, {600, 96}, {0, -470}));
  // The offset of 42 is half the pill's height of 84, so the badge straddles the card's top edge.
  ui::Image* badge = ui::image(card, "NewBestBadge", Place::at(Align::Top, {440, 84}, {0, 42}), theme::kGold, ui::Image::Shape::Pill);
  badge->raycastTarget = false;
  ui::text(badge->gameObject(), "Text", t.newBest, TextStyle::number(40, theme::kTextOnAccent), Place::fill(24, 0, 24, 0));
  game.screens.newBestBadge = &badge->gameObject();
  // Hidden until gameOver finds a score above the best the run started with.
  badge->gameObject().setActive(false);
  // Two buttons 370 wide, centred at -195 and 195, leave a gap of 20 and fill 760 of the card's
  // 860.
  const Vec2 half{370, theme::kSecondaryButtonHeight};
  ui::button(card, "ShareScoreButton", t.shareScore, [s = &share] { s->ShareScore(); }, Place::at(Align::Top, half, {-195, -610}),
             ui::ButtonStyle::Highlight);
  ui::button(card, "ShareBestButton", t.shareBest, [s = &share] { s->ShareBest(); }, Place::at(Align::Top, half, {195, -610}),
             ui::ButtonStyle::Highlight);
  ui::button(card, "RetryButton", t.retry, [gm = &game] { gm->Retry(); },
             Place::at(Align::Bottom, {600, theme::kPrimaryButtonHeight}, {0, 180}));
  ui::button(card, "GameOverHomeButton", t.home, [gm = &game] { gm->Home(); },
             Place::at(Align::Bottom, {600, theme::kSecondaryButtonHeight}, {0, 50}), ui::ButtonStyle::Secondary);
  g->setActive(false);
  game.screens.gameOverPanel = g;
}

void buildShare(GameObject& canvas, SharePanel& share, const Texts& t) {
  GameObject* s = screen(canvas, "SharePanel");
  ui::modal(*s, "Dim");
  GameObject& card = ui::panel(*s, "ShareCard", Place::center({800, 620}, {0, 100}))->gameObject();
  ui::text(card, "ShareTitle", t.share, TextStyle::heading(), Place::at(Align::Top, {700, 80}, {0, -50}));
  share.messageText = ui::text(card, "ShareScoreText", "0", TextStyle::number(120, theme::kGold), Place::at(Align::Top, {600, 140}, {0, -150}));
  const Vec2 secondary{300, theme::kSecondaryButtonHeight};
  ui::button(card, "ShareButton", t.share, [p = &share] { p->Share(); }, Place::at(Align::Bottom, secondary, {-170, 50}));
  ui::button(card, "CloseShareButton", t.close, [p = &share] { p->Close(); }, Place::at(Align::Bottom, secondary, {170, 50}),
             ui::ButtonStyle::Secondary);
  s->setActive(false);
  share.panel = s;
}

}  // namespace

void buildEndlessScene(World& world) {
  const Texts t = beginScene(world, true);
  // Without a GameManager the scene falls back to skin 0.
  const int skin = GameManager::Instance() ? GameManager::Instance()->data.selectedSkin : 0;
  Camera* camera = buildCamera(world, {0, -2.2f, -10});
  buildGravityZone(world, camera->transform(), kCameraSize + 1.4f);
  GameObject* spawner = world.createObject("BlockSpawner", &camera->transform());
  // As the camera's child the spawner sinks with it. Local z 10 cancels the camera's -10, so
  // blocks arrive in the plane z 0; spawnBelow adds 3 to the height, which puts a new block 7.4
  // below the camera's centre.
  spawner->transform().setLocalPosition({0, -10.4f, 10});

  GameObject* managers = world.createObject("EndlessGame");
  auto* game = managers->addComponent<EndlessGame>();
  auto* share = managers->addComponent<SharePanel>();
  // EndlessGame::start uses the fields filled from here on, so they must be set before the engine
  // calls it.
  game->blockTemplates = buildBlockTemplates(world);
  game->colors = palette::pieceColors();
  game->camera = camera;
  game->spawner = &spawner->transform();
  game->blockParent = &world.createObject("Blocks")->transform();
  // With i - 1, point 1 lies at height 0 and points 2 to 4 lie one, two and three pitches lower.
  // Point 0 would come out one pitch above and is replaced next by the hexagon's place, so five
  // points give four starting blocks.
  for (int i = 0; i < 5; ++i) game->spawnPoints.push_back({0, -kBlockPitch * float(i - 1), 0});
  game->spawnPoints[0] = {0, 0.78f, 0};
  game->hexagon = buildHexagon(world, skin, game->spawnPoints[0]);
  auto* follow = camera->gameObject().addComponent<FallCamera>();
  follow->target = &game->hexagon->transform();
  game->tapper = buildTapper(world, *camera);

  GameObject& canvas = ui::canvas(world, "Canvas")->gameObject();
  buildHud(canvas, *game, t);
  game->pause = buildPausePanel(canvas, *managers, t,
                                PauseButtons{t.home, [game] { game->Home(); }, [game] { game->Rate(); }, true});
  // The manager is looked up at each call, so the lock takes effect as soon as its gameOver flag
  // is set.
  game->pause->locked = [] { return GameManager::Instance() && GameManager::Instance()->gameOver; };
  buildGameOver(canvas, *game, *share, t);
  buildShare(canvas, *share, t);
}

}  // namespace zv::games::hexa
