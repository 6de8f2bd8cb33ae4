/*
 * Blanks are dropped while the player types, and the button writes the code to the "promocode"
 * child of their own record. The outcome of that write is the whole verdict: completed means
 * accepted, anything else shows the refusal message.
 */
#include "app/contest/promo_code.h"

#include "app/contest/contest_hub.h"
#include "app/contest/text_filters.h"
#include "app/settings/bilingual.h"
#include "app/shell/calls_in_flight.h"
#include "app/shell/hub_backend.h"
#include "platform/engine/engine.h"
#include "platform/ui/ui.h"

namespace zv::app {

void PromoCodeDesk::start() {
  // Without the input the button stays unconnected too, as its handler reads the code from there.
  if (!promocode_input) return;
  promocode_input->onValueChanged.subscribe(
      guard_.wrap([this](const std::string&) { promocode_check(promocode_input); }));
  if (promocode_bt) promocode_bt->onClick.subscribe(guard_.wrap([this] { promocode(promocode_input); }));
}

void PromoCodeDesk::promocode_check(ui::InputField* field) {
  if (!field) return;
  const std::string kept = withoutBlanks(field->text());
  if (kept != field->text()) field->setText(kept);
}

void PromoCodeDesk::promocode(ui::InputField* field) {
  if (!field || field->text().empty()) return;
  const std::string me = hub.playerId();
  if (!backendReady() || me.empty()) return;
  hub.showBusy(true);
  tracked(hubDatabase().reference("/users/").child(me).child("promocode").set(field->text())).then(
      guard_.wrap([this, field](const backend::Completion<void>& c) {
        hub.showBusy(false);
        // The field is emptied on success and failure alike, so another try starts with a blank
        // field.
        field->setTextWithoutNotify("");
        if (c.isCompleted()) {
          hub.toast(say("Promosyon kodu kabul edildi", "Promo code accepted"));
        } else {
          if (c.isFaulted()) log::info("promocode: " + c.error());
          hub.toast(say("Promosyon kodu geçerli değil veya net yok", "The code is invalid or there is no internet"));
        }
      }));
}

}  // namespace zv::app
