/*
 * Edits levels directly on the live board: the clocks held by GameManager are the working copy,
 * and saving turns them into one JSON entry of a text file whose entries end in ";".
 * buildEditorControls() creates the editor, hands it the manager and wires the buttons to its
 * operations. Edits of type, size, direction and speed go through change(), which acts on the
 * selected clock, while update() handles selecting and dragging by pointer and lateUpdate() keeps
 * the ring on the selection. File operations read the text afresh on each call, so they see what
 * was last saved and not the board.
 */
#include "games/shootyclocks/level_editor.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "games/shootyclocks/authoring_settings.h"
#include "games/shootyclocks/board_content.h"
#include "games/shootyclocks/clock_controller.h"
#include "games/shootyclocks/game_manager.h"
#include "games/shootyclocks/gameplay_ui.h"
#include "games/shootyclocks/level_file.h"
#include "platform/render/render.h"
#include "platform/system/system.h"
#include "platform/ui/ui.h"

namespace zv::games::shootyclocks {
namespace {

// The cast matters: std::isspace is undefined for negative values, which a plain char can hold for
// bytes outside ASCII.
std::string trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return std::string(s);
}

}  // namespace

std::filesystem::path LevelEditor::levelFilePath() const {
  return levelFile.empty() ? AuthoringSettings::load().editorLevelFile : levelFile;
}

std::filesystem::path LevelEditor::snapshotDirPath() const {
  return screenshotDir.empty() ? AuthoringSettings::load().snapshotDir : screenshotDir;
}

