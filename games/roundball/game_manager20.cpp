/*
 * Runs one game from the opening ring to the return to the menu. Spikes, points and effects are
 * borrowed from the object pool, and the spikes and points hang under the arena. Timed steps run
 * as sequences, and the two ring handles are kept so that a newer ring can cancel an older one.
 * Once gameOver_ is set, scoring and new rings stop. Both ways out pass through leaveScene first,
 * so the lent objects are back in the pool before the scene goes.
 */
#include "games/roundball/game_manager20.h"

#include <string>

#include "games/roundball/ball_controller.h"
#include "games/roundball/fading.h"
#include "games/roundball/object_pool.h"
#include "games/roundball/platform_controller.h"
#include "games/roundball/ring_layout.h"
#include "games/roundball/scenes.h"
#include "games/roundball/spike.h"
#include "platform/ads/ads.h"
#include "platform/anim/anim.h"
#include "platform/engine/engine.h"
#include "platform/ui/ui.h"

namespace zv::games::roundball {
namespace {

constexpr float kWallHitSeconds = 0.5f;
constexpr float kDeadSeconds = 2.0f;
constexpr float kRingGap = 0.25f;  // between a ring sinking away and the next one

ObjectPool* pool() { return ObjectPool::instance(); }

}  // namespace

void GameManager20::awake() { current_ = this; }

void GameManager20::onDestroy() {
  // Another manager may have taken the slot in its awake by now, so only the one still registered
  // clears it.
  if (current_ == this) current_ = nullptr;
  // Whatever takes the game away (the hub's return, a lost connection), it does not leave the
  // app frozen in a pause.
  Time::setTimeScale(1);
}

void GameManager20::start() {
  // A pause never outlives its scene (the hub or a reload would start frozen).
  Time::setTimeScale(1);
  if (pause) pause->setActive(false);
  highscore = PrefsStore::instance().getInt(kBestScoreKey);
  Score = 0;
  showScores();
  showAudio();
}

void GameManager20::showAudio() {
  // A missing key reads as 1, so sound is on until the player turns it off.
  const bool on = PrefsStore::instance().getInt(kAudioKey, 1) == 1;
  if (AudioImage) AudioImage->icon = on ? tovik::Icon::EfxOn : tovik::Icon::EfxOff;
}

void GameManager20::ToggleAudio() {
  const bool on = PrefsStore::instance().getInt(kAudioKey, 1) != 1;
  PrefsStore::instance().setInt(kAudioKey, on ? 1 : 0);
  // Ball is null once SpikeHit has destroyed it; the stored setting still changes then.
  if (auto* ball = Ball ? Ball->getComponent<BallController>() : nullptr) ball->AudioEnabled = on;
  showAudio();
}

void GameManager20::update() {
  if (world().input().getKeyDown(Key::Back) && !gameOver_) TogglePause();
}

void GameManager20::showScores() {
  if (ScoreText) ScoreText->setText(std::to_string(Score));
  // highscore keeps the value read in start, so with a best of 10 and a score of 12 this shows 12.
  if (HighscoreText) HighscoreText->setText("Best:" + std::to_string(std::max(Score, highscore)));
}

GameObject* GameManager20::placeOnArena(const char* type, Vec3 localPosition, float localRotation) {
  ObjectPool* p = pool();
  PlatformController* arena = PlatformController::current();
  if (!p || !arena) return nullptr;
  // Passing false lets the pool make a new copy when none waits, so a large ring does not run
  // short.
  GameObject* obj = p->GetObjectForType(type, false);
  if (!obj) return nullptr;
  // The parent is set first because the position and rotation below are local to the arena.
  obj->transform().setParent(&arena->transform());
  obj->transform().setLocalPosition(localPosition);
  obj->transform().setLocalEulerAngles({0, 0, localRotation});
  return obj;
}

void GameManager20::StartOpeningRing() {
  if (opening_) stopSequence(opening_);
  opening_ = startSequence(openingRing());
}

Sequence GameManager20::openingRing() {
  const int n = openingSpikeCount(PlatformRadius);
  // Spreads the spikes evenly: 20 of them would stand 360 / 20 = 18 degrees apart. The count must
  // not be zero.
  const float step = 360.0f / static_cast<float>(n);
  for (int i = 0; i < n; ++i) {
    const SpikePose pose = spikePose(step * static_cast<float>(i), PlatformRadius);
    GameObject* obj = placeOnArena("spike", Vec3{pose.localPosition, 0}, pose.localRotation);
    if (auto* spike = obj ? obj->getComponent<Spike>() : nullptr) {
      ActiveSpikes.push_back(spike);
      spike->Show();
    }
  }
  co_await WaitSeconds{1};
  hideActiveSpikes();
  co_await WaitSeconds{kRingGap};
  PlacePoint();
  // The list was emptied above, so unless a bounce has added spikes since, the new ring comes
  // without a second gap.
  StartSpikeRing();
}

void GameManager20::hideActiveSpikes() {
  for (Spike* s : ActiveSpikes)
    if (!s->gameObject().isDestroyed()) s->Hide();
  // Dropping the pointers here keeps the next ring from hiding these spikes again.
  ActiveSpikes.clear();
}

void GameManager20::StartSpikeRing() {
  if (gameOver_) return;
  // One ring at a time: a bounce during the wait replaces the ring still to come.
  if (ring_) stopSequence(ring_);
  ring_ = startSequence(spikeRing());
}

Sequence GameManager20::spikeRing() {
  // Only a ring that replaces another waits for the gap; with an empty wall the spikes come at
  // once.
  if (!ActiveSpikes.empty()) {
    hideActiveSpikes();
    co_await WaitSeconds{kRingGap};
  }
  const auto draw = [](float lo, float hi) { return Random::range(lo, hi); };
  for (float angle : ringAngles(Score, PlatformRadius, draw)) {
    const SpikePose pose = spikePose(angle, PlatformRadius);
    GameObject* obj = placeOnArena("spike", Vec3{pose.localPosition, 0}, pose.localRotation);
    if (auto* spike = obj ? obj->getComponent<Spike>() : nullptr) {
      ActiveSpikes.push_back(spike);
      spike->Show();
    }
  }
}

void GameManager20::PlacePoint() {
  ObjectPool* p = pool();
  PlatformController* arena = PlatformController::current();
  if (!p || !arena) return;
  GameObject* point = p->GetObjectForType("point", false);
  if (!point) return;
  point->transform().setParent(&arena->transform());
  const float r = Random::range(0.3f, 2.0f);
  const int a = Random::range(0, 360);
  // Set as a world position, unlike the spikes' local one, although the arena is already the
  // parent.
  point->transform().setPosition(pointPosition(r, a));
  newPoint = point;
}

void GameManager20::PointCollected(GameObject& point) {
  if (gameOver_) return;
  // Returned before PlacePoint asks for the next one, so the pool can reuse this object when no
  // other copy waits.
  if (ObjectPool* p = pool()) p->PoolObject(&point);
  if (newPoint == &point) newPoint = nullptr;
  ++Score;
  // highscore is not raised during play, so with a best of 10 the scores 11 and 12 are both
  // written.
  if (Score > highscore) PrefsStore::instance().setInt(kBestScoreKey, Score);
  showScores();
  if (ScoreText) tween::pulse(ScoreText->transform(), motion::kCounterPulse, motion::kCounterSeconds);
  if (HighscoreText && Score > highscore)
    tween::pulse(HighscoreText->transform(), motion::kCounterPulse, motion::kCounterSeconds);
  PlacePoint();
}

void GameManager20::WallHit(Vec3 at) {
  ObjectPool* p = pool();
  GameObject* effect = p ? p->GetObjectForType("WallHit", false) : nullptr;
  if (!effect) return;
  effect->transform().setPosition(at);
  p->PoolObjectAfter(effect, kWallHitSeconds);
}

void GameManager20::SpikeHit(Vec3 at) {
  if (gameOver_) return;
  // Set before the rest so that a second spike contact stops at the check above and the ending
  // starts only once.
  gameOver_ = true;
  if (ObjectPool* p = pool()) {
    if (GameObject* effect = p->GetObjectForType("Dead", false)) {
      effect->transform().setPosition(at);
      // With the default fader the scene is left after 1 + 0.8 = 1.8 s, sooner than these 2 s;
      // ReclaimAll then takes the effect back and cancels its timer.
      p->PoolObjectAfter(effect, kDeadSeconds);
    }
  }
  if (ring_) stopSequence(ring_);
  startSequence(gameOverSequence());
  if (Ball) world().destroy(Ball);
  Ball = nullptr;
}

Sequence GameManager20::gameOverSequence() {
  // Stored before the first wait, so the score is kept even if the scene goes early.
  PrefsStore::instance().setInt(kLastScoreKey, Score);
  co_await WaitSeconds{1};
  float fadeTime = 0;
  if (Fading* fader = Fading::onMainCamera(world())) fadeTime = fader->BeginFade(1);
  if (GameAdsPort* ads = findGameAds(world())) ads->reklam_goster_tam_ekran();
  else log::info("RoundBall: no games_ads in the scene for the game-over advert");
  co_await WaitSeconds{fadeTime};
  // Must come before loadScene: spikes and points sit under the arena and would be destroyed with
  // it.
  leaveScene();
  world().loadScene(kMenuSceneName);
}

void GameManager20::leaveScene() {
  ActiveSpikes.clear();
  newPoint = nullptr;
  if (ObjectPool* p = pool()) p->ReclaimAll();
}

// The time scale is itself the pause state, so there is no separate flag to keep in step.
bool GameManager20::IsPaused() const { return Time::timeScale() == 0; }

void GameManager20::TogglePause() {
  const bool pausing = !IsPaused();
  Time::setTimeScale(pausing ? 0.0f : 1.0f);
  if (pause) pause->setActive(pausing);
}

void GameManager20::GoToHub() {
  HubReturnPort* hub = findHubReturn(world());
  if (!hub) {
    log::info("RoundBall: no hub to return to (no games_ads in the scene)");
    return;
  }
  // Time is restarted only once a hub is known; without one the game stays paused as it was.
  Time::setTimeScale(1);
  leaveScene();
  hub->goto_menu();
}

}  // namespace zv::games::roundball
