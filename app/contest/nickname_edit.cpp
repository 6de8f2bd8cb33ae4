/*
 * Both names go through one filter and one save, and a Field value picks the input, the saved text
 * and the record's child. Edits only rewrite the field; the end of an edit checks the name, then
 * writes it to the player's record. The saved text in `databasee` changes only once that write
 * completes, so until then it is what a refused or failed name falls back to.
 */
#include "app/contest/nickname_edit.h"

#include "app/contest/contest_hub.h"
#include "app/contest/leaderboard_board.h"
#include "app/contest/text_filters.h"
#include "app/settings/bilingual.h"
#include "app/shell/databasee.h"
#include "app/shell/calls_in_flight.h"
#include "app/shell/hub_backend.h"
#include "platform/engine/engine.h"
#include "platform/ui/ui.h"

namespace zv::app {

void NameEditor::start() {
  databasee* db = hub.db;
  if (!db) return;
  if (db->nickname) {
    nicknameEdited_ = db->nickname->onValueChanged.scoped([this](const std::string&) { nickname_check(); });
    nicknameEnded_ = db->nickname->onEndEdit.scoped([this](const std::string&) { nickname_update(); });
  }
  if (db->instagram_input) {
    photoEdited_ = db->instagram_input->onValueChanged.scoped([this](const std::string&) { instagram_check(); });
    photoEnded_ = db->instagram_input->onEndEdit.scoped([this](const std::string&) { instagram_update(); });
  }
}

void NameEditor::nickname_check() { filter(Field::Nickname); }
void NameEditor::nickname_update() { save(Field::Nickname); }
void NameEditor::instagram_check() { filter(Field::PhotoShare); }
void NameEditor::instagram_update() { save(Field::PhotoShare); }

ui::InputField* NameEditor::fieldOf(Field field) const {
  databasee* db = hub.db;
  if (!db) return nullptr;
  return field == Field::Nickname ? db->nickname : db->instagram_input;
}

// Returns a reference, so assigning to it updates `databasee` itself. It does not check hub.db:
// call it only after fieldOf has returned a field, which proves hub.db is set.
std::string& NameEditor::savedOf(Field field) const {
  databasee* db = hub.db;
  return field == Field::Nickname ? db->gecici_nick : db->gecici_instagram;
}

void NameEditor::filter(Field field) {
  ui::InputField* input = fieldOf(field);
  if (!input) return;
  const std::string kept =
      field == Field::Nickname ? nicknameCharacters(input->text()) : photoShareCharacters(input->text());
  // Written only on a difference, so a change notice raised by this write finds nothing left to
  // drop and the exchange ends.
  if (kept != input->text()) input->setText(kept);
}

void NameEditor::save(Field field) {
  ui::InputField* input = fieldOf(field);
  if (!input) return;
  std::string& saved = savedOf(field);
  const std::string name = input->text();
  // Leaving the field without a change ends here, with no request and no message.
  if (name == saved) return;
  if (name.empty()) {
    input->setTextWithoutNotify(saved);
    return;
  }
  if (name.size() < kMinimumNameLength) {
    input->setTextWithoutNotify(saved);
    hub.toast("Minimum 3 characters");
    return;
  }
  databasee* db = hub.db;
  if (!backendReady() || !db || db->user_id.empty()) {
    input->setTextWithoutNotify(saved);
    return;
  }

  // Turned on only after the checks above, since their early returns would leave it showing.
  hub.showBusy(true);
  const char* child = field == Field::Nickname ? "nickname" : "instagram";
  tracked(hubDatabase().reference("/users/").child(db->user_id).child(child).set(name)).then(
      guard_.wrap([this, field, name](const backend::Completion<void>& c) {
        hub.showBusy(false);
        // Field and saved name are looked up again when the answer comes, while `name` is the copy
        // that was sent, whatever the field holds by then.
        databasee* db = hub.db;
        ui::InputField* input = fieldOf(field);
        if (!db || !input) return;
        std::string& saved = savedOf(field);
        if (!c.isCompleted()) {
          if (c.isFaulted())
            log::error(std::string(field == Field::Nickname ? "nickname" : "instagram") + ": " + c.error());
          hub.toast(operationFailedText());
          input->setTextWithoutNotify(saved);
          return;
        }
        saved = name;
        if (field == Field::Nickname) {
          if (db->nickname_profil) db->nickname_profil->setText(name);
          if (db->own_row_nickname) db->own_row_nickname->setText(name);
          if (db->nick_add) db->nick_add->setActive(false);
        }
        hub.toast(say("Kaydedildi", "Updated"));
      }));
}

}  // namespace zv::app
