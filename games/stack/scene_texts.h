// The texts of the block game's screens in Turkish and in English; the system language picks one
// set. The shop's two pop-up texts are the game's own and the same in both.
#pragma once

#include <string>

namespace zv::games::stack {

struct SceneTexts {
  std::string play, best, skins, gameOver, score, cash, continueRun, restart, menu, watchAd, buy, close, back, help,
      helpBody, continueQuestion, noThanks, tapHint, paused, resume, newBest;
};

inline SceneTexts sceneTexts(bool turkish) {
  if (turkish)
    return {"OYNA", "EN İYİ", "KAPLAMALAR", "OYUN BİTTİ", "SKOR", "PARA", "DEVAM ET", "YENİDEN", "MENÜ",
            "Reklam izle +20", "SATIN AL", "KAPAT", "GERİ", "NASIL OYNANIR",
            "Kayan bloğu kulenin üstünde durdurmak için dokun.\nTaşan kısım kesilip düşer.\nTam ortalarsan blok küçülmez.\n"
            "Her blok 1 puan, her 5 puan 1 para.\nParayla yeni kaplamalar al.",
            "DEVAM?", "Hayır, teşekkürler", "Durdurmak için dokun", "DURAKLATILDI", "Devam et", "YENİ REKOR"};
  return {"PLAY", "BEST", "SKINS", "GAME OVER", "SCORE", "CASH", "CONTINUE", "RESTART", "MENU",
          "Watch ad +20", "BUY", "CLOSE", "BACK", "HOW TO PLAY",
          "Tap to stop the sliding block over the tower.\nWhat hangs over is cut off and falls.\n"
          "Stop it dead centre and it keeps its size.\nEvery block scores 1, every 5 points earn 1 cash.\n"
          "Spend cash on new skins.",
          "CONTINUE?", "No thanks", "Tap to stop", "PAUSED", "Resume", "NEW BEST"};
}

}  // namespace zv::games::stack
