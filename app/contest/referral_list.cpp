/*
 * Puts the share message together in Turkish or English, with the code on a line of its own, and
 * sorts snapshots by the same createdAt reading the rows use.
 */
#include "app/contest/referral_list.h"

#include <algorithm>

#include "app/contest/referral_rows.h"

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
  // Equal times keep the order delivered (by id), as the rows of the list do.
  std::stable_sort(entries.begin(), entries.end(), [](const backend::Snapshot& a, const backend::Snapshot& b) {
    // Greater-than puts the later time first: 300, absent, 500 come out as 500, 300, absent, the
    // absent one reading as 0.
    return createdOrder(a.child("createdAt").json()) > createdOrder(b.child("createdAt").json());
  });
}

}  // namespace zv::app
