// What the contest's components use of the hub around them: the player's id and record snapshot,
// the toast, the loading panel with its centre advert (`databasee` on the scene's "firebase"
// object), the bottom advert (`reklam`'s, handed over as a call so the contest never names the
// adverts) — all resolved once when the scene is built and handed to each component — and small
// helpers for the rows' named children.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/backend/backend.h"
#include "platform/engine/engine.h"

namespace zv {
class GameObject;
namespace ui {
class Text;
}
}  // namespace zv

namespace zv::app {

class databasee;

// The hub's components that the contest's components work with. They live as long as the hub
// scene, as the contest's components do; either may be missing (a layout preview), and then what
// needs it does nothing.
struct ContestHub {
  databasee* db = nullptr;
  std::function<void()> bottomAdvert;

  // The signed-in player's id ("" before sign-in).
  std::string playerId() const;
  void toast(const std::string& message) const;
  // The loading panel and the centre advert that accompanies it, shown or hidden together.
  void showBusy(bool shown) const;
  void showBottomAdvert() const;
};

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
// The same from what the record says: connected or not, and the last-seen time as text when known.
void applyRowPresence(const GameObject& row, bool online, const std::optional<std::string>& lastSeen,
                      const PresenceColors& colors, databasee& db);

}  // namespace zv::app
