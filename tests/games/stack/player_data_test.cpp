// The saved player data across runs and restarts: a fresh install, the shop's selection and
// purchases, the advert reward, the sound setting, the maintenance operations, and the file
// surviving a kill in the middle of a save, an unreadable file and a quick exit after a run.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "games/stack/skin_list.h"
#include "platform/ads/internal/ad_service.h"
#include "platform/ads/internal/game_ads_port.h"
#include "platform/audio/internal/mixer.h"
#include "platform/render/internal/draw/material.h"
#include "platform/render/internal/scene/mesh_renderer.h"
#include "platform/system/internal/file_io.h"
#include "tests/games/stack/stack_fixture.h"

namespace zv::games::stack::testing {
namespace {

// The hub's advert object as the game sees it: its rewarded video plays to the end (or is
// closed early) as soon as it is asked for.
struct FakeGameAds : Component, GameAdsPort, HubReturnPort {
  // Set to false, the video closes without raising its reward, which the shop has to treat as a
  // failed advert.
  bool finish = true;
  int videos = 0, menus = 0;
  void banner_ac(BannerPosition) override {}
  void banner_kapat() override {}
  void reklam_goster_tam_ekran() override {}
  void reklam_goster_odullu() override {
    ++videos;
    auto& video = ads::service().rewardedVideo();
    // The reward is raised before the close, so a listener can decide at the close whether the
    // video was watched. Both are raised inside this call, so listeners must be attached before
    // the video is asked for.
    if (finish) video.rewarded.raise(ads::Reward{});
    video.closed.raise();
  }
  void goto_menu() override { ++menus; }
};

// These helpers reach the same facts from three sides: the record in memory, the shop and pop-up
// on the screen, and the saved file. A change has to show up in all three.
class PlayerDataTest : public StackScene {
 protected:
  std::shared_ptr<Texture> startBlockTexture() {
    return play().startBaseBlock->getComponent<MeshRenderer>()->sharedMaterial()->mainTexture;
  }
  // The ID doubles as the position in the skin list, and at() throws if an ID lies outside it.
  const SkinItemData& skin(int id) { return SkinList::standard().skins.at(std::size_t(id)); }
  ShopItem& view(int id) { return *shop().viewOf(id); }
  std::string popUpText() { return screens().buyPopUpText->text(); }
  // There may be no modal at all, or one that has been switched off; both count as closed.
  bool popUpOpen() { return screens().modalScreen() && screens().modalScreen()->activeSelf(); }
  void writeFile(const std::string& bytes) {
    // The bytes go straight to the file, past SaveData, to imitate what an earlier run left
    // behind. The temporary stream closes at the end of the statement, so the file is complete
    // before the game is opened.
    std::ofstream(PlayerDataHandler::FilePath(), std::ios::binary) << bytes;
  }
};

TEST_F(PlayerDataTest, AFreshInstallHasTenCashAndThePlainSkinOnWithNothingWritten) {
  open();
  const PlayerData& d = PlayerDataHandler::Instance();
  EXPECT_EQ(d.cash, 10);
  EXPECT_EQ(d.selectedSkinID, 0);
  EXPECT_TRUE(d.unlockedSkinItems.empty());
  EXPECT_TRUE(d.soundSetting);
  // Starting with the defaults must not create a file; one appears when something is saved.
  EXPECT_FALSE(saved());
  EXPECT_EQ(shop().selectedShopItem, &view(0)) << "skin 0 is in use though not in the bought list";
  EXPECT_TRUE(view(0).selectedOverlayImg->activeSelf());
  EXPECT_TRUE(view(3).lockImg->activeSelf());
  EXPECT_FALSE(view(3).selectedOverlayImg->activeSelf());
  EXPECT_EQ(startBlockTexture(), skin(0).texture);
}

TEST_F(PlayerDataTest, ASkinCostingExactlyTheCashCanBeBoughtAndOneUnitMoreCannot) {
  open();
  const int id = 1;
  // The shop is opened here with one more than the price, and again below with exactly the price,
  // to show that the label follows the record.
  PlayerDataHandler::Instance().cash = skin(id).cost + 1;  // one over, for the second item
  shop().OpenSkinsScreen();
  EXPECT_EQ(text(screens().cashText), std::to_string(int(skin(id).cost + 1)));
  // A skin one unit dearer than the cash.
  int dearer = -1;
  for (const auto& s : SkinList::standard().skins)
    if (s.cost == skin(id).cost + 2) dearer = s.ID;
  PlayerDataHandler::Instance().cash = skin(id).cost;
  // The cash was changed directly in the record, which the screen does not learn of by itself, so
  // the shop is opened again.
  shop().OpenSkinsScreen();
  if (dearer >= 0) {
    shop().selectItem(&view(dearer));
    EXPECT_EQ(popUpText(), kInsufficientCash);
    shop().BuyItem();
    EXPECT_FALSE(popUpOpen());
    EXPECT_TRUE(view(dearer).isLocked());
  }
  // Cash and price are now equal, so the offer has to appear: the price must be covered, not
  // exceeded. The purchase then leaves exactly 0.
  shop().selectItem(&view(id));
  EXPECT_TRUE(popUpOpen());
  EXPECT_EQ(popUpText(), kBuyThisSkin);
  shop().BuyItem();
  EXPECT_FALSE(popUpOpen());
  const PlayerData& d = PlayerDataHandler::Instance();
  EXPECT_EQ(d.cash, 0);
  EXPECT_EQ(d.selectedSkinID, id);
  // The bought list gains this one ID. Skin 0 is free and does not need to be in it.
  EXPECT_EQ(d.unlockedSkinItems, std::vector<int>{id});
  EXPECT_FALSE(view(id).isLocked());
  EXPECT_TRUE(view(id).selectedOverlayImg->activeSelf());
  EXPECT_FALSE(view(0).selectedOverlayImg->activeSelf());
  EXPECT_EQ(text(screens().cashText), "0");
  EXPECT_EQ(startBlockTexture(), skin(id).texture);
  EXPECT_EQ(savedCash(), 0) << "saved with the purchase";

  // Later blocks wear it too; going back to a bought skin costs nothing.
  startRun();
  // The skin has to reach both the start block, checked above, and the blocks that a run brings.
  EXPECT_EQ(play().currentBlock->getComponent<MeshRenderer>()->sharedMaterial()->mainTexture, skin(id).texture);
  // Picking an unlocked skin puts it on at once, with no pop-up and no BuyItem call.
  shop().selectItem(&view(0));
  EXPECT_EQ(PlayerDataHandler::Instance().selectedSkinID, 0);
  EXPECT_EQ(PlayerDataHandler::Instance().cash, 0);
  EXPECT_FALSE(popUpOpen());
  restartApp();
  // The restart reads the record from the file, so the switch back to skin 0 must have been saved
  // as well, although nothing was bought.
  EXPECT_EQ(PlayerDataHandler::Instance().selectedSkinID, 0);
  EXPECT_FALSE(view(id).isLocked()) << "a bought skin stays bought";
}

TEST_F(PlayerDataTest, AnAdvertRewardIsSpendableAtOnceAndAFailedOneChangesNothing) {
  open();
  // Starting from 0 makes the reward the whole of the cash: one advert pays 20, which is exactly
  // the price of skin 1 below.
  PlayerDataHandler::Instance().cash = 0;
  shop().OpenSkinsScreen();
  const std::size_t mark = log::lineCount();
  shop().OnAdFailed();
  EXPECT_TRUE(logged("watch Ad for Cash failed", mark));
  EXPECT_EQ(PlayerDataHandler::Instance().cash, 0);
  shop().OnAdSuccess();
  EXPECT_EQ(PlayerDataHandler::Instance().cash, 20);
  EXPECT_EQ(text(screens().cashText), "20");
  EXPECT_EQ(savedCash(), 20);
  shop().selectItem(&view(1));  // costs 20
  EXPECT_EQ(popUpText(), kBuyThisSkin);
  shop().BuyItem();
  EXPECT_FALSE(view(1).isLocked());
}

TEST_F(PlayerDataTest, TheCashAdvertGoesThroughGamesAdsAndPaysOnlyWhenWatchedToTheEnd) {
  open();
  // Nothing hands this object to the shop, so it has to be in the world under the hub's name for
  // it before the advert is asked for.
  auto* ads = world->createObject(std::string(kGameAdsObjectName))->addComponent<FakeGameAds>();
  shop().OpenSkinsScreen();
  shop().WatchAdForCash();
  EXPECT_EQ(ads->videos, 1);
  // The 10 of a fresh install plus the reward of 20. The fake video finishes inside the call, so
  // the cash can be checked straight away.
  EXPECT_EQ(PlayerDataHandler::Instance().cash, 30);
  EXPECT_EQ(text(screens().cashText), "30");
  ads->finish = false;
  const std::size_t mark = log::lineCount();
  shop().WatchAdForCash();
  EXPECT_EQ(PlayerDataHandler::Instance().cash, 30);
  EXPECT_TRUE(logged("watch Ad for Cash failed", mark));
  // A video closed later, for someone else, pays nothing here.
  ads::service().rewardedVideo().rewarded.raise(ads::Reward{});
  // The rewarded video is one service shared by the whole app. If the shop went on listening after
  // its own video closed, this reward would make the cash 50.
  EXPECT_EQ(PlayerDataHandler::Instance().cash, 30);
  screens().GoToHub();
  EXPECT_EQ(ads->menus, 1) << "the round home control goes back through goto_menu";
}

TEST_F(PlayerDataTest, TurningTheSoundOffSilencesEverythingAndIsRememberedAcrossRestarts) {
  open();
  // The volume is read from the app's mixer, through which all sound passes, and not from one
  // sound of the game.
  EXPECT_EQ(audio::appMixer()->volume(), 1);
  EXPECT_TRUE(screens().soundOnSprite->activeSelf());
  SoundManager6::Instance()->toggleSoundOnOff();
  EXPECT_EQ(audio::appMixer()->volume(), 0);
  EXPECT_FALSE(screens().soundOnSprite->activeSelf());
  EXPECT_TRUE(screens().soundOffSprite->activeSelf());
  // After the restart the setting can come from the file alone, and it has to reach the flag, the
  // mixer and the button pictures.
  restartApp();
  EXPECT_FALSE(SoundManager6::Instance()->isSoundOn);
  EXPECT_EQ(audio::appMixer()->volume(), 0);
  EXPECT_TRUE(screens().soundOffSprite->activeSelf());
  // Turning the sound on again must be saved too; otherwise the second restart would bring back
  // the silence.
  SoundManager6::Instance()->toggleSoundOnOff();
  restartApp();
  EXPECT_TRUE(SoundManager6::Instance()->isSoundOn);
  EXPECT_EQ(audio::appMixer()->volume(), 1);
}

TEST_F(PlayerDataTest, TheMaintenanceOperationsSaveAndNeverTakeCashBelowNothing) {
  open();
  std::size_t mark = log::lineCount();
  game().IncreasePlayerCash();
  EXPECT_EQ(savedCash(), 110);
  EXPECT_TRUE(logged("player cash increased by 100", mark));
  game().DecreasePlayerCash();
  // The first call takes 110 down to 10, and the second would give -90, so this is the one that
  // meets the floor.
  game().DecreasePlayerCash();
  EXPECT_EQ(PlayerDataHandler::Instance().cash, 0) << "10 + 100 - 200 stops at 0";
  EXPECT_EQ(savedCash(), 0);
  mark = log::lineCount();
  game().ClearPlayerData();
  EXPECT_TRUE(logged("player data cleared", mark));
  EXPECT_FALSE(saved());
  // Clearing removes the file and also resets the record in memory, so the defaults hold without a
  // restart.
  EXPECT_EQ(PlayerDataHandler::Instance().cash, 10);
}

TEST_F(PlayerDataTest, LeavingRightAfterGameOverKeepsTheRunsCash) {
  open();
  startRun();
  // Ten perfect blocks pass two multiples of five and earn 2, which makes 12 with the first 10.
  stackPerfectly(10);
  miss();
  EXPECT_EQ(savedCash(), 12) << "written at game over";
  // A run is saved twice, at once when it ends and again a little later. The test leaves between
  // the two, so the first save alone has to be enough.
  EXPECT_TRUE(score().savePending()) << "the screen's own save is still to come";
  advance(0.5f);
  // Back to the hub well within the 2 seconds; the app then quits.
  world.reset();
  // The record in memory outlives the world. Without dropping it, the next open() would show the
  // old cash even if the file had lost it.
  PlayerDataHandler::forgetForRestart();
  EXPECT_EQ(savedCash(), 12);
  open();
  EXPECT_EQ(PlayerDataHandler::Instance().cash, 12);
}

TEST_F(PlayerDataTest, AnUnreadableFileIsKeptAsideAndTheDefaultsAreUsed) {
  // The text breaks off inside a key, as a half-written file would. It is in place before open(),
  // because that is when the record is read.
  writeFile("{\"cash\": 55, \"unlockedSk");
  const std::size_t mark = log::lineCount();
  open();
  EXPECT_EQ(PlayerDataHandler::Instance().cash, 10);
  bool kept = false;
  for (const auto& entry : std::filesystem::directory_iterator(dataDir)) {
    const std::string name = entry.path().filename().string();
    // The name is compared by its beginning, since what follows the dash is not fixed; rfind from
    // position 0 matches at the start or not at all.
    if (name.rfind(std::string(kPlayerDataFileName) + ".unreadable-", 0) == 0) {
      kept = true;
      // The bytes must be unchanged, so that the 55 cash in them can still be recovered by hand.
      EXPECT_EQ(sys::readFile(entry.path()), "{\"cash\": 55, \"unlockedSk");
    }
  }
  EXPECT_TRUE(kept);
  EXPECT_FALSE(saved()) << "the unreadable file is out of the way, not overwritten";
  bool reported = false;
  for (const std::string& l : log::linesSince(mark)) reported |= l.find("player data unreadable") != std::string::npos;
  EXPECT_TRUE(reported);
}

// A save killed at any moment leaves the old record or the new one, never a broken file.
TEST_F(PlayerDataTest, ASaveKilledAtAnyMomentLeavesAWholeRecord) {
  PlayerDataHandler::Instance().cash = 1;
  // One whole record is written before the first fork, so there is something to read even if a
  // child is killed before its first save ends.
  PlayerDataHandler::SaveData();
  for (int round = 0; round < 12; ++round) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child must not fall back into the test runner, which would run the remaining tests
    // twice. It therefore ends with _exit, which also skips the exit handlers it inherited.
    if (child == 0) {
      // Saves as fast as it can, with a long list so each write takes a while.
      PlayerData& d = PlayerDataHandler::Instance();
      d.unlockedSkinItems.assign(20000, 7);
      for (int i = 0; i < 100000; ++i) {
        d.cash = float(i);
        PlayerDataHandler::SaveData();
      }
      ::_exit(0);
    }
    // The wait grows from 5 to 38 ms over the twelve rounds, so the kill lands at a different
    // point of the write each time.
    std::this_thread::sleep_for(std::chrono::milliseconds(5 + round * 3));
    ::kill(child, SIGKILL);
    // The kill is just a request. Waiting for the child to end makes sure that nothing is still
    // writing when the file is read.
    int status = 0;
    ::waitpid(child, &status, 0);
    const auto text = readSaved();
    // The file must exist as well: a save that removed the old record before putting the new one
    // in place could be caught with neither.
    ASSERT_TRUE(text.has_value());
    PlayerData read;
    EXPECT_TRUE(PlayerDataHandler::decode(*text, read)) << "round " << round << ": " << text->substr(0, 60);
  }
}

}  // namespace
}  // namespace zv::games::stack::testing
