#include "app/contest/contest_hub.h"

#include "app/ads/reklam.h"
#include "app/shell/databasee.h"
#include "app/shell/hub_objects.h"
#include "app/shell/panel_motion.h"
#include "platform/engine/engine.h"
#include "platform/ui/ui.h"

namespace zv::app {

databasee* hubDatabasee(const World& world) { return onFirebase<databasee>(world); }

std::string hubPlayerId(const World& world) {
  const databasee* db = hubDatabasee(world);
  return db ? db->user_id : std::string();
}

void hubToast(const World& world, const std::string& message) {
  if (databasee* db = hubDatabasee(world)) db->bildirim(message);
}

void showBusy(const World& world, bool shown) {
  if (databasee* db = hubDatabasee(world)) setShown(db->loading_panel, shown);
  if (auto* ads = onAyarlar<reklam>(world)) {
    if (shown) ads->banner_ac();
    else ads->banner_kapat();
  }
}

void showBottomAdvert(const World& world) {
  if (auto* ads = onAyarlar<reklam>(world)) ads->banner_ac_alt();
}

GameObject* childObject(const GameObject& row, std::string_view name) {
  for (Transform* child : row.transform().children()) {
    if (child->gameObject().name() == name) return &child->gameObject();
    if (GameObject* deeper = childObject(child->gameObject(), name)) return deeper;
  }
  return nullptr;
}

ui::Text* childText(const GameObject& row, std::string_view name) {
  GameObject* o = childObject(row, name);
  return o ? o->getComponent<ui::Text>() : nullptr;
}

bool setChildText(const GameObject& row, std::string_view name, const std::string& text) {
  ui::Text* t = childText(row, name);
  if (!t) return false;
  t->setText(text);
  return true;
}

void applyRowPresence(const GameObject& row, const backend::Snapshot& entry, const PresenceColors& colors,
                      databasee& db) {
  GameObject* mark = childObject(row, "online");
  if (!mark) return;
  auto* image = mark->getComponent<ui::Image>();
  ui::Text* text = childText(*mark, "aaa");
  if (entry.hasChild("isOnline")) {
    if (text) text->setText("online");
    if (image) image->color = colors.online;
  } else if (entry.hasChild("songorulme")) {
    const std::string elapsed = db.gecen_zaman(entry.child("songorulme").valueText(), 1);
    if (text) text->setText(elapsed);
    if (image) image->color = colors.offline;
  }
}

}  // namespace zv::app
