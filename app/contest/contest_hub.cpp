/*
 * Gives the contest's components null-tolerant access to the hub and to the named children of list
 * rows. The row helpers build on childObject: childText adds the text lookup, setChildText writes
 * and reports success, and applyRowPresence uses them to fill a row's presence mark.
 */
#include "app/contest/contest_hub.h"

#include "app/shell/databasee.h"
#include "app/shell/panel_motion.h"
#include "platform/engine/engine.h"
#include "platform/ui/ui.h"

namespace zv::app {

std::string ContestHub::playerId() const { return db ? db->user_id : std::string(); }

void ContestHub::toast(const std::string& message) const {
  if (db) db->bildirim(message);
}

void ContestHub::showBusy(bool shown) const {
  if (!db) return;
  setShown(db->loading_panel, shown);
  if (db->links.centreAdvert) db->links.centreAdvert(shown);
}

void ContestHub::showBottomAdvert() const {
  if (bottomAdvert) bottomAdvert();
}

// Searches depth first and returns the first match, not testing the row itself. Each child's whole
// subtree is searched before its next sibling, so a nested match under the first child wins over a
// direct child that comes later.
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
  // An absent field stays nullopt, distinct from an empty text, so the row keeps its old mark
  // instead of asking for an elapsed time.
  std::optional<std::string> lastSeen;
  if (entry.hasChild("songorulme")) lastSeen = entry.child("songorulme").valueText();
  applyRowPresence(row, entry.hasChild("isOnline"), lastSeen, colors, db);
}

void applyRowPresence(const GameObject& row, bool online, const std::optional<std::string>& lastSeen,
                      const PresenceColors& colors, databasee& db) {
  GameObject* mark = childObject(row, "online");
  if (!mark) return;
  auto* image = mark->getComponent<ui::Image>();
  ui::Text* text = childText(*mark, "aaa");
  if (online) {
    if (text) text->setText("online");
    if (image) image->color = colors.online;
  } else if (lastSeen) {
    const std::string elapsed = db.gecen_zaman(*lastSeen, 1);
    if (text) text->setText(elapsed);
    if (image) image->color = colors.offline;
  }
}

}  // namespace zv::app
