/*
 * Fills one table of strings per language and hands out a reference to one of them, picked by a
 * flag or by the system's language setting. The title is not assigned here, so both tables keep
 * the default from the struct.
 */
#include "games/spinbreakout/game_texts.h"

#include "platform/system/system.h"

namespace zv::games::spinbreakout {

namespace {

GameTexts english() {
  GameTexts t;
  t.tagline = "Tap to launch the ball, tap again to turn the ring the other way. Keep the ball off the red core!";
  t.play = "Play";
  t.characters = "Characters";
  t.score = "SCORE";
  t.best = "BEST";
  t.tapToLaunch = "Tap to launch";
  t.paused = "Paused";
  t.resume = "Resume";
  t.restart = "Restart";
  t.home = "Back to the hub";
  t.gameOver = "Game over";
  t.newBest = "★ New best!";
  t.playAgain = "Play again";
  return t;
}

GameTexts turkish() {
  GameTexts t;
  t.tagline = "Topu fırlatmak için dokun, halkayı ters yöne çevirmek için yine dokun. Topu kırmızı çekirdekten uzak tut!";
  t.play = "Oyna";
  t.characters = "Karakterler";
  t.score = "PUAN";
  t.best = "EN İYİ";
  t.tapToLaunch = "Fırlatmak için dokun";
  t.paused = "Duraklatıldı";
  t.resume = "Devam et";
  t.restart = "Yeniden başlat";
  t.home = "Ana menüye dön";
  t.gameOver = "Oyun bitti";
  t.newBest = "★ Yeni rekor!";
  t.playAgain = "Yeniden oyna";
  return t;
}

}  // namespace

const GameTexts& gameTexts(bool tr) {
  // Both tables are built on the first call, whichever is asked for, and last until the program
  // ends.
  static const GameTexts en = english();
  static const GameTexts trTexts = turkish();
  return tr ? trTexts : en;
}

// The setting is read on each call; a reference kept from earlier stays with its old language.
const GameTexts& gameTexts() { return gameTexts(sys::SystemServices::instance().language.isTurkish()); }

}  // namespace zv::games::spinbreakout
