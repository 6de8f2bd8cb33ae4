// Every text the player sees in Devur Odode, in Turkish and English.
#pragma once

#include <string_view>

namespace zv::games::mergechain {

struct GameTexts {
  std::string_view title = "Devur Odode";
  std::string_view tagline;
  std::string_view play;
  std::string_view continueGame;  // Play, when a saved game goes on
  std::string_view score;
  std::string_view best;
  std::string_view maxNumber;
  std::string_view bestMaxNumber;
  std::string_view gameOver;
  std::string_view noMoreChains;
  std::string_view gameEnded;  // the game-over card's reason after End game
  std::string_view newBest;
  std::string_view restart;
  std::string_view settings;
  std::string_view sound;
  std::string_view music;
  std::string_view newGame;
  std::string_view endGame;
  std::string_view home;
  std::string_view destroy;
  std::string_view swap;
  std::string_view scramble;
  std::string_view energy;
  std::string_view destroyNotice;
  std::string_view swapNotice;
  std::string_view scrambleNotice;
  std::string_view notEnoughEnergy;
};

const GameTexts& gameTexts(bool turkish);
// The texts of the device's language.
const GameTexts& gameTexts();

}  // namespace zv::games::mergechain
