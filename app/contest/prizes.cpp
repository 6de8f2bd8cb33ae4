/*
 * Opens the prizes panel and fits its amounts, card height and extra object to the stored premium
 * flag.
 */
#include "app/contest/prizes.h"

#include "app/shell/panel_motion.h"
#include "platform/engine/engine.h"
#include "platform/ui/ui.h"

namespace zv::app {

void premiumodul::registerOperations() { Operations::add("premiumodul", "oduller_goster", &premiumodul::oduller_goster); }

void premiumodul::oduller_goster() {
  showPanel(oduller_panel);
  const bool premium = PrefsStore::instance().getInt("haftalik") == 1;
  if (extra_object) extra_object->setActive(!premium);
  if (GameObject* card = oduller_card ? oduller_card : oduller_panel)
    if (auto* rt = card->getComponent<ui::RectTransform>()) rt->setHeight(premium ? premiumHeight : normalHeight);
  // Doubling touches only the text: 120 shows as 240 while premium_odul1 keeps 120, so reopening
  // the panel cannot double it again.
  for (std::size_t i = 0; i < amount_texts.size(); ++i)
    if (amount_texts[i]) amount_texts[i]->setText(std::to_string(premium ? premium_odul1[i] * 2 : premium_odul1[i]));
}

}  // namespace zv::app
