#include "app/contest/referrals.h"

#include "app/contest/contest_hub.h"
#include "app/contest/referral_list.h"
#include "app/settings/bilingual.h"
#include "app/settings/hub_settings.h"
#include "app/shell/databasee.h"
#include "app/shell/calls_in_flight.h"
#include "app/shell/hub_backend.h"
#include "platform/engine/engine.h"
#include "platform/system/system.h"
#include "platform/ui/ui.h"

namespace zv::app {

namespace {

void setActive(GameObject* o, bool on) {
  if (o) o->setActive(on);
}

}  // namespace

void ReferralDesk::start() {
  if (ref_share_bt) ref_share_bt->onClick.subscribe(guard_.wrap([this] { ref_share(); }));
  if (ref_save_bt) ref_save_bt->onClick.subscribe(guard_.wrap([this] { ref_save(); }));
}

void ReferralDesk::ref_share() {
  const std::string code = hubPlayerId(world());
  sys::SystemServices::instance().shareSheet.shareText(
      kShareSubject, referralShareText(deviceIsTurkish(), code, HubSettings::current().storePage));
}

void ReferralDesk::ref_save() {
  if (!reference_input || reference_input->text().empty()) return;
  const std::string me = hubPlayerId(world());
  if (!backendReady() || me.empty()) return;
  tracked(hubDatabase().reference("/users/").child(me).child("reference").set(reference_input->text())).then(
      guard_.wrap([this](const backend::Completion<void>& c) {
        if (!c.isCompleted()) {
          if (c.isFaulted()) log::error("reference: " + c.error());
          if (reference_input) reference_input->setTextWithoutNotify("");
          hubToast(world(), operationFailedText());
          return;
        }
        setActive(reference, false);
        hubToast(world(), say("Referans Kabul edildi", "Reference accepted"));
      }));
}

void ReferralDesk::my_reference(const backend::Snapshot& result) {
  panel_content_destroy(content_myref);
  if (!result.exists() || result.childrenCount() == 0) {
    setActive(myref_yok, true);
    return;
  }
  myref_snap.clear();
  setActive(myref_yok, false);
  myref_snap = result.children();
  sortNewestFirst(myref_snap);
  for (const backend::Snapshot& entry : myref_snap) myref_func(entry);
}

void ReferralDesk::myref_func(const backend::Snapshot& entry) {
  if (!myref_obje || !content_myref) return;
  GameObject* row = world().instantiate(*myref_obje, &content_myref->transform());
  if (!row) return;
  row->transform().setLocalScale({1, 1, 1});
  row->setActive(true);
  setChildText(*row, "nickname", entry.child("nickname").valueText());
  setChildText(*row, "userid", entry.key());
  databasee* db = hubDatabasee(world());
  if (db && entry.hasChild("createdAt"))
    setChildText(*row, "time", db->gecen_zaman(entry.child("createdAt").valueText(), 0));
  setActive(childObject(*row, "premium"), entry.hasChild("haftalik"));
  if (db) applyRowPresence(*row, entry, {online_clr, offline_clr}, *db);
}

void ReferralDesk::panel_content_destroy(GameObject* content) {
  if (!content) return;
  // A copy: destroying changes nothing now (the objects go at the end of the frame), but the
  // list of children is not ours to walk while the world may touch it.
  const std::vector<Transform*> children = content->transform().children();
  for (Transform* child : children)
    if (child->gameObject().name() != "silme") world().destroy(&child->gameObject());
}

void ReferralDesk::ref_count_calculate() {
  if (!backendReady()) return;
  tracked(hubDatabase().reference("users").orderByChild("reference").limitToLast(500).get()).then(
      guard_.wrap([this](const backend::Completion<backend::Snapshot>& c) {
        if (!c.isCompleted()) {
          hubToast(world(), operationFailedText());
          return;
        }
        std::size_t count = 0;
        for (const backend::Snapshot& entry : c.value().children())
          if (entry.hasChild("reference")) ++count;
        log::info("total reference count: " + std::to_string(count));
      }));
}

}  // namespace zv::app
