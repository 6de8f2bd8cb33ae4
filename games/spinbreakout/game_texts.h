// Every text the player sees in Dedu Rorizava, in Turkish and English.
#pragma once

#include <string_view>

namespace zv::games::spinbreakout {

struct GameTexts {
  std::string_view title = "Dedu Rorizava";
  std::string_view tagline;
  std::string_view play;
  std::string_view characters;
  std::string_view score;
  std::string_view best;
  std::string_view tapToLaunch;
  std::string_view paused;
  std::string_view resume;
  std::string_view restart;
  std::string_view home;
  std::string_view gameOver;
  std::string_view newBest;
  std::string_view playAgain;
};

const GameTexts& gameTexts(bool turkish);
// The texts of the device's language.
const GameTexts& gameTexts();

}  // namespace zv::games::spinbreakout
