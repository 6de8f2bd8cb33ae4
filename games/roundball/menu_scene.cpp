/*
 * Assembles the menu in code: camera, sound player and emblem first, then a canvas of texts and
 * buttons. A Menu component is created before the widgets and receives pointers to those it has to
 * update. The button handlers are attached last and forward each press to it.
 */
#include "games/roundball/menu_scene.h"

#include "games/roundball/animate_colors.h"
#include "games/roundball/arena_objects.h"
#include "games/roundball/clips.h"
#include "games/roundball/menu.h"
#include "games/roundball/palette.h"
#include "games/roundball/scene_parts.h"
#include "games/roundball/scene_texts.h"
#include "platform/engine/engine.h"
#include "platform/system/system.h"
#include "platform/ui/ui.h"

namespace zv::games::roundball {
namespace {

namespace theme = ui::theme;
using ui::Align;
using ui::Place;
using ui::TextStyle;

constexpr float kViewHalfHeight = 5.4f;
// Centred 0.45 above the middle, an emblem of radius 1.45 reaches from y = -1.0 to y = 1.9.
constexpr float kEmblemRadius = 1.45f;
constexpr Vec3 kEmblemAt{0, 0.45f, 0};

}  // namespace

void buildMenuScene(World& world) {
  const SceneTexts t = sceneTexts(sys::SystemServices::instance().language.isTurkish());
  buildCamera(world, kViewHalfHeight, {0, 0});
  AudioSource* sounds = buildSoundPlayer(world);
  buildMenuEmblem(world, kEmblemRadius)->transform().setPosition(kEmblemAt);

  auto* menu = world.createObject("Menu")->addComponent<Menu>();
  menu->audio = sounds;
  menu->click = clips::click();
  menu->newBestChime = clips::newBest();

  GameObject& canvas = ui::canvas(world, "Canvas")->gameObject();
  const float round = theme::kHomeButtonSize, margin = theme::kSafeMargin;
  ui::Button* home =
      roundButton(canvas, "HomeButton", Place::at(Align::TopLeft, {round, round}, {margin, -margin}), tovik::Icon::Home);
  ui::Button* audio =
      roundButton(canvas, "AudioButton", Place::at(Align::TopRight, {round, round}, {-margin, -margin}), tovik::Icon::EfxOn);
  // Menu needs the icon inside the button, not the button, to swap between the on and off
  // pictures.
  menu->AudioImage = audio->gameObject().getComponentInChildren<tovik::IconGraphic>(true);

  ui::Text* title = ui::text(canvas, "Title", t.title, TextStyle{124, true, theme::kTextPrimary},
                             Place::at(Align::Top, {1000, 170}, {0, -250}));
  auto* cycle = title->gameObject().addComponent<AnimateColors>();
  cycle->colorList = palette::cycleColors();
  cycle->graphic = title;
  ui::text(canvas, "Tagline", t.tagline, TextStyle{theme::kBodySize, false, theme::kTextSecondary},
           Place::at(Align::Top, {900, 64}, {0, -430}));

  // The zero is a placeholder that Menu::start replaces with the stored best. Taken as bottom
  // edges, the rows fit closely: the score ends at 280 + 64 = 344 below this one at 350, which
  // ends at 430 below the badge at 440.
  menu->HighscoreText = ui::text(canvas, "HighscoreText", "HighScore:0", TextStyle::number(theme::kHeadingSize, theme::kGold),
                                 Place::at(Align::Bottom, {900, 80}, {0, kBannerRoom + 350}));
  ui::Image* badge = ui::image(canvas, "NewBestBadge", Place::at(Align::Bottom, {420, 80}, {0, kBannerRoom + 440}),
                               theme::kGold, ui::Image::Shape::Pill);
  // The badge is only decoration and must not catch presses.
  badge->raycastTarget = false;
  ui::text(badge->gameObject(), "Text", t.newBest, TextStyle::number(38, theme::kTextOnAccent), Place::fill(20, 0, 20, 0));
  // Built visible; Menu::start hides it, and celebrate brings it back.
  menu->newBestBadge = &badge->gameObject();
  menu->ScoreText = ui::text(canvas, "ScoreText", "Score:0", TextStyle::number(theme::kBodySize),
                             Place::at(Align::Bottom, {900, 64}, {0, kBannerRoom + 280}));
  ui::Button* play = ui::button(canvas, "PlayButton", t.play, nullptr,
                                Place::at(Align::Bottom, {560, theme::kPrimaryButtonHeight}, {0, kBannerRoom + 90}));

  // The handlers hold a plain pointer, so the Menu has to live as long as these buttons can be
  // pressed.
  play->onClick.subscribe([menu] { menu->Play(); });
  audio->onClick.subscribe([menu] { menu->Audio(); });
  home->onClick.subscribe([menu] { menu->GoToHub(); });
}

}  // namespace zv::games::roundball
