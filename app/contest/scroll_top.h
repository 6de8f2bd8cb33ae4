// The scroll-to-top controls of the long panels (`market_scrll_up`, `info_scrll_up`,
// `ref_scrll_up`, carried out here for `databasee`): each puts its panel's list back at the top.
#pragma once

#include "platform/engine/engine.h"

namespace zv::ui {
class ScrollRect;
}

namespace zv::app {

class ScrollToTop : public Component {
 public:
  ui::ScrollRect* market_scroll = nullptr;  // the coin panel
  ui::ScrollRect* info_scroll = nullptr;    // the information panel
  ui::ScrollRect* ref_scroll = nullptr;     // the referral panel

  void market_scrll_up() { toTop(market_scroll); }
  void info_scrll_up() { toTop(info_scroll); }
  void ref_scrll_up() { toTop(ref_scroll); }

 private:
  static void toTop(ui::ScrollRect* scroll);
};

}  // namespace zv::app
