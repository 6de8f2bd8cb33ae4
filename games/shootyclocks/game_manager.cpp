/*
 * Runs a board from its building to its win or loss. Clocks register themselves in clocks_, and
 * one of them is the shooter; a shot removes it, and the clock the bullet hits becomes the next
 * shooter. A miss, or a hit on the only clock left, just sets a flag, which update turns into the
 * closing state. The shooter's data is recorded while it still stands, because a miss is found out
 * only after it has gone.
 */
#include "games/shootyclocks/game_manager.h"

#include <algorithm>

#include "games/kit/coin_managers.h"
#include "games/kit/score_managers.h"
#include "games/kit/sound_managers.h"
#include "games/shootyclocks/bullet_controller.h"
#include "games/shootyclocks/clock_controller.h"
#include "games/shootyclocks/clock_music.h"
#include "games/shootyclocks/gameplay_ui.h"
#include "games/shootyclocks/level_file.h"
#include "platform/render/render.h"

namespace zv::games::shootyclocks {
namespace {

void play(tovik::Sound tovik::SoundManager::*sound) {
  if (auto* s = tovik::SoundManager::Instance()) s->PlaySound(s->*sound);
}

// Positions pass through transforms and come back as floats, so equality is tested with a small
// tolerance.
bool samePoint(Vec2 a, Vec2 b) { return std::abs(a.x - b.x) < 1e-4f && std::abs(a.y - b.y) < 1e-4f; }

}  // namespace

int GameManager::pickButLast(std::size_t count) {
  // The upper bound of the integer range is exclusive, so five entries give 0 to 3 and the last is
  // never drawn. A count of 0 also gives 0, so the caller checks for an empty list first.
  return count < 2 ? 0 : Random::range(0, int(count) - 1);
}

void GameManager::setState(GameState next) {
  const GameState old = state_;
  // The new state is stored before the event, so a handler that reads it already sees the change.
  state_ = next;
  GameStateChanged.raise(next, old);
}

void GameManager::awake() {
  instance_ = this;
  if (environment != GameEnvironment::LEVEL_EDITOR && !colors.empty()) color = colors[pickButLast(colors.size())];
}

void GameManager::onDestroy() {
  // Only the manager that is still the current instance clears the pointer; one that has been
  // replaced leaves its successor in place.
  if (instance_ == this) instance_ = nullptr;
}

void GameManager::start() {
  setState(GameState::Prepare);
  if (walls) walls->setActive(false);
  // Shooting opens after the same delay in which the Endless clocks grow to full size.
  startSequence(afterSeconds(clockScaleUpTime, [this] { allowShooting = true; }));
  Camera* camera = Camera::main(world());
  if (environment == GameEnvironment::LEVEL_EDITOR) {
    // Nothing sounds in the editor, the music of the menu included.
    stopClockMusic();
    if (camera) color = camera->backgroundColor;
    for (ClockController* c : clocks_) c->refreshLook();
    return;
  }
  if (auto* score = tovik::ScoreManager::Instance()) score->Reset();
  if (camera) camera->backgroundColor = color;
  playClockMusic();
  if (GameSession::gameMode == GameMode::Endless) buildEndless();
  else buildQuest();
  setState(GameState::Playing);
}

std::vector<Vec2> GameManager::spawnPoints() const {
  std::vector<Vec2> out;
  for (Transform* t : transform().children()) out.push_back({t->position().x, t->position().y});
  return out;
}

void GameManager::buildEndless() {
  const std::vector<Vec2> points = spawnPoints();
  // The draw below repeats until it has enough different positions, so it can end only with at
  // least maxClockNumber spawn points standing apart from each other.
  if (int(points.size()) < maxClockNumber) {
    log::warn("ShootyClocks: fewer spawn points than clocks; Endless needs " + std::to_string(maxClockNumber));
    return;
  }
  while (int(listClockPosition.size()) < maxClockNumber) {
    const Vec2 p = points[std::size_t(Random::range(0, int(points.size())))];
    if (std::none_of(listClockPosition.begin(), listClockPosition.end(), [&](Vec2 q) { return samePoint(p, q); }))
      listClockPosition.push_back(p);
  }
  for (Vec2 p : listClockPosition) createRandomClock(p);
  // The clocks enter clocks_ through addClock, not through this loop. Without a clock template
  // none is made and there is no shooter to choose.
  if (clocks_.empty()) return;
  ClockController* shooter = clocks_[std::size_t(Random::range(0, int(clocks_.size())))];
  shooter->isShootingClock = true;
  shooter->refreshLook();
  startSequence(recordShooterLater(shooter, clockScaleUpTime));
}

void GameManager::buildQuest() {
  std::optional<LevelData> level = LevelManager::LoadLevelData(GameSession::levelLoaded, LevelScroller::entries());
  if (!level) {
    // A level number the file does not hold: no board; the UI takes the player back to the grid.
    levelMissing = true;
    log::warn("ShootyClocks: level " + std::to_string(GameSession::levelLoaded) + " is not in the level file");
    return;
  }
  getStarTime = level->getStarTime;
  rebuildBoard(level->listClockData);
}

void GameManager::rebuildBoard(const std::vector<ClockData>& data) {
  // The clocks are added to whatever is already on the board, and appear at full size without
  // growing.
  for (const ClockData& d : data) {
    ClockController* c = createClock(d, false);
    if (c && c->isShootingClock) startSequence(recordShooterLater(c, clockScaleUpTime));
  }
}

ClockController* GameManager::createClock(const ClockData& d, bool grow) {
  if (!clockTemplate) return nullptr;
  GameObject* o = world().instantiate(*clockTemplate, board ? &board->transform() : nullptr);
  // Numbered, so that each clock of the board has a path of its own.
  o->setName("Clock" + std::to_string(++clocksMade_));
  auto* c = o->getComponent<ClockController>();
  // The order matters: growIn takes the scale set by apply as its goal, and refreshLook needs the
  // role and type from the record.
  c->apply(d);
  if (grow) c->growIn(clockScaleUpTime);
  c->refreshLook();
  return c;
}

ClockType GameManager::randomClockType() const {
  if (Random::value() >= unNormalClockFrequency) return ClockType::NORMAL;
  // A special clock must pass two rolls around an even pick of 1 to 5. With a general frequency of
  // 0.5 and 0.4 for the big bullet, that type comes up in about 0.5 * 0.2 * 0.4 = 4% of draws; a
  // failed second roll gives a normal clock.
  const int k = Random::range(1, 6);
  // Both tables are read with the same index, so their rows must stay in step. This order is not
  // that of ClockType: SPEED_DOWN comes before SPEED_UP.
  static constexpr ClockType kByDraw[] = {ClockType::NORMAL,     ClockType::BIG_BULLET, ClockType::FILL_GRID,
                                          ClockType::SPEED_DOWN, ClockType::SPEED_UP,   ClockType::WALL};
  const float bounds[] = {0, bigBulletClockFrequency, fillGridClockFrequency, speedDownClockFrequency,
                          speedUpClockFrequency, wallClockFrequency};
  return Random::value() <= bounds[k] ? kByDraw[k] : ClockType::NORMAL;
}

void GameManager::createRandomClock(Vec2 at) { createClock(randomClock(at, randomClockType()), true); }

ClockData GameManager::randomClock(Vec2 at, ClockType type) const {
  ClockData d;
  d.clockType = type;
  const float s = Random::range(minClockScale, maxClockScale);
  d.scale = {s, s};
  d.arrowRoratingDirection =
      Random::value() > 0.5f ? ArrowRotatingDirection::COUNTER_CLOCKWISE : ArrowRotatingDirection::CLOCKWISE;
  d.arrowRotatingSpeed = Random::range(minRotatingSpeed, maxRotatingSpeed);
  d.position = at;
  return d;
}

ClockController* GameManager::shootingClock() const {
  for (ClockController* c : clocks_)
    if (c->isShootingClock) return c;
  return nullptr;
}

// False while a bullet is in flight, since the shooter is removed with the shot and the next one
// is named by the hit.
bool GameManager::IsShooting() const { return shootingClock() != nullptr; }

void GameManager::addClock(ClockController& clock) {
  if (std::find(clocks_.begin(), clocks_.end(), &clock) == clocks_.end()) clocks_.push_back(&clock);
}

void GameManager::forgetClock(ClockController& clock) { std::erase(clocks_, &clock); }

void GameManager::removeClock(ClockController& clock) {
  // Taken off the list at once, so counts and searches made right after this no longer see the
  // clock.
  forgetClock(clock);
  world().destroy(&clock.gameObject());
}

void GameManager::clearBoard() {
  // Destroying a clock calls forgetClock, which edits clocks_, so the loop runs over a copy.
  const std::vector<ClockController*> all = clocks_;
  clocks_.clear();
  for (ClockController* c : all) world().destroyImmediate(&c->gameObject());
}

void GameManager::HandleShootButton() {
  if (!allowShooting) return;
  ClockController* shooter = shootingClock();
  // With no shooter on the board a press does nothing, which also keeps a second bullet from
  // leaving while one flies.
  if (!shooter || !bulletTemplate) return;
  const Vec2 tip = shooter->tipPosition();
  GameObject* o = world().instantiate(*bulletTemplate, {tip.x, tip.y, 0}, {0, 0, 0});
  auto* bullet = o->getComponent<BulletController>();
  bullet->movingDirection = shooter->arrowDirection();
  // With a bigBulletTime of 3, three shots are enlarged, the fourth has the normal size and clears
  // the flag, and a later shot with the flag off refills the counter.
  if (isBigBulletClock) {
    if (bigBulletTimeTemp != 0) {
      --bigBulletTimeTemp;
      o->transform().setLocalScale(o->transform().localScale() * bigBulletScaleUp);
    } else {
      isBigBulletClock = false;
    }
  } else {
    bigBulletTimeTemp = bigBulletTime;
  }
  if (GameSession::gameMode == GameMode::Endless && environment == GameEnvironment::PLAY) {
    const std::vector<Vec2> points = spawnPoints();
    // More spawn points than taken positions means a free one exists for the draw below. With a
    // maximum of 6, the first shot adds nothing and leaves 5 clocks; the next adds one and removes
    // its shooter, so 5 remain again.
    if (int(clocks_.size()) < maxClockNumber && int(points.size()) > int(listClockPosition.size())) {
      Vec2 p;
      do p = points[std::size_t(Random::range(0, int(points.size())))];
      while (std::any_of(listClockPosition.begin(), listClockPosition.end(), [&](Vec2 q) { return samePoint(p, q); }));
      listClockPosition.push_back(p);
      createRandomClock(p);
    }
    // The shooter's position is freed only after the new clock has been placed, so the newcomer
    // never lands on the spot the bullet leaves from.
    const Vec2 at = shooter->data().position;
    std::erase_if(listClockPosition, [&](Vec2 q) { return samePoint(q, at); });
  }
  removeClock(*shooter);
}

void GameManager::recordShooter(ClockController& clock) {
  lastShootingClock = clock.data();
  lastShootingClock.isShootingClock = true;
}

Sequence GameManager::recordShooterLater(ClockController* clock, float seconds) {
  co_await WaitSeconds{seconds};
  // The clock may have gone during the wait, so the pointer is looked up in clocks_ before it is
  // used.
  if (std::find(clocks_.begin(), clocks_.end(), clock) != clocks_.end()) recordShooter(*clock);
}

Sequence GameManager::afterSeconds(float seconds, std::function<void()> action) {
  co_await WaitSeconds{seconds};
  action();
}

void GameManager::bulletMissed(BulletController& bullet) {
  if (bullet.stop) return;
  if (BulletController::ShotMissed.handlerCount() > 0) BulletController::ShotMissed.raise();
  // The shooter left the board with the shot, so it goes in from its record, followed by the
  // clocks still standing. This happens before update starts shrinking them, while their scales
  // are still whole.
  listClocksData.push_back(lastShootingClock);
  for (ClockController* c : clocks_) listClocksData.push_back(c->data());
  gameOver = true;
  passLevel = false;
  bullet.stop = true;
  world().destroy(&bullet.gameObject());
  startSequence(afterSeconds(0.3f, [this] { showGameOverEffect(); }));
}

void GameManager::showGameOverEffect() {
  // From the top edge of the view, down over the shrinking board.
  Camera* camera = Camera::main(world());
  if (!camera) return;
  const Vec3 top = camera->viewportToWorldPoint({0.5f, 1, 10});
  playEffect(world(), effects.gameOver, {top.x, top.y});
}

void GameManager::bulletTouchedClock(ClockController& clock, BulletController& bullet) {
  if (clock.isShootingClock) return;
  bullet.stop = true;
  world().destroy(&bullet.gameObject());
  // The shooter is already gone, so a size of 1 means the clock just hit is the only one left.
  const bool last = clocks_.size() == 1;
  // On the last hit of a played board levelCompleted shows its own burst instead; in the editor it
  // shows none, so the hit burst stays.
  if (!last || environment != GameEnvironment::PLAY)
    playEffect(world(), clock.clockType == ClockType::NORMAL ? effects.hit : effects.hitSpecial, clock.data().position);
  if (last) {
    levelCompleted(clock);
    return;
  }
  if (environment == GameEnvironment::PLAY) {
    if (GameSession::gameMode == GameMode::Endless)
      if (auto* score = tovik::ScoreManager::Instance()) score->AddScore(1);
    play(clock.clockType == ClockType::NORMAL ? &tovik::SoundManager::hitNormalClock
                                              : &tovik::SoundManager::hitUnNormalClock);
  }
  clock.isShootingClock = true;
  // Recorded before the bounce and the event, so the record holds the clock's scale and speed as
  // they were at the hit.
  recordShooter(clock);
  clock.refreshLook();
  if (!clock.isScalingUp) clock.bounce(clockScaleBounceTime);
  // Kept last because a FILL_GRID event removes every clock on the board, the one just hit
  // included.
  applyEvent(clock);
}

void GameManager::applyEvent(ClockController& hit) {
  switch (hit.clockType) {
    case ClockType::BIG_BULLET: isBigBulletClock = true; break;
    case ClockType::FILL_GRID: fillGrid(); break;
    case ClockType::SPEED_UP:
      // Only clocks now on the board change; those created later get a random speed of their own.
      for (ClockController* c : clocks_) c->arrowRotatingSpeed = maxRotatingSpeed;
      break;
    case ClockType::SPEED_DOWN:
      for (ClockController* c : clocks_) c->arrowRotatingSpeed = minRotatingSpeed;
      break;
    case ClockType::WALL: ShowWalls(); break;
    case ClockType::NORMAL: break;
  }
}

void GameManager::ShowWalls() {
  if (walls) walls->setActive(true);
  startSequence(afterSeconds(showWallsTime, [this] {
    // The first timer to end hides them, whatever later hits started.
    if (walls) walls->setActive(false);
  }));
}

void GameManager::fillGrid() {
  const bool endless = GameSession::gameMode == GameMode::Endless && environment == GameEnvironment::PLAY;
  if (endless) listClockPosition.clear();
  // removeClock edits clocks_, so the old clocks are walked through a copy. The new ones take
  // every spawn point, whatever maxClockNumber says.
  const std::vector<ClockController*> all = clocks_;
  for (ClockController* c : all) removeClock(*c);
  for (Vec2 p : spawnPoints()) {
    createClock(randomClock(p, ClockType::NORMAL), true);
    if (endless) listClockPosition.push_back(p);
  }
  startSequence(afterSeconds(clockScaleUpTime, [this] {
    // Until this timer ends the board has no shooter and presses are ignored. Nothing is chosen if
    // the board has been emptied or a shooter named meanwhile.
    if (clocks_.empty() || shootingClock()) return;
    ClockController* shooter = clocks_[std::size_t(Random::range(0, int(clocks_.size())))];
    shooter->isShootingClock = true;
    recordShooter(*shooter);
    shooter->refreshLook();
  }));
}

void GameManager::levelCompleted(ClockController& last) {
  if (environment == GameEnvironment::PLAY) {
    recordLevel(kLevelSolvedKey, GameSession::levelLoaded);
    // The stored maximum is combined with the highest solved level, so it never goes down.
    PrefsStore::instance().setInt(kMaxLevelSolvedKey,
                                  std::max(PrefsStore::instance().getInt(kMaxLevelSolvedKey), highestSolved()));
    GameplayUI* ui = GameplayUI::Instance();
    // The star is earned while the UI's time count is still running, so this is read before
    // stopCountTime is set below.
    const bool star = ui && !ui->stopCountTime;
    completedWithStar = star;
    playEffect(world(), star ? effects.passLevelWithStar : effects.passLevel, {0, 0});
    if (!star) {
      play(&tovik::SoundManager::passLevel);
    } else {
      play(&tovik::SoundManager::passLevelWithStar);
      // The coin depends on recordLevel returning true, not on the star alone.
      if (recordLevel(kLevelHasStarKey, GameSession::levelLoaded))
        if (auto* coins = tovik::CoinManager::Instance()) coins->AddCoins(1);
    }
    if (ui) ui->stopCountTime = true;
  } else if (GameplayUI* ui = GameplayUI::Instance()) {
    completedWithStar = !ui->stopCountTime;
    ui->stopCountTime = true;
  }
  passLevel = true;
  gameOver = false;
  if (walls) walls->setActive(false);
  removeClock(last);
}

void GameManager::update() {
  // The end of a board is handled once: stopCheck is set before the state event goes out, and
  // later frames return here.
  if (stopCheck) return;
  if (gameOver) {
    stopCheck = true;
    setState(GameState::GameOver);
    if (environment == GameEnvironment::PLAY) play(&tovik::SoundManager::gameOver);
    // A clock leaves clocks_ when its shrinking ends, so the loop uses a copy.
    for (ClockController* c : std::vector<ClockController*>(clocks_)) c->shrinkOut(clockScaleDownTime);
  } else if (passLevel) {
    stopCheck = true;
    setState(GameState::LevelCompleted);
  }
}

}  // namespace zv::games::shootyclocks
