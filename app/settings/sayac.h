// `sayac`: the countdown to the end of the contest day (18:00 UTC), on the hub's "ayarlar" object.
// One second after the hub loads it computes the time left and then again every second.
#pragma once

#include <string>
#include <string_view>

#include "platform/engine/engine.h"

namespace zv::ui {
class Text;
}

namespace zv::app {

class sayac : public Component {
 public:
  int Hour = 0;
  int Minute = 0;
  int Second = 0;
  int kalan_zaman_sn = 0;  // seconds left in the contest day, at the last count
  ui::Text* games_endtime_premium = nullptr;  // the countdown text

  // The text is filled as the scene is built, so the countdown is never seen empty; it then
  // steps every second from one second after the load.
  void awake() override;
  void start() override;

  // One countdown step: empties the text and writes the prefix and H:M:S.
  void time_hesapla();
  // The seconds left in the contest day. Computed from the clock at the call, so an entry paid
  // for before the first countdown step still lasts until 18:00 UTC.
  int get_12_tmp();
  // Append a number (through the two-digit rule) or a text to the countdown text.
  void kisaltma(int number);
  void kisaltma2(const std::string& text);

  static void registerOperations();

 private:
  void compute();
  Sequence tick();
};

}  // namespace zv::app
