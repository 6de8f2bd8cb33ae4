/*
 * Runs the pause dialog and builds its card. Whether the game is paused is read from the panel's
 * own active flag, so Pause and Resume change the panel and the time scale together and must stay
 * paired. The buttons and the back key go through the same two methods, whose guards make a
 * repeated call do nothing.
 */
#include "games/hexa/pause_panel.h"

#include "games/hexa/hexa_ui.h"
#include "games/hexa/play_field.h"
#include "games/hexa/scene_common.h"
#include "platform/ui/ui.h"

namespace zv::games::hexa {

namespace theme = ui::theme;
using ui::Align;
using ui::Place;
using ui::TextStyle;

void PausePanel::Pause() {
  if ((locked && locked()) || paused()) return;
  HexaSounds::Play(&HexaSounds::click);
  showPanel(panel, true);
  Time::setTimeScale(0);
}

void PausePanel::Resume() {
  // Without this guard a stray Resume would set the time scale to 1 even though no pause had
  // stopped it.
  if (!paused()) return;
  HexaSounds::Play(&HexaSounds::click);
  showPanel(panel, false);
  Time::setTimeScale(1);
}

void PausePanel::Sound() { flipSound(soundButton); }

void PausePanel::About() {
  HexaSounds::Play(&HexaSounds::click);
  if (aboutText) aboutText->gameObject().setActive(!aboutText->gameObject().activeSelf());
}

void PausePanel::Rewarded() { HexaSounds::Play(&HexaSounds::click); }

void PausePanel::update() {
  // While `locked` answers true the back key can neither open nor close the panel.
  if (!world().input().getKeyDown(Key::Back) || (locked && locked())) return;
  if (paused()) Resume();
  else Pause();
}

PausePanel* buildPausePanel(GameObject& canvas, GameObject& owner, const Texts& t, const PauseButtons& buttons) {
  auto* pause = owner.addComponent<PausePanel>();
  GameObject* p = screen(canvas, "PausePanel");
  ui::modal(*p, "Dim");
  // The 120 units of difference are the row that the Rate button takes below.
  const float height = buttons.rate ? 1000 : 880;
  GameObject& card = ui::panel(*p, "PauseCard", Place::center({800, height}, {0, 80}))->gameObject();
  ui::text(card, "PausedTitle", t.paused, TextStyle::title(), Place::at(Align::Top, {720, 110}, {0, -60}));
  const Vec2 primary{600, theme::kPrimaryButtonHeight}, secondary{600, theme::kSecondaryButtonHeight};
  ui::button(card, "ResumeButton", t.resume, [pause] { pause->Resume(); }, Place::at(Align::Top, primary, {0, -210}));
  // Home runs the scene's callback directly, without Resume, so the time scale is still 0 when it
  // starts.
  ui::button(card, "HomeButton", buttons.homeLabel, buttons.home, Place::at(Align::Top, secondary, {0, -370}),
             ui::ButtonStyle::Secondary);
  float y = -490;
  if (buttons.rate) {
    ui::button(card, "RateButton", t.rate, buttons.rate, Place::at(Align::Top, secondary, {0, y}), ui::ButtonStyle::Secondary);
    // With Rate, About sits at -610 and its text at -720; without it they sit at -490 and -600.
    y -= 120;
  }
  ui::button(card, "AboutButton", t.about, [pause] { pause->About(); }, Place::at(Align::Top, secondary, {0, y}),
             ui::ButtonStyle::Secondary);
  pause->aboutText = ui::text(card, "AboutText", t.aboutBody,
                              TextStyle{theme::kCaptionSize, false, theme::kTextSecondary, Align::Center, true},
                              Place::at(Align::Top, {700, 110}, {0, y - 110}));
  pause->aboutText->gameObject().setActive(false);
  // Sound moves left to -90 only when the rewarded button takes 90; alone it is centred.
  const float soundX = buttons.rewarded ? -90 : 0;
  pause->soundButton = soundSwitch(card, "SoundButton", Place::at(Align::Bottom, {kRound, kRound}, {soundX, 50}));
  if (buttons.rewarded)
    ui::button(card, "RewardedButton", "▶", [pause] { pause->Rewarded(); },
               Place::at(Align::Bottom, {kRound, kRound}, {90, 50}), ui::ButtonStyle::Round);
  p->setActive(false);
  pause->panel = p;
  return pause;
}

}  // namespace zv::games::hexa
