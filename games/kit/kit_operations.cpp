/*
 * Binds the kit components' methods to names in the operation registry, where a call arrives with
 * a JSON argument list. Three small templates wrap a lambda in a handler that checks the argument
 * list, calls the component and returns either no result or a JSON value. The group templates
 * reuse them for components with the same interface, and registerAll adds what is particular to
 * one component. Handlers hold no component pointer: the target is passed in as a reference with
 * each call.
 */
#include "games/kit/kit_operations.h"

#include <string>

#include "games/kit/app_info.h"
#include "games/kit/character_scroller.h"
#include "games/kit/coin_managers.h"
#include "games/kit/coin_pickup.h"
#include "games/kit/daily_reward_controller.h"
#include "games/kit/follow_camera.h"
#include "games/kit/score_managers.h"
#include "games/kit/sound_managers.h"
#include "games/kit/utilities.h"
#include <nlohmann/json.hpp>
#include "platform/engine/engine.h"

namespace zv::tovik {

namespace {

// An operation with no arguments and no result, on component C.
template <class C, class F>
void action(const std::string& component, const std::string& method, F f) {
  // The handler captures f by value, so it stays usable after this template has returned and the
  // lambda passed to it is gone.
  Operations::add<C>(component, method, std::function<OperationResult(C&, const OperationArgs&)>(
                                            [f](C& c, const OperationArgs& args) -> OperationResult {
                                              // Both tests are needed: in nlohmann::json a null or
                                              // an empty object also reports empty(), so only
                                              // is_array() keeps them out. The list must be []
                                              // even when there is nothing to pass.
                                              if (!args.is_array() || !args.empty())
                                                throw std::invalid_argument("expects 0 argument(s)");
                                              f(c);
                                              // nullopt says that there is no result; a query
                                              // returns a json value instead.
                                              return std::nullopt;
                                            }));
}

// One int argument.
template <class C, class F>
void intAction(const std::string& component, const std::string& method, F f) {
  Operations::add<C>(component, method, std::function<OperationResult(C&, const OperationArgs&)>(
                                            [f](C& c, const OperationArgs& args) -> OperationResult {
                                              // A bare 5 has size() 1 in nlohmann::json just as
                                              // [5] has, so the array test comes first. [5]
                                              // passes; 5, [] and [1, 2] are refused with this
                                              // message.
                                              if (!args.is_array() || args.size() != 1)
                                                throw std::invalid_argument("expects 1 argument(s)");
                                              // Text here makes get<int>() throw nlohmann's own
                                              // type_error, not invalid_argument. A fractional
                                              // number is converted, so 2.7 arrives as 2. The sign
                                              // and range are left to the component.
                                              f(c, args.at(0).get<int>());
                                              return std::nullopt;
                                            }));
}

// A query with no arguments.
template <class C, class F>
void query(const std::string& component, const std::string& method, F f) {
  Operations::add<C>(component, method, std::function<OperationResult(C&, const OperationArgs&)>(
                                            [f](C& c, const OperationArgs& args) -> OperationResult {
                                              if (!args.is_array() || !args.empty())
                                                throw std::invalid_argument("expects 0 argument(s)");
                                              // The return type of f must convert to JSON: an int
                                              // becomes a number and a bool becomes true or false.
                                              return nlohmann::json(f(c));
                                            }));
}

// S needs no particular base class, only these six methods with fitting signatures; a missing one
// fails to compile where registerAll names the type. The score managers inherit them from
// ScoreKeeper, and the lambdas reach them through the concrete type.
template <class S>
void scoreOperations(const std::string& name) {
  intAction<S>(name, "AddScore", [](S& s, int v) { s.AddScore(v); });
  intAction<S>(name, "UpdateHighScore", [](S& s, int v) { s.UpdateHighScore(v); });
  action<S>(name, "Reset", [](S& s) { s.Reset(); });
  query<S>(name, "Score", [](S& s) { return s.Score(); });
  query<S>(name, "HighScore", [](S& s) { return s.HighScore(); });
  query<S>(name, "HasNewHighScore", [](S& s) { return s.HasNewHighScore(); });
}

// The amount is passed on as it came, negative values included, so any limit on a balance has to
// be kept by the coin manager itself.
template <class C>
void coinOperations(const std::string& name) {
  intAction<C>(name, "AddCoins", [](C& c, int v) { c.AddCoins(v); });
  intAction<C>(name, "RemoveCoins", [](C& c, int v) { c.RemoveCoins(v); });
  action<C>(name, "Reset", [](C& c) { c.Reset(); });
  query<C>(name, "Coins", [](C& c) { return c.Coins(); });
}

// PlaySound is written out because its argument is a name that must first be turned into one of
// the service's Sound objects. The other operations fit the templates above.
template <class S>
void soundOperations(const std::string& name) {
  Operations::add<S>(name, "PlaySound", std::function<OperationResult(S&, const OperationArgs&)>(
                                            [](S& s, const OperationArgs& args) -> OperationResult {
                                              if (!args.is_array() || args.size() != 1)
                                                throw std::invalid_argument("expects 1 argument(s)");
                                              const std::string effect = args.at(0).get<std::string>();
                                              Sound* sound = s.findSound(effect);
                                              // An unknown name is reported to the caller. A known
                                              // sound may still stay silent without an error,
                                              // because SoundDesk::PlaySound drops requests beyond
                                              // its overlap limit or without a clip.
                                              if (!sound) throw std::invalid_argument("no sound named \"" + effect + "\"");
                                              // The default arguments apply: a maximum volume
                                              // scale of 1, divided among overlapping plays of the
                                              // same sound.
                                              s.PlaySound(*sound);
                                              return std::nullopt;
                                            }));
  action<S>(name, "ToggleMute", [](S& s) { s.ToggleMute(); });
  action<S>(name, "ToggleMusic", [](S& s) { s.ToggleMusic(); });
  action<S>(name, "PauseMusic", [](S& s) { s.PauseMusic(); });
  action<S>(name, "ResumeMusic", [](S& s) { s.ResumeMusic(); });
  action<S>(name, "StopMusic", [](S& s) { s.StopMusic(); });
  query<S>(name, "IsMuted", [](S& s) { return s.IsMuted(); });
  query<S>(name, "IsMusicOff", [](S& s) { return s.IsMusicOff(); });
}

// Covers what the three camera types have in common; registerAll adds the blur operations for
// CameraController5 alone.
template <class C>
void cameraOperations(const std::string& name) {
  action<C>(name, "FixPosition", [](C& c) { c.FixPosition(); });
  action<C>(name, "ShakeCamera", [](C& c) { c.ShakeCamera(); });
}

// The strings are the contract with scene buttons and the automation driver, so they must keep the
// spelling that callers use, odd names included. Renaming a C++ class or method does not change
// them.
void registerAll() {
  scoreOperations<ScoreManager>("ScoreManager");
  scoreOperations<ScoreManager5>("ScoreManager5");
  action<ScoreManager5>("ScoreManager5", "sifirla_anamenu_icin", [](ScoreManager5& s) { s.sifirla_anamenu_icin(); });
  scoreOperations<ScoreManager12>("ScoreManager12");
  // Unlike AddScore, this replaces the score: at 40, UpdateScore with 10 gives 10, while AddScore
  // with 10 gives 50.
  intAction<ScoreManager12>("ScoreManager12", "UpdateScore", [](ScoreManager12& s, int v) { s.UpdateScore(v); });
  scoreOperations<ScoreManage15>("ScoreManage15");

  coinOperations<CoinManager>("CoinManager");
  coinOperations<CoinManager5>("CoinManager5");
  coinOperations<CoinManager12>("CoinManager12");
  coinOperations<CoinManage15>("CoinManage15");

  soundOperations<SoundManager>("SoundManager");
  soundOperations<SoundManager5>("SoundManager5");

  // These functions are static, so the instance goes unused; it is a parameter only because each
  // operation is registered on a component type.
  action<Utilities>("Utilities", "PlayButtonSound", [](Utilities&) { Utilities::PlayButtonSound(); });
  action<Utilities>("Utilities", "ToggleMute", [](Utilities&) { Utilities::ToggleMute(); });
  action<Utilities>("Utilities", "RateApp", [](Utilities&) { Utilities::RateApp(); });
  action<Utilities>("Utilities", "ShowMoreGames", [](Utilities&) { Utilities::ShowMoreGames(); });
  action<Utilities>("Utilities", "OpenFacebookPage", [](Utilities&) { Utilities::OpenFacebookPage(); });
  action<Utilities>("Utilities", "OpenTwitterPage", [](Utilities&) { Utilities::OpenTwitterPage(); });
  action<Utilities>("Utilities", "ContactUs", [](Utilities&) { Utilities::ContactUs(); });
  // The argument is text, which intAction cannot carry, so the handler is spelled out with the
  // same one-element check.
  Operations::add<Utilities>("Utilities", "GoToScene",
                             std::function<OperationResult(Utilities&, const OperationArgs&)>(
                                 [](Utilities&, const OperationArgs& args) -> OperationResult {
                                   if (!args.is_array() || args.size() != 1)
                                     throw std::invalid_argument("expects 1 argument(s)");
                                   Utilities::GoToScene(args.at(0).get<std::string>());
                                   return std::nullopt;
                                 }));

  using Daily = DailyRewardController;
  action<Daily>("DailyRewardController", "ResetNextRewardTime", [](Daily& d) { d.ResetNextRewardTime(); });
  query<Daily>("DailyRewardController", "CanRewardNow", [](Daily& d) { return d.CanRewardNow(); });
  // Registered through query because it returns a value; the template does not promise that a call
  // leaves the component unchanged.
  query<Daily>("DailyRewardController", "GetRandomReward", [](Daily& d) { return d.GetRandomReward(); });
  query<Daily>("DailyRewardController", "TimeUntilReward", [](Daily& d) { return d.TimeUntilReward(); });

  action<CharacterScroller>("CharacterScroller", "UnlockCharacter", [](CharacterScroller& s) { s.UnlockCharacter(); });
  action<CharacterScroller>("CharacterScroller", "SelectCharacter", [](CharacterScroller& s) { s.SelectCharacter(); });
  // This scroller's method names end in 5, so the two scrollers cannot share a group template that
  // calls the methods by one name.
  action<Character5Scroller5>("Character5Scroller5", "UnlockCharacter5",
                              [](Character5Scroller5& s) { s.UnlockCharacter5(); });
  action<Character5Scroller5>("Character5Scroller5", "SelectCharacter5",
                              [](Character5Scroller5& s) { s.SelectCharacter5(); });

  action<CoinControlle15>("CoinControlle15", "GoUp", [](CoinControlle15& c) { c.GoUp(); });
  action<CoinController5>("CoinController5", "GoUp", [](CoinController5& c) { c.GoUp(); });
  action<CoinController>("CoinController", "GoUp", [](CoinController& c) { c.GoUp(); });

  cameraOperations<CameraControlle15>("CameraControlle15");
  cameraOperations<CameraController5>("CameraController5");
  action<CameraController5>("CameraController5", "EnableBlur", [](CameraController5& c) { c.EnableBlur(); });
  action<CameraController5>("CameraController5", "DisableBlur", [](CameraController5& c) { c.DisableBlur(); });
  cameraOperations<CameraController>("CameraController");
}

}  // namespace

void registerKitOperations() {
  // Each waking kit singleton calls this, but a function-local static is initialised once, even
  // with several threads. The comma expression runs registerAll and then yields true. Had
  // registerAll thrown, the static would stay uninitialised and the next call would try again.
  static const bool registered = (registerAll(), true);
  (void)registered;
}

}  // namespace zv::tovik
