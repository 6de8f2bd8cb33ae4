/*
 * Turns the clock reading into hours, minutes and seconds and writes them to one text piece by
 * piece. The one-second loop and get_12_tmp() both go through compute(), which refreshes the
 * shared fields.
 */
#include "app/settings/sayac.h"

#include "app/settings/bilingual.h"
#include "app/settings/contest_clock.h"
#include "platform/engine/engine.h"
#include "platform/ui/ui.h"

namespace zv::app {

void sayac::registerOperations() {
  Operations::add("sayac", "time_hesapla", &sayac::time_hesapla);
  Operations::add("sayac", "get_12_tmp", &sayac::get_12_tmp);
  Operations::add("sayac", "kisaltma", &sayac::kisaltma);
  Operations::add("sayac", "kisaltma2", &sayac::kisaltma2);
}

void sayac::awake() { time_hesapla(); }

void sayac::start() { startSequence(tick()); }

Sequence sayac::tick() {
  for (;;) {
    co_await WaitRealSeconds{1.0f};
    time_hesapla();
  }
}

void sayac::compute() {
  const ContestCountdown c = countdownAt(sys::SystemServices::instance().clock.nowMillis());
  Hour = c.hour;
  Minute = c.minute;
  Second = c.second;
}

void sayac::time_hesapla() {
  // The helpers below just append, so without this each step would be added behind the last one.
  // compute() must come before the prefix, which depends on Hour.
  if (games_endtime_premium) games_endtime_premium->setText("");
  compute();
  kisaltma2(countdownPrefix(Hour, deviceIsTurkish()));
  kisaltma(Hour);
  kisaltma2(":");
  kisaltma(Minute);
  kisaltma2(":");
  kisaltma(Second);
}

int sayac::get_12_tmp() {
  compute();
  // With 2 h 5 min 7 s left this is 7 + 7200 + 300 = 7507.
  kalan_zaman_sn = Second + Hour * 3600 + Minute * 60;
  return kalan_zaman_sn;
}

void sayac::kisaltma(int number) { kisaltma2(app::kisaltma(number)); }

void sayac::kisaltma2(const std::string& text) {
  if (games_endtime_premium) games_endtime_premium->setText(games_endtime_premium->text() + text);
}

}  // namespace zv::app
