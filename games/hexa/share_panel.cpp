/*
 * Puts a score into a share text, shows it in a panel, then sends the text with a picture of the
 * screen to the platform share sheet. ShareScore and ShareBest read their number from the
 * GameManager and pass it to openWith, which fills text. The capture sequence reads text later, so
 * opening the panel comes before sharing. isProcessing_ stays set from the press until that
 * sequence ends.
 */
#include "games/hexa/share_panel.h"

#include <cstdio>

#include "games/hexa/game_manager.h"
#include "games/hexa/hexa_ui.h"
#include "games/hexa/play_field.h"
#include "games/kit/app_info.h"
#include "platform/render/render.h"
#include "platform/system/system.h"
#include "platform/ui/ui.h"

namespace zv::games::hexa {

std::string shareText(int score, const std::string& storeLink) {
  return "Bet my Score " + std::to_string(score) + " download " + storeLink;
}

// Zero padding keeps names in time order when sorted: hour 9, minute 7, second 2 become 090702.
std::string shareFileName(int year, int month, int day, int hour, int minute, int second) {
  char name[40];
  std::snprintf(name, sizeof name, "%04d-%02d-%02d-%02d%02d%02d.png", year, month, day, hour, minute, second);
  return name;
}

void SharePanel::openWith(int score) {
  HexaSounds::Play(&HexaSounds::click);
  sharedScore = score;
  text = shareText(score, tovik::currentLinks().storeLink());
  if (messageText) messageText->setText(std::to_string(score));
  showPanel(panel, true);
}

void SharePanel::ShareScore() {
  if (auto* gm = GameManager::Instance()) openWith(gm->data.lastScore);
}

void SharePanel::ShareBest() {
  if (auto* gm = GameManager::Instance()) openWith(gm->data.bestScore);
}

void SharePanel::Close() {
  HexaSounds::Play(&HexaSounds::click);
  showPanel(panel, false);
}

bool SharePanel::Share() {
  if (isProcessing_) {
    log::info("share refused: one is being processed");
    return false;
  }
  // Set before the sequence starts, because capture first waits for the end of the frame and
  // another press could arrive meanwhile.
  isProcessing_ = true;
  HexaSounds::Play(&HexaSounds::click);
  startSequence(capture());
  return true;
}

Sequence SharePanel::capture() {
  co_await WaitEndOfFrame{};
  auto& services = sys::SystemServices::instance();
  if (auto* renderer = world().system<RenderSystem>()) {
    const render::Image shot = renderer->renderToImage(world());
    // A band of the full width and 1/2.5 of the height, from 0.3 of the height up.
    const int height = static_cast<int>(static_cast<float>(shot.height) / 2.5f);
    const int fromBottom = static_cast<int>(static_cast<float>(shot.height) * 0.3f);
    // Rows count from the top, so the distance from the bottom is turned round: a shot 2000 high
    // gives height 800, fromBottom 600 and top 600, keeping rows 600 to 1399.
    const int top = shot.height - fromBottom - height;
    if (!shot.empty() && height > 0 && top >= 0) {
      const sys::LocalDateTime now = services.clock.localNow();
      const auto file = services.data.path() /
                        shareFileName(now.year, now.month, now.day, now.hour, now.minute, now.second);
      if (writePng(file, shot.width, height, shot.row(top)))
        services.shareSheet.shareImageFile("SUBJECT", text, file);
      else
        log::error("share picture not written: " + file.string());
    }
  }
  // Also reached when there is no renderer or the picture was not written, so the flag is cleared
  // on those paths too.
  co_await WaitRealSeconds{processingSeconds};
  isProcessing_ = false;
}

}  // namespace zv::games::hexa
