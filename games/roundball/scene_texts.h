// Every text of Darar Aziz that changes with the language, in Turkish and in English; the score
// captions ("HighScore:", "Score:", "Best:") are the game's own and the same in both.
#pragma once

#include <string>

namespace zv::games::roundball {

struct SceneTexts {
  std::string title, tagline, play, paused, resume, hint, newBest;
};

inline SceneTexts sceneTexts(bool turkish) {
  if (turkish)
    return {"Darar Aziz", "Dikenlere değme", "Oyna", "DURAKLATILDI", "Devam et", "Çevirmek için sola ya da sağa dokun", "★ Yeni rekor!"};
  return {"Darar Aziz", "Mind the spikes", "Play", "PAUSED", "Resume", "Touch left or right to turn", "★ New best!"};
}

}  // namespace zv::games::roundball
