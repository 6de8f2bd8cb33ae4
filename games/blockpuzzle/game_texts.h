// Every text the player sees in the block puzzle, in Turkish and English.
#pragma once

#include <string_view>

namespace zv::games::blockpuzzle {

struct GameTexts {
  std::string_view title;
  std::string_view tagline;
  std::string_view play;
  std::string_view score;
  std::string_view best;
  std::string_view gameOver;
  std::string_view noRoom;
  std::string_view newBest;
  std::string_view restart;
  std::string_view continueRun;
  std::string_view mainMenu;
  std::string_view settings;
  std::string_view sound;
  std::string_view music;
  std::string_view on;
  std::string_view off;
  std::string_view paused;
  std::string_view resume;
  std::string_view endRun;
  std::string_view skins;
  std::string_view howTo;
};

const GameTexts& gameTexts(bool turkish);
// The texts of the device's language.
const GameTexts& gameTexts();

}  // namespace zv::games::blockpuzzle
