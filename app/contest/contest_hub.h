// What the contest's components use of the hub around them: the player's id and record snapshot,
// the toast, the loading panel with its centre advert, the bottom advert — all reached through
// the scene's "firebase" and "ayarlar" objects — and small helpers for the rows' named children.
#pragma once

#include <string>
#include <string_view>

#include "platform/backend/backend.h"
#include "platform/engine/engine.h"

namespace zv {
class GameObject;
class World;
namespace ui {
class Text;
}
}  // namespace zv

namespace zv::app {

class databasee;

databasee* hubDatabasee(const World& world);
// The signed-in player's id ("" before sign-in).
std::string hubPlayerId(const World& world);
void hubToast(const World& world, const std::string& message);
// The loading panel and the centre advert that accompanies it, shown or hidden together.
void showBusy(const World& world, bool shown);
void showBottomAdvert(const World& world);

// The text of the row's child of that name (direct or deeper), or null.
ui::Text* childText(const GameObject& row, std::string_view name);
GameObject* childObject(const GameObject& row, std::string_view name);
// Sets the child's text; false when the row has no such text.
bool setChildText(const GameObject& row, std::string_view name, const std::string& text);

// The presence mark of a leaderboard or referral row: "online" in the online colour while the
// player is connected, else the short elapsed time since last seen in the offline colour; with
// neither the mark keeps what it showed.
struct PresenceColors {
  Color online;
  Color offline;
};
// The elapsed text comes from `databasee`'s `gecen_zaman`, which keeps its previous result.
void applyRowPresence(const GameObject& row, const backend::Snapshot& entry, const PresenceColors& colors,
                      databasee& db);

}  // namespace zv::app
