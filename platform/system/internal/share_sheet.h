// The share sheet, desktop style: a share request (subject, text, optional picture) is recorded,
// its picture saved to the data folder as a PNG, and announced through `requested` so the UI layer
// can show its dialog (subject, text, a copy-to-clipboard control).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/internal/event.h"

namespace zv::sys {

struct ShareRequest {
  std::string subject;
  std::string text;
  std::filesystem::path imageFile;  // empty when only text is shared
};

class ShareSheet {
 public:
  // Pictures passed as pixels are saved under `imageDir` (the data folder), created on demand.
  explicit ShareSheet(std::filesystem::path imageDir) : imageDir_(std::move(imageDir)) {}

  void shareText(std::string_view subject, std::string_view text);
  // Saves the picture (width × height RGBA pixels, rows from the top) as share-<n>.png under the
  // image folder, then shares it. When it cannot be saved the text is still shared, without it.
  bool shareImage(std::string_view subject, std::string_view text, int width, int height, const std::uint8_t* rgba);
  // Shares a PNG that is already on disk (a screenshot the game wrote).
  void shareImageFile(std::string_view subject, std::string_view text, const std::filesystem::path& pngFile);

  const std::vector<ShareRequest>& shares() const { return shares_; }

  Event<const ShareRequest&> requested;

 private:
  void record(ShareRequest request);

  std::filesystem::path imageDir_;
  std::vector<ShareRequest> shares_;
  int nextImage_ = 1;
};

}  // namespace zv::sys
