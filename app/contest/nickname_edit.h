// The player's two names, edited on the profile (`nickname_check`, `nickname_update`,
// `instagram_check`, `instagram_update`, carried out here for `databasee`): each edit drops the
// characters the field does not take; the end of an edit saves a name of three characters or
// more to the record, and anything else puts the last saved name back.
#pragma once

#include <string>

#include "app/contest/contest_hub.h"
#include "app/shell/life_guard.h"
#include "platform/engine/engine.h"

namespace zv::ui {
class InputField;
}

namespace zv::app {

class NameEditor : public Component {
 public:
  // The hub around it; the two fields and the last saved names are its `databasee`'s. Set when the
  // scene is built.
  ContestHub hub;

  void nickname_check();
  void nickname_update();
  void instagram_check();
  void instagram_update();

  // Connects the two fields of `databasee` (on the same object) to the operations above.
  void start() override;

 private:
  enum class Field { Nickname, PhotoShare };
  void filter(Field field);
  void save(Field field);
  ui::InputField* fieldOf(Field field) const;
  std::string& savedOf(Field field) const;

  Subscription nicknameEdited_, nicknameEnded_, photoEdited_, photoEnded_;
  LifeGuard guard_;
};

}  // namespace zv::app
