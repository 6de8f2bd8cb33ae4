// Every text 720 shows, in Turkish and in English; the system language picks one set.
#pragma once

#include <string>

namespace zv::games::run720 {

struct SceneTexts {
  std::string tagline, tapToPlay, paused, resume, restart, mainMenu, gameOver, score, best, bestPrefix, perfect, newBest;
};

inline SceneTexts sceneTexts(bool turkish) {
  if (turkish)
    return {"Zıpla, yapış, dön", "Oynamak için dokun", "DURAKLATILDI", "Devam et", "Yeniden başla", "Ana menü",
            "OYUN BİTTİ", "SKOR", "EN İYİ", "EN İYİ ", "MÜKEMMEL +3", "★ Yeni rekor!"};
  return {"Jump, stick, spin", "Tap to play", "PAUSED", "Resume", "Restart", "Main menu",
          "GAME OVER", "SCORE", "BEST", "BEST ", "PERFECT +3", "★ New best!"};
}

}  // namespace zv::games::run720
