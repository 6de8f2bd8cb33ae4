// Every text Zuro shows, in Turkish and in English; the system language picks one set. The level
// status texts are the game's own and the same in both.
#pragma once

#include <string>

namespace zv::games::hexa {

inline constexpr const char* kLevelCompletedText = "LevelCompleted!";
inline constexpr const char* kLevelFailedText = "LevelFailed!";

// Both languages fill these fields by position, so the order here is part of the contract with
// texts(). All fields are strings, which means two swapped entries still compile and simply show
// the wrong words.
struct Texts {
  std::string tagline, play, challenge, shop, leaderboard, achievements, rewarded, paused, resume, home, rate,
      retry, about, aboutBody, gameOver, score, best, points, newBest, shareScore, shareBest, share, close,
      skins, like, follow, levels, level, servicesMissing, tapHint;
};

// Returns a fresh set by value, so a caller keeps its own copy and a later change of language does
// not reach it. A new field needs an entry at the same place in both lists; paused, for example,
// is the eighth field and the eighth string in each.
inline Texts texts(bool turkish) {
  if (turkish)
    return {"Parçaya dokun, altıgeni indir", "Oyna", "Bölümler", "Kostümler", "Sıralama", "Başarımlar",
            "Video izle", "DURAKLATILDI", "Devam et", "Ana menü", "Oyla", "Tekrar", "Hakkında",
            "Altıgeni kulenin dibine indir.\nKenardan düşürme!", "OYUN BİTTİ", "SKOR", "EN İYİ", "PUAN",
            "★ Yeni rekor!", "Skoru paylaş", "Rekoru paylaş", "Paylaş", "Kapat", "KOSTÜMLER", "Beğen +10",
            "Takip et +10", "BÖLÜMLER", "Bölüm", "Oyun servisleri bu cihazda yok", "Altındaki parçaya dokun"};
  return {"Tap a piece, bring the hexagon down", "Play", "Challenge", "Skins", "Leaderboard", "Achievements",
          "Watch video", "PAUSED", "Resume", "Home", "Rate", "Retry", "About",
          "Bring the hexagon down to the base.\nDon't let it fall off the sides!", "GAME OVER", "SCORE", "BEST",
          "POINTS", "★ New best!", "Share score", "Share best", "Share", "Close", "SKINS", "Like +10",
          "Follow +10", "LEVELS", "Level", "Game services are not on this device", "Tap the piece below"};
}

}  // namespace zv::games::hexa
