#include "platform/system/internal/share_sheet.h"

#include <system_error>

#include "platform/engine/internal/log.h"
#include "platform/system/internal/paths.h"
#include "platform/system/internal/png_write.h"

namespace zv::sys {

namespace fs = std::filesystem;

void ShareSheet::record(ShareRequest request) {
  log::info("share: " + request.subject + (request.imageFile.empty() ? "" : " with " + request.imageFile.string()));
  shares_.push_back(std::move(request));
  // The handler gets the recorded copy: it stays valid even if a handler shares again.
  const ShareRequest copy = shares_.back();
  requested.raise(copy);
}

void ShareSheet::shareText(std::string_view subject, std::string_view text) {
  record({std::string(subject), std::string(text), {}});
}

bool ShareSheet::shareImage(std::string_view subject, std::string_view text, int width, int height,
                            const std::uint8_t* rgba) {
  std::string error;
  fs::path file;
  if (ensureDir(imageDir_, &error)) {
    // Numbered from 1, past the pictures of earlier runs: a share never overwrites an older one.
    std::error_code ec;
    do {
      file = imageDir_ / ("share-" + std::to_string(nextImage_++) + ".png");
    } while (fs::exists(file, ec));
    if (!writePng(file, width, height, rgba)) file.clear();
  } else {
    log::error("share: cannot save the picture: " + error);
  }
  record({std::string(subject), std::string(text), file});
  return !file.empty();
}

void ShareSheet::shareImageFile(std::string_view subject, std::string_view text, const fs::path& pngFile) {
  record({std::string(subject), std::string(text), pngFile});
}

}  // namespace zv::sys
