// Sharing a score from the endless game over: the current-score and best-score buttons put the
// score into the share text and open the panel; Share captures a band of the screen at the end of
// the frame, writes it as "yyyy-MM-dd-HHmmss.png" in the data folder and hands it to the platform
// share sheet with the text. While one share is being processed a second is refused.
#pragma once

#include <string>

#include "platform/engine/engine.h"

namespace zv::ui {
class Text;
}

namespace zv::games::hexa {

// The share text for a score.
std::string shareText(int score, const std::string& storeLink);
// The picture's file name for a local time.
std::string shareFileName(int year, int month, int day, int hour, int minute, int second);

class SharePanel : public Component {
 public:
  GameObject* panel = nullptr;
  ui::Text* messageText = nullptr;
  // How long the platform takes to hand the request over (the sheet being up).
  float processingSeconds = 1.0f;

  std::string text;
  int sharedScore = 0;

  void ShareScore();
  void ShareBest();
  // False when a share is still being processed.
  bool Share();
  void Close();
  bool isProcessing() const { return isProcessing_; }

 private:
  void openWith(int score);
  Sequence capture();
  bool isProcessing_ = false;
};

}  // namespace zv::games::hexa
