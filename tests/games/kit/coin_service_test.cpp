/*
 * Checks which coin and sound services share stored values and which keep their own. Three coin
 * services read and write one balance in the preferences while CoinManager has a separate one, so
 * a change made through one of the three must show at once in the others. The static calls work on
 * the same store, with or without a live service.
 */
#include <gtest/gtest.h>

#include <vector>

#include "games/kit/coin_managers.h"
#include "games/kit/sound_managers.h"
#include "tests/games/kit/kit_fixture.h"

namespace zv::tovik {
namespace {

// All four coin services alive at once, as after visiting every kit game in one app run.
class CoinServices : public testing::KitTest {
 protected:
  // The balance is stored before the services are made, so they start with 100 already there.
  CoinServices() {
    prefs().setInt("TOVIK_COINS", 100);  // the shared balance
    shooty = add<CoinManager>("CoinManager");
    breakout = add<CoinManage15>("CoinManage15");
    merge = add<CoinManager12>("CoinManager12");
    puzzle = add<CoinManager5>("CoinManager5");
    frames(1);
  }
  CoinManager* shooty;
  CoinManage15* breakout;
  CoinManager12* merge;
  CoinManager5* puzzle;
};

TEST_F(CoinServices, DedeveZarizaKeepsItsOwnBalanceTheOthersShareOne) {
  shooty->AddCoins(1);
  EXPECT_EQ(shooty->Coins(), 1);
  EXPECT_EQ(breakout->Coins(), 100) << "a coin earned in Dedeve Zariza stays in its key space";

  // 100 - 30 = 70, then + 5 = 75. A service that kept its own copy of the balance would write back
  // 105 here.
  breakout->RemoveCoins(30);
  EXPECT_EQ(merge->Coins(), 70) << "spent in Dedu Rorizava, seen by Devur Odode";
  EXPECT_EQ(puzzle->Coins(), 70) << "and by the block puzzle";
  puzzle->AddCoins(5);
  EXPECT_EQ(breakout->Coins(), 75) << "no copy overwrites the shared balance with an old value";
  EXPECT_EQ(prefs().getInt("TOVIK_COINS"), 75);
  EXPECT_EQ(shooty->Coins(), 1);
}

TEST_F(CoinServices, TheSoundSwitchesFollowTheSameKeySpaces) {
  auto* shootySound = add<SoundManager>("SoundManager");
  auto* puzzleSound = add<SoundManager5>("SoundManager5");
  frames(1);
  shootySound->ToggleMute();
  EXPECT_TRUE(shootySound->IsMuted());
  EXPECT_FALSE(puzzleSound->IsMuted());
  EXPECT_FALSE(prefs().hasKey("MutePreference")) << "the app's shared switch is untouched";
  puzzleSound->ToggleMusic();
  EXPECT_TRUE(puzzleSound->IsMusicOff());
  EXPECT_FALSE(shootySound->IsMusicOff());
}

TEST_F(CoinServices, InitialCoinsStandInUntilABalanceIsStoredAndNothingStopsADebt) {
  // Nothing is stored yet, so the balance reads as initialCoins. The removal starts from that
  // figure: 20 - 25 = -5, announced once.
  shooty->initialCoins = 20;
  EXPECT_EQ(shooty->Coins(), 20);
  std::vector<int> announced;
  auto sub = CoinManager::CoinsUpdated.scoped([&](int c) { announced.push_back(c); });
  shooty->RemoveCoins(25);
  EXPECT_EQ(shooty->Coins(), -5) << "callers check the balance first";
  EXPECT_EQ(announced, std::vector<int>{-5});
  EXPECT_EQ(CoinManager::CoinsUpdated.handlerCount(), 2u) << "the empty handler it was made with, and ours";
}

TEST_F(CoinServices, SpendingWithoutALiveServiceStillReachesTheStore) {
  // Destroyed at once and not at the end of the frame, so Instance() is already null on the next
  // line.
  world->destroyImmediate(&puzzle->gameObject());
  ASSERT_EQ(CoinManager5::Instance(), nullptr);
  CoinManager5::Spend(40);
  EXPECT_EQ(CoinManager5::Balance(), 60);
  EXPECT_EQ(breakout->Coins(), 60);
}

}  // namespace
}  // namespace zv::tovik