// Falls back to the shipped levels whenever the editor's file can't be opened, so the first save
// writes those levels plus the new one. With no shipped resource either, the text is empty.
std::string LevelEditor::readFile() const {
  std::ifstream in(levelFilePath());
  if (in) {
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  // A first edit starts from the shipped levels.
  return sys::SystemServices::instance().resources.load(kLevelsResource).value_or("");
}

bool LevelEditor::writeFile(const std::string& text) const {
  // Through a temporary file and a rename: a crash mid-write leaves the old file whole, never half
  // of one.
  const std::filesystem::path file = levelFilePath();
  std::error_code ec;
  // An error here is not reported on its own: if the folder is still missing, the write below
  // fails and logs the reason.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  std::string error;
  if (sys::writeFileAtomic(file, text, 0644, &error)) return true;
  log::warn("ShootyClocks editor: could not write " + file.string() + ": " + error);
  return false;
}

// A level needs two clocks or more and exactly one shooter; three clocks with no shooter, or with
// two, are refused. SaveLevel and OverwriteLevel don't check this themselves, so callers ask here
// first, as the buttons do.
bool LevelEditor::AllowSaveLevel() {
  if (!game) return false;
  int shooters = 0;
  for (ClockController* c : game->clocks()) shooters += c->isShootingClock ? 1 : 0;
  return game->clocks().size() >= 2 && shooters == 1;
}

// Builds the entry from the board as it stands, without the closing ";" that the callers add.
// Without a manager it gives a level with no clocks and star time 0.
std::string LevelEditor::GetLevelData(int levelNumber) {
  LevelData level;
  level.levelNumber = levelNumber;
  level.getStarTime = game ? game->getStarTime : 0;
  if (game)
    for (ClockController* c : game->clocks()) level.listClockData.push_back(c->data());
  return toJson(level).dump();
}

bool LevelEditor::SaveLevel(int levelNumber) {
  std::string text = readFile();
  // Two entries of one number would leave the second unreachable: a saved level is replaced only
  // on purpose, through OverwriteLevel.
  if (LevelManager::LoadLevelData(levelNumber, splitEntries(text))) {
    log::warn("ShootyClocks editor: level " + std::to_string(levelNumber) +
              " is in the file already; not saved (OverwriteLevel replaces it)");
    return false;
  }
  // Keeps the new entry on its own line when the file's last line has no line break.
  if (!text.empty() && text.back() != '\n') text += '\n';
  return writeFile(text + GetLevelData(levelNumber) + ";\n");
}

// Works on text alone, without touching the file. If no entry has the number, nothing is added and
// the result is the same entries tidied up; adding a level is SaveLevel's job.
std::string LevelEditor::overwrittenFile(const std::string& text, int levelNumber, const std::string& json) {
  const auto pieces = splitEntries(text);
  std::string out;
  bool replaced = false;
  // Stops one short of the end: the last piece counts as the tail after the final separator, not
  // as an entry.
  for (std::size_t i = 0; i + 1 < pieces.size(); ++i) {
    std::string entry = trim(pieces[i]);
    if (!replaced) {
      // An entry that can't be parsed fails this test and is kept as it is, so one bad line
      // doesn't cost the author the others.
      if (auto level = levelFromJson(entry); level && level->levelNumber == levelNumber) {
        entry = json;
        replaced = true;
      }
    }
    out += entry + ";\n";
  }
  return out;
}

void LevelEditor::OverwriteLevel(int levelNumber) {
  writeFile(overwrittenFile(readFile(), levelNumber, GetLevelData(levelNumber)));
  TakeScreenshot(levelNumber);
}

void LevelEditor::LoadLevel(int levelNumber) {
  if (!game) return;
  // Cleared before the lookup, so asking for a number that isn't in the file leaves an empty
  // board.
  game->clearBoard();
  const auto level = LevelManager::LoadLevelData(levelNumber, splitEntries(readFile()));
  if (!level) {
    log::warn("ShootyClocks editor: level " + std::to_string(levelNumber) + " is not in the level file");
    return;
  }
  game->getStarTime = level->getStarTime;
  // Shows the label the countdown would start with: a star time of 10 reads "9.99".
  if (GameplayUI* ui = GameplayUI::Instance(); ui && ui->countdownText)
    ui->countdownText->setText(std::to_string(int(level->getStarTime) - 1) + ".99");
  for (const ClockData& d : level->listClockData) game->createClock(d, false);
}

void LevelEditor::ClearScene() {
  if (game) game->clearBoard();
}

int LevelEditor::GetTotalLevelNumber() { return levelCount(splitEntries(readFile())); }

// Gives 0 for a missing level, the same as for a level saved with star time 0.
float LevelEditor::GetStarTimeOfLevel(int levelNumber) {
  const auto level = LevelManager::LoadLevelData(levelNumber, splitEntries(readFile()));
  return level ? level->getStarTime : 0;
}

void LevelEditor::TakeScreenshot(int levelNumber) { startSequence(snapshot(levelNumber)); }

// Hides the countdown and star to keep them out of the picture, and waits for the end of the frame
// before drawing the camera into an off-screen target. Both are switched on again even if there
// was no camera; from then on GameplayUI::update() decides whether they show.
Sequence LevelEditor::snapshot(int levelNumber) {
  GameplayUI* ui = GameplayUI::Instance();
  if (ui && ui->countdownText) ui->countdownText->gameObject().setActive(false);
  if (ui && ui->starImage) ui->starImage->setActive(false);
  co_await WaitEndOfFrame{};
  if (Camera* camera = Camera::main(world())) {
    RenderTarget target(screenshotWidth, screenshotHeight);
    target.render(*camera);
    const auto dir = snapshotDirPath();
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // Named by level number, so a new snapshot of level 12 replaces the old 12.png.
    const auto file = dir / (std::to_string(levelNumber) + ".png");
    if (!target.savePng(file.string())) log::warn("ShootyClocks editor: could not write " + file.string());
    target.release();
  }
  if (ui && ui->countdownText) ui->countdownText->gameObject().setActive(true);
  if (ui && ui->starImage) ui->starImage->setActive(true);
}

// Puts a random clock on the first free spawn point and selects it. When all the points are taken,
// nothing happens.
void LevelEditor::AddClock() {
  if (!game) return;
  const auto points = game->spawnPoints();
  for (Vec2 p : points) {
    bool taken = false;
    for (ClockController* c : game->clocks()) {
      const Vec2 q = c->data().position;
      // Positions are floats, so they are compared with a small tolerance. A clock dragged away
      // from its point frees it for the next one.
      taken = taken || (std::abs(q.x - p.x) < 1e-3f && std::abs(q.y - p.y) < 1e-3f);
    }
    if (!taken) {
      game->createRandomClock(p);
      // clocks() is in creation order, so the new clock is the last.
      selected_ = game->clocks().back();
      return;
    }
  }
}

// selected_ may point to a clock that has since been removed, for instance by a clear or a load.
// It is therefore only compared with the clocks on the board, and used once it is found among
// them; otherwise the newest clock stands in.
ClockController* LevelEditor::selectedClock() const {
  if (!game || game->clocks().empty()) return nullptr;
  const auto& all = game->clocks();
  if (std::find(all.begin(), all.end(), selected_) != all.end()) return selected_;
  return all.back();
}

void LevelEditor::SelectClock(int index) {
  // An index outside the board leaves the selection as it was.
  if (game && index >= 0 && index < int(game->clocks().size())) selected_ = game->clocks()[std::size_t(index)];
}

// Acts on the selected clock, which is the last one only when nothing is selected. The flag is
// written on all clocks, which leaves exactly one shooter as AllowSaveLevel demands, and all are
// redrawn because the former shooter changes its look too.
void LevelEditor::MakeLastClockShooter() {
  ClockController* chosen = selectedClock();
  if (!chosen) return;
  for (ClockController* c : game->clocks()) {
    c->isShootingClock = c == chosen;
    c->refreshLook();
  }
}

// Edits a copy of the clock's data and applies it whole, so an edit sets the fields it cares about
// and the others carry over.
void LevelEditor::change(const std::function<void(ClockData&)>& edit) {
  ClockController* c = selectedClock();
  if (!c) return;
  ClockData d = c->data();
  edit(d);
  c->apply(d);
  c->refreshLook();
}

void LevelEditor::NextClockType() {
  // Goes round the values 0 to 5: 5 becomes (5 + 1) % 6 = 0. A type added after these needs the 6
  // raised, or the button won't reach it.
  change([](ClockData& d) { d.clockType = ClockType((int(d.clockType) + 1) % 6); });
}

void LevelEditor::GrowClock() {
  // y is set from x, which keeps the face round; 0.98 stops at 1 rather than going to 1.03.
  change([](ClockData& d) { d.scale.x = d.scale.y = std::min(1.0f, d.scale.x + 0.05f); });
}

void LevelEditor::ShrinkClock() {
  // The lower limit is 0.3, so 0.32 becomes 0.3 and not 0.27.
  change([](ClockData& d) { d.scale.x = d.scale.y = std::max(0.3f, d.scale.x - 0.05f); });
}

void LevelEditor::FlipDirection() {
  change([](ClockData& d) {
    d.arrowRoratingDirection = d.arrowRoratingDirection == ArrowRotatingDirection::CLOCKWISE
                                   ? ArrowRotatingDirection::COUNTER_CLOCKWISE
                                   : ArrowRotatingDirection::CLOCKWISE;
  });
}

void LevelEditor::NextSpeed() {
  // The arrow speeds worth authoring with, slow to fast, round again.
  static constexpr float kSpeeds[] = {50, 100, 150, 200, 300};
  change([](ClockData& d) {
    // Starts at the slowest speed, which stays chosen when no faster one is found: 300 wraps to
    // 50. A random speed such as 137 moves up to 150, and the 0.5 margin makes a clock already at
    // 150 go on to 200.
    float next = kSpeeds[0];
    for (float s : kSpeeds)
      if (s > d.arrowRotatingSpeed + 0.5f) {
        next = s;
        break;
      }
    d.arrowRotatingSpeed = next;
  });
}

void LevelEditor::DeleteClock() {
  if (ClockController* c = selectedClock()) {
    // Forgotten before the removal, so no pointer to the removed clock is left. With nothing
    // selected, repeated deletes take the newest clock each time.
    if (c == selected_) selected_ = nullptr;
    game->removeClock(*c);
  }
}

void LevelEditor::update() {
  if (!game) return;
  const Input& input = world().input();
  Camera* camera = Camera::main(world());
  if (!camera) return;
  const Vec3 p = camera->screenToWorldPoint({input.pointerPosition().x, input.pointerPosition().y, 10});
  const Vec2 at{p.x, p.y};
  // Presses on the UI are left out, or a tap on a button would also grab a clock behind it.
  if (input.pointerDown() && !input.isPointerOverUI()) {
    // The clock under the finger, the top one where faces overlap.
    dragging_ = false;
    // No early exit: a later clock in the list overrides an earlier one, so the newest of
    // overlapping faces is picked. A press on empty board keeps the selection but starts no drag.
    for (ClockController* c : game->clocks()) {
      const ClockData d = c->data();
      if (std::hypot(at.x - d.position.x, at.y - d.position.y) <= kClockDiameter / 2 * d.scale.x) {
        selected_ = c;
        dragging_ = true;
      }
    }
  }
  if (!input.pointerHeld()) dragging_ = false;
  if (dragging_)
    if (ClockController* c = selectedClock()) c->transform().setPosition({at.x, at.y, 0});
}

// Runs after update() has moved a dragged clock, so the ring follows in the same frame. An empty
// board hides it.
void LevelEditor::lateUpdate() {
  ClockController* c = selectedClock();
  if (!selectionRing) return;
  selectionRing->setActive(c != nullptr);
  if (!c) return;
  const ClockData d = c->data();
  selectionRing->transform().setPosition({d.position.x, d.position.y, 0});
  selectionRing->transform().setLocalScale({d.scale.x, d.scale.y, 1});
}

int LevelEditor::FieldLevelNumber() {
  try {
    // std::stoi throws for empty text and for numbers too large for an int; both end up as level
    // 1, as does a missing field.
    return levelNumberField ? std::stoi(levelNumberField->text()) : 1;
  } catch (const std::exception&) {
    return 1;
  }
}

// The scene must already hold an object named "Canvas", since the result of find() is used
// directly.
void buildEditorControls(World& world, GameManager& game, GameplayUI&) {
  auto* editor = world.createObject("LevelManager")->addComponent<LevelEditor>();
  editor->game = &game;
  // The star time a new level is saved with, until LoadLevel brings in another.
  game.getStarTime = 10;
  GameObject& canvas = *world.find("Canvas");
  using ui::Align;
  using ui::Place;
  // Three rows at the top left, the first clear of the star countdown on the right: the file, the
  // board, and the selected clock. Slim rows, so the board's top clocks stay clear of them.
  constexpr float kRowHeight = 56, kRowStep = 62;
  GameObject* bar = ui::element(canvas, "EditorBar", Place::at(Align::TopLeft, {900, 2 * kRowStep + kRowHeight}, {40, -100}));
  editor->levelNumberField =
      ui::inputField(*bar, "LevelNumberField", "1", Place::at(Align::TopLeft, {150, kRowHeight}, {0, 0}),
                     ui::InputField::ContentType::Integer);
  struct Control {
    const char* name;
    const char* label;
    std::function<void(LevelEditor&)> run;
  };
  const std::vector<Control> rows[] = {
      {{"LoadButton", "Load", [](LevelEditor& e) { e.LoadLevel(e.FieldLevelNumber()); }},
       {"SaveButton", "Save", [](LevelEditor& e) { if (e.AllowSaveLevel()) e.SaveLevel(e.FieldLevelNumber()); }},
       {"OverwriteButton", "Replace",
        [](LevelEditor& e) { if (e.AllowSaveLevel()) e.OverwriteLevel(e.FieldLevelNumber()); }}},
      {{"ClearButton", "Clear", [](LevelEditor& e) { e.ClearScene(); }},
       {"AddClockButton", "+Clock", [](LevelEditor& e) { e.AddClock(); }},
       {"DeleteClockButton", "Delete", [](LevelEditor& e) { e.DeleteClock(); }},
       {"ShooterButton", "Shooter", [](LevelEditor& e) { e.MakeLastClockShooter(); }}},
      {{"TypeButton", "Type", [](LevelEditor& e) { e.NextClockType(); }},
       {"GrowButton", "Size +", [](LevelEditor& e) { e.GrowClock(); }},
       {"ShrinkButton", "Size -", [](LevelEditor& e) { e.ShrinkClock(); }},
       {"TurnButton", "Turn", [](LevelEditor& e) { e.FlipDirection(); }},
       {"SpeedButton", "Speed", [](LevelEditor& e) { e.NextSpeed(); }}},
  };
  for (int r = 0; r < 3; ++r)
    for (std::size_t i = 0; i < rows[r].size(); ++i) {
      const Control& c = rows[r][i];
      // The first row starts at 160 to clear the 150 wide number field. Buttons are 165 wide with
      // a gap of 10, so the five in the last row end at 4 * 175 + 165 = 865, inside the bar's 900.
      const float x = (r == 0 ? 160 : 0) + float(i) * 175, y = -float(r) * kRowStep;
      ui::Button* b = ui::button(*bar, c.name, c.label, nullptr, Place::at(Align::TopLeft, {165, kRowHeight}, {x, y}),
                                 ui::ButtonStyle::Secondary);
      // One size for every label, so the bar reads as one row of tools.
      if (Transform* t = b->gameObject().transform().find("Text")) t->gameObject().getComponent<ui::Text>()->fontSize = 28;
      // Copied into the handler because `rows` is local and gone by the time a button is clicked.
      auto run = c.run;
      b->onClick.subscribe([editor, run] { run(*editor); });
    }

  // The gold ring round the selected clock.
  GameObject* ring = world.createObject("SelectionRing");
  auto* sprite = ring->addComponent<SpriteRenderer>();
  // Sized for a clock at scale 1 and a little wider than its face; lateUpdate() scales it with the
  // clock.
  sprite->setRing(kClockDiameter + 0.22f, 0.1f);
  sprite->setColor(ui::theme::kGold);
  sprite->setSortingOrder(20);
  editor->selectionRing = ring;
}

}  // namespace zv::games::shootyclocks
