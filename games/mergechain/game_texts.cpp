/*
 * Holds the game's wording as one filled GameTexts per language and picks between them. The fields
 * are views of string literals, which last for the whole run, so copying a table or keeping a view
 * is cheap and stays valid. The title keeps its default in both languages.
 */
#include "games/mergechain/game_texts.h"

#include "platform/system/system.h"

namespace zv::games::mergechain {

namespace {

// A field not assigned here stays an empty view, and there is no fallback to the other language,
// so a new field needs a line in both builders.
GameTexts english() {
  GameTexts t;
  // The three is fixed wording: it does not follow the minimum chain length that the rules take as
  // a parameter.
  t.tagline = "Draw a line through three or more equal numbers";
  t.play = "Play";
  t.continueGame = "Continue";
  t.score = "SCORE";
  t.best = "BEST";
  t.maxNumber = "MAX";
  t.bestMaxNumber = "BEST MAX";
  t.gameOver = "Game over";
  t.noMoreChains = "No more chains on the board";
  t.gameEnded = "You ended the game";
  t.newBest = "★ New best!";
  t.restart = "Play again";
  t.settings = "Settings";
  t.sound = "Sound";
  t.music = "Music";
  t.newGame = "New game";
  t.endGame = "End game";
  t.home = "Back to the hub";
  t.destroy = "Destroy";
  t.swap = "Swap";
  t.scramble = "Scramble";
  t.energy = "Energy";
  t.destroyNotice = "Tap a tile to destroy it";
  t.swapNotice = "Drag a tile onto a neighbour to swap them";
  t.scrambleNotice = "Scrambling the board…";
  t.notEnoughEnergy = "Not enough energy";
  return t;
}

// Letters such as "ş" and "İ" take two bytes in UTF-8, so a view's size is not its number of
// letters. Headings are stored in capitals, as plain upper-casing would turn "i" into "I" where
// Turkish needs "İ".
GameTexts turkish() {
  GameTexts t;
  t.tagline = "Üç ya da daha çok eşit sayıyı bir çizgiyle birleştir";
  t.play = "Oyna";
  t.continueGame = "Devam et";
  t.score = "PUAN";
  t.best = "EN İYİ";
  t.maxNumber = "EN BÜYÜK";
  t.bestMaxNumber = "REKOR";
  t.gameOver = "Oyun bitti";
  t.noMoreChains = "Tahtada zincir kalmadı";
  t.gameEnded = "Oyunu sen bitirdin";
  t.newBest = "★ Yeni rekor!";
  t.restart = "Yeniden oyna";
  t.settings = "Ayarlar";
  t.sound = "Ses";
  t.music = "Müzik";
  t.newGame = "Yeni oyun";
  t.endGame = "Oyunu bitir";
  t.home = "Ana menüye dön";
  t.destroy = "Yok et";
  t.swap = "Değiştir";
  t.scramble = "Karıştır";
  t.energy = "Enerji";
  t.destroyNotice = "Yok etmek için bir karoya dokun";
  t.swapNotice = "Bir karoyu komşusunun üstüne sürükle";
  t.scrambleNotice = "Tahta karıştırılıyor…";
  t.notEnoughEnergy = "Yeterli enerji yok";
  return t;
}

}  // namespace

const GameTexts& gameTexts(bool tr) {
  // Both tables are built once, on the first call, whichever language is asked for. Being static,
  // they can be returned by reference and held by callers.
  static const GameTexts en = english();
  static const GameTexts trTexts = turkish();
  return tr ? trTexts : en;
}

// Asks for the language on each call, so a later call follows a change, while a reference fetched
// earlier stays with its old language.
const GameTexts& gameTexts() { return gameTexts(sys::SystemServices::instance().language.isTurkish()); }

}  // namespace zv::games::mergechain
