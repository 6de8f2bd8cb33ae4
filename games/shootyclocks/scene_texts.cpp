/*
 * Supplies the wording of the scenes as one filled struct, Turkish when the system language is
 * Turkish and English for any other.
 */
#include "games/shootyclocks/scene_texts.h"

#include "platform/system/system.h"

namespace zv::games::shootyclocks {

SceneTexts sceneTexts() {
  // Both lists fill SceneTexts by position, 24 strings in member order. All members are strings,
  // so a swapped pair still compiles and shows up only on screen.
  if (sys::SystemServices::instance().language.isTurkish())
    return {"Dedeve Zariza", "Bölümler", "Sonsuz", "Ayarlar", "Ses", "Müzik", "Kapat", "ATEŞ", "SKOR", "Sonraki",
            "Yeniden", "Devam et", "Menü", "Bu bölüm henüz yok", "Sıralama", "Başarılar", "YENİ REKOR!", "Duraklatıldı", "Devam", "Ana sayfa",
            "Saatten saate ateş et", "EN İYİ", "Açık", "Kapalı"};
  return {"Dedeve Zariza", "Levels", "Endless", "Settings", "Sound", "Music", "Close", "SHOOT", "SCORE", "Next",
          "Restart", "Continue", "Menu", "That level is not here yet", "Leaderboard", "Achievements", "NEW BEST!", "Paused", "Resume", "Home",
          "Shoot from clock to clock", "BEST", "On", "Off"};
}

}  // namespace zv::games::shootyclocks
