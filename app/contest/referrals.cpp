#include "app/contest/referrals.h"

#include "app/contest/contest_hub.h"
#include "app/contest/record_values.h"
#include "app/contest/referral_list.h"
#include "app/settings/bilingual.h"
#include "app/settings/hub_settings.h"
#include "app/shell/databasee.h"
#include "app/shell/calls_in_flight.h"
#include "app/shell/hub_backend.h"
#include "app/shell/panel_motion.h"
#include "platform/engine/engine.h"
#include "platform/system/system.h"
#include "platform/ui/ui.h"

namespace zv::app {

namespace {

void setActive(GameObject* o, bool on) {
  if (o) o->setActive(on);
}

// The elapsed times in view move on about once a second.
constexpr int kFramesBetweenRefills = 60;

}  // namespace

ReferralRows* ReferralDesk::rows() {
  if (!rows_ && content_myref && myref_obje)
    rows_ = std::make_unique<ReferralRows>(
        world(), *content_myref, *myref_obje,
        [this](GameObject& row, const std::string& id, const ReferralFacts& facts) { fillRow(row, id, facts); },
        window);
  return rows_.get();
}

void ReferralDesk::start() {
  if (ref_share_bt) ref_share_bt->onClick.subscribe(guard_.wrap([this] { ref_share(); }));
  if (ref_save_bt) ref_save_bt->onClick.subscribe(guard_.wrap([this] { ref_save(); }));
}

void ReferralDesk::ref_share() {
  const std::string code = hub.playerId();
  sys::SystemServices::instance().shareSheet.shareText(
      kShareSubject, referralShareText(deviceIsTurkish(), code, HubSettings::current().storePage));
}

void ReferralDesk::ref_save() {
  if (!reference_input || reference_input->text().empty()) return;
  const std::string me = hub.playerId();
  if (!backendReady() || me.empty()) return;
  tracked(hubDatabase().reference("/users/").child(me).child("reference").set(reference_input->text())).then(
      guard_.wrap([this](const backend::Completion<void>& c) {
        if (!c.isCompleted()) {
          if (c.isFaulted()) log::error("reference: " + c.error());
          if (reference_input) reference_input->setTextWithoutNotify("");
          hub.toast(operationFailedText());
          return;
        }
        setActive(reference, false);
        hub.toast(say("Referans Kabul edildi", "Reference accepted"));
      }));
}

void ReferralDesk::my_reference(const backend::Snapshot& result) {
  last_ = result;
  if (!result.exists() || result.childrenCount() == 0) {
    panel_content_destroy(content_myref);
    setActive(myref_yok, true);
    return;
  }
  setActive(myref_yok, false);
  if (ReferralRows* list = rows()) list->sync(result);
}

std::vector<backend::Snapshot> ReferralDesk::myref_snap() const {
  std::vector<backend::Snapshot> entries = last_.children();
  sortNewestFirst(entries);
  return entries;
}

void ReferralDesk::update() {
  if (!rows_ || !isShown(myref_panel)) {
    framesSinceRefill_ = kFramesBetweenRefills;  // the times are brought up to date as it opens
    return;
  }
  if (myref_list) rows_->scrolledTo(myref_list->scrollOffset().y);
  if (++framesSinceRefill_ >= kFramesBetweenRefills) {
    framesSinceRefill_ = 0;
    rows_->refillWindow();
  }
}

void ReferralDesk::fillRow(GameObject& row, const std::string& id, const ReferralFacts& facts) {
  setChildText(row, "nickname", nicknameText(backend::Snapshot::ofValue("nickname", facts.nickname))
                                     .value_or(std::string(kNoNickname)));
  setChildText(row, "userid", id);
  databasee* db = hub.db;
  // A row shows one player after another as the list scrolls: what this player's record lacks is
  // shown empty, as on a fresh row, never as the previous player had it.
  const std::optional<std::string> created = recordText(backend::Snapshot::ofValue("createdAt", facts.createdAt));
  setChildText(row, "time", db && created ? db->gecen_zaman(*created, 0) : std::string());
  setActive(childObject(row, "premium"), facts.premium);
  std::optional<std::string> lastSeen;
  if (!facts.lastSeen.is_null()) lastSeen = backend::Snapshot::ofValue("songorulme", facts.lastSeen).valueText();
  if (!facts.online && !lastSeen) {
    if (GameObject* mark = childObject(row, "online")) {
      setChildText(*mark, "aaa", "");
      if (auto* image = mark->getComponent<ui::Image>()) image->color = offline_clr;
    }
  }
  if (db) applyRowPresence(row, facts.online, lastSeen, {online_clr, offline_clr}, *db);
}

void ReferralDesk::myref_func(const backend::Snapshot& entry) {
  if (!myref_obje || !content_myref) return;
  if (GameObject* row = addReferralRow(world(), *content_myref, *myref_obje))
    fillRow(*row, entry.key(), referralFactsOf(entry.json()));
}

void ReferralDesk::panel_content_destroy(GameObject* content) {
  if (!content) return;
  // The list's own rows go with the rest: they are no longer there to be kept up to date.
  if (content == content_myref && rows_) rows_->forget();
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
          hub.toast(operationFailedText());
          return;
        }
        std::size_t count = 0;
        for (const backend::Snapshot& entry : c.value().children())
          if (entry.hasChild("reference")) ++count;
        log::info("total reference count: " + std::to_string(count));
      }));
}

}  // namespace zv::app
