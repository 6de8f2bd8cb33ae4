#include "app/contest/profile_view.h"

#include "app/contest/contest_hub.h"
#include "app/contest/insta_photo.h"
#include "app/contest/profile_picture_page.h"
#include "app/contest/text_filters.h"
#include "app/settings/bilingual.h"
#include "app/settings/hub_settings.h"
#include "app/settings/literal_text.h"
#include "app/shell/calls_in_flight.h"
#include "app/shell/databasee.h"
#include "app/shell/game_table.h"
#include "app/shell/hub_backend.h"
#include "app/shell/panel_motion.h"
#include "app/shell/record_values.h"
#include "platform/engine/engine.h"
#include "platform/system/system.h"
#include "platform/ui/ui.h"

namespace zv::app {

namespace {

void setActive(GameObject* o, bool on) {
  if (o) o->setActive(on);
}
void setText(ui::Text* t, const std::string& s) {
  if (t) t->setText(s);
}
// The record's photo-sharing name when it is one the name field could have saved: it becomes
// part of a web address, so anything else (a slash, a query, a name of dots only) would name
// another page.
std::optional<std::string> photoShareNameIn(const backend::Snapshot& record) {
  std::optional<std::string> name = recordText(record.child("instagram"));
  if (!name || name->empty() || photoShareCharacters(*name) != *name ||
      name->find_first_not_of('.') == std::string::npos)
    return std::nullopt;
  return name;
}

}  // namespace

void ProfileView::start() {
  if (instagram_button) instagram_button->onClick.subscribe(guard_.wrap([this] { insta_go(); }));
  if (fulltext_target)
    if (auto* tap = fulltext_target->gameObject().getComponent<ui::Button>())
      tap->onClick.subscribe(guard_.wrap([this] { fulltext_view(fulltext_target); }));
}

void ProfileView::my_profile_view() { profile_view(hub.playerId()); }

void ProfileView::other_profile_view(const ui::Text* useridText) {
  if (useridText) profile_view(useridText->text());
}

void ProfileView::showOwnControls(bool own) {
  databasee* db = hub.db;
  if (db) setActive(db->ayarlar_icon, own);
  if (ref_bt_profile) ref_bt_profile->setInteractable(own);
  setActive(ref_plus_icon, own);
  // The edit fields sit on the profile card: they belong to the player's own profile only, and
  // only once the profile load has offered them (a signed-in player).
  if (db && !db->user_id.empty()) {
    if (db->nickname) db->nickname->gameObject().setActive(own);
    if (db->instagram_input) db->instagram_input->gameObject().setActive(own);
  }
}

void ProfileView::profile_view(const std::string& id) {
  databasee* db = hub.db;
  setActive(insta_image, false);
  if (photo) photo->cancel();
  if (db) setActive(db->nick_add, false);
  const bool own = db && !id.empty() && id == db->user_id;
  showOwnControls(own);
  if (!own) log::info("profile: " + id);
  if (!backendReady() || id.empty() || id.find('/') != std::string::npos) {
    // Not an id a record can have: the read would name another node.
    hub.toast("Profile not found");
    return;
  }

  hub.showBusy(true);
  tracked(hubDatabase().reference("/users/").child(id).get()).then(
      guard_.wrap([this, id](const backend::Completion<backend::Snapshot>& c) {
        hub.showBusy(false);
        if (!c.isCompleted()) {
          if (c.isFaulted()) log::error("profile " + id + ": " + c.error());
          hub.toast(operationFailedText());
          return;
        }
        if (!c.value().exists()) {
          hub.toast("Profile not found");
          return;
        }
        recordArrived(id, c.value());
      }));
}

void ProfileView::recordArrived(const std::string& id, const backend::Snapshot& record) {
  databasee* db = hub.db;
  if (!db) return;
  showPanel(profile_panel);
  if (profile_scroll) profile_scroll->setVerticalNormalizedPosition(1);
  hub.showBottomAdvert();

  const std::string name = shownNickname(record);
  setText(db->nickname_profil, name);
  if (id == db->user_id && name == kNoNickname) setActive(db->nick_add, true);

  setActive(db->premium_ikon, record.hasChild("haftalik"));
  setText(db->bio_profil, db->presenceText(record));

  db->fillProfileCounts(record);

  if (const std::optional<std::string> photoName = photoShareNameIn(record)) {
    instagram_profile = *photoName;
    setActive(instagram_profile_obje, true);
    if (photo) photo->insta_photo(instagram_profile, insta_image);
  } else {
    setActive(insta_image, false);
    instagram_profile.clear();
    setActive(instagram_profile_obje, false);
  }

  const auto scores = db->scoreTexts();
  for (std::size_t i = 0; i < kGames.size(); ++i) setText(scores[i], numberOr(record, kGames[i].key, "0"));
}

void ProfileView::insta_go() {
  if (instagram_profile.empty()) return;
  sys::SystemServices::instance().urls.open(
      profilePageAddress(HubSettings::current().photoShareBase, instagram_profile));
}

void ProfileView::fulltext_view(const ui::Text* text) {
  // The toast reads colour tags of its own: a name cut short is toasted as the screen shows it.
  if (text) hub.toast(literalText(text->visibleText()));
}

}  // namespace zv::app
