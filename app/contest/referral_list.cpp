#include "app/contest/referral_list.h"

#include <cmath>
#include <utility>

namespace zv::app {

std::string referralShareText(bool turkish, std::string_view code, std::string_view storePage) {
  std::string text;
  if (turkish) {
    text = "Efsane bi oyun buldum, bir sürü oyun kodu kazanabiliyorsun. Sen de indir, birlikte kazanalım.\n"
           "Referans kodum:\n";
    text += code;
    text += "\n\nİndirmek için tıkla:\n";
  } else {
    text = "I found a legendary game. You can win a lot of digital codes. Download it too and we win together.\n"
           "My reference code is:\n";
    text += code;
    text += "\n\nClick to download:\n";
  }
  text += storePage;
  return text;
}

void sortNewestFirst(std::vector<backend::Snapshot>& entries) {
  std::vector<double> created;
  created.reserve(entries.size());
  for (const auto& e : entries) {
    const double v = e.child("createdAt").valueDouble(0);
    created.push_back(std::isfinite(v) ? v : 0);
  }
  // The list's own exchange sort: the entry at i swaps with every later one that is newer, so the
  // order among equal times is the one players have always seen.
  for (std::size_t i = 0; i + 1 < entries.size(); ++i)
    for (std::size_t j = i; j < entries.size(); ++j)
      if (created[i] < created[j]) {
        std::swap(entries[i], entries[j]);
        std::swap(created[i], created[j]);
      }
}

}  // namespace zv::app
