// `dil`: the hub's Turkish texts. The scene is built with its English texts; on a Turkish system
// each of the ten groups of text objects gets its Turkish strings (element i of a group's strings
// belongs to element i of its texts) and the referral section is shown.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/engine.h"

namespace zv::ui {
class Text;
}

namespace zv::app {

class dil : public Component {
 public:
  std::vector<ui::Text*> store_text;  // the coin panel
  std::vector<std::string> store_turkish;
  std::vector<ui::Text*> ucretsizcoinler_text;  // the free-coins panel
  std::vector<std::string> ucretsizcoinler_turkish;
  std::vector<ui::Text*> premium_text;
  std::vector<std::string> premium_turkish;
  std::vector<ui::Text*> settings_text;
  std::vector<std::string> settings_turkish;
  std::vector<ui::Text*> info_text;
  std::vector<std::string> info_turkish;
  std::vector<ui::Text*> leaderboard_text;
  std::vector<std::string> leaderboard_turkish;
  std::vector<ui::Text*> ourteam_text;  // the about-us panel
  std::vector<std::string> ourteam_turkish;
  std::vector<ui::Text*> dailyaward_text;
  std::vector<std::string> dailyaward_turkish;
  std::vector<ui::Text*> oduller_text;  // the prizes panel
  std::vector<std::string> oduller_turkish;
  ui::Text* profile_text = nullptr;
  std::string profile_turkish;
  GameObject* myref_object = nullptr;  // the referral section

  // At once when the scene is built, so the first frame drawn is already in the device's language.
  void awake() override;
  void change_turkish();  // on Turkish systems: every text group to its Turkish texts

  static void registerOperations();
};

}  // namespace zv::app
