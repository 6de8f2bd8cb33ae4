/*
 * Builds one table of texts per language and hands out the right one. Both tables are made on the
 * first call and then kept, so a returned reference stays valid for later use. The fields are
 * views of string literals, which live as long as the program, so nothing is copied or freed.
 */
#include "games/blockpuzzle/game_texts.h"

#include "platform/system/system.h"

namespace zv::games::blockpuzzle {

namespace {

// A field not set here stays an empty view, so a text added to GameTexts needs a line both here
// and in turkish().
GameTexts english() {
  GameTexts t;
  t.title = "Block Puzzle";
  t.tagline = "Drop pieces on the board; three or more of one colour side by side clear";
  t.play = "Play";
  t.score = "SCORE";
  t.best = "BEST";
  t.gameOver = "Game over";
  t.noRoom = "No room left for the pieces";
  t.newBest = "★ New best!";
  t.restart = "Play again";
  t.continueRun = "Continue";
  t.mainMenu = "Main menu";
  t.settings = "Settings";
  t.sound = "Sound";
  t.music = "Music";
  t.on = "On";
  t.off = "Off";
  t.paused = "Paused";
  t.resume = "Resume";
  t.endRun = "End run";
  t.skins = "Skins";
  t.howTo = "Tap a piece to turn it, drag it onto the board";
  return t;
}

GameTexts turkish() {
  GameTexts t;
  t.title = "Blok Bulmaca";
  t.tagline = "Parçaları tahtaya bırak; yan yana üç ya da daha çok aynı renk silinir";
  t.play = "Oyna";
  t.score = "PUAN";
  t.best = "EN İYİ";
  t.gameOver = "Oyun bitti";
  t.noRoom = "Parçalara yer kalmadı";
  t.newBest = "★ Yeni rekor!";
  t.restart = "Yeniden oyna";
  t.continueRun = "Devam et";
  t.mainMenu = "Ana menü";
  t.settings = "Ayarlar";
  t.sound = "Ses";
  t.music = "Müzik";
  t.on = "Açık";
  t.off = "Kapalı";
  t.paused = "Duraklatıldı";
  t.resume = "Devam";
  t.endRun = "Oyunu bitir";
  t.skins = "Görünümler";
  t.howTo = "Çevirmek için parçaya dokun, tahtaya sürükle";
  return t;
}

}  // namespace

const GameTexts& gameTexts(bool tr) {
  static const GameTexts en = english();
  static const GameTexts trTexts = turkish();
  return tr ? trTexts : en;
}

// The language is asked for on each call, so a caller that keeps the reference keeps the language
// it had then.
const GameTexts& gameTexts() { return gameTexts(sys::SystemServices::instance().language.isTurkish()); }

}  // namespace zv::games::blockpuzzle
