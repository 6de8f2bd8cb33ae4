// A backend listener: the host runs the backend inside the process (the embedded default) and
// connects the app's client to it. This scene registers a player, creates the player's record,
// listens to one score in it and writes the score; every write, by this button or by anyone,
// reaches the listener. Completions and listener values arrive on the main thread, between frames.
#include <memory>
#include <optional>
#include <string>

#include "catalog/games.h"
#include "examples/example.h"
#include "platform/backend/backend.h"
#include "platform/engine/engine.h"
#include "platform/ui/ui.h"

namespace {

using namespace zv;
using backend::Completion;

// A throwaway account in the example's own backend: a fresh address and password every run.
std::string randomText(int length) {
  static const char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::string text;
  for (int i = 0; i < length; ++i) text += kLetters[Random::range(0, 36)];
  return text;
}

class ScoreWatcher : public Component {
 public:
  ui::Text* label = nullptr;
  int lastSeen = -1;  // the score the listener last reported; -1 until it has one

  void start() override {
    auto& auth = backend::appClient().auth();
    show("registering...");
    auth.createUser("example-" + randomText(8) + "@example.com", randomText(20))
        .then([this, alive = guard()](const Completion<backend::User>& c) {
          if (alive.expired()) return;
          if (!c.isCompleted()) return show("sign-up failed: " + c.error());
          signedIn(c.value().userId);
        });
  }

  void addTen() {
    if (record_ && lastSeen >= 0) record_->child(kScoreKey).set(lastSeen + 10);
  }

 private:
  // The score of the first game of the table: a record child the app may write.
  static constexpr std::string_view kScoreKey = catalog::kGames[0].key;

  void signedIn(const std::string& userId) {
    record_ = backend::appClient().database().reference("/users/").child(userId);
    // The record starts with a nickname; scores may only be written into an existing record.
    record_->child("nickname").set("example").then([this, alive = guard()](const Completion<void>& c) {
      if (alive.expired()) return;
      if (!c.isCompleted()) return show("record not created: " + c.error());
      // The listener reports the current value at once (absent: 0), then every change.
      listener_ = record_->child(kScoreKey).listen(
          [this, alive = guard()](const backend::Snapshot& s) {
            if (alive.expired()) return;
            lastSeen = static_cast<int>(s.valueInt(0));
            show(std::string(kScoreKey) + ": " + std::to_string(lastSeen));
          },
          [this, alive = guard()](const std::string& error) {
            if (!alive.expired()) show("listener stopped: " + error);
          });
      record_->child(kScoreKey).set(10);
    });
  }

  // Callbacks may arrive after the scene has gone; each checks this first.
  std::weak_ptr<int> guard() const { return alive_; }

  void show(const std::string& text) {
    log::info("example: " + text);
    if (label) label->setText(text);
  }

  std::optional<backend::DatabaseReference> record_;
  backend::ListenerRegistration listener_;  // removed with the component
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

void build(World& world) {
  ui::Canvas* canvas = ui::canvas(world, "Canvas");
  auto* watcher = world.createObject("Watcher")->addComponent<ScoreWatcher>();
  watcher->label = ui::text(canvas->gameObject(), "score", "", ui::TextStyle::heading(), ui::Place::center({900, 200}));
  ui::button(canvas->gameObject(), "add_bt", "+10", [watcher] { watcher->addTen(); },
             ui::Place::center({600, ui::theme::kPrimaryButtonHeight}, {0, -300}));
}

// The listener has reported the first write.
bool heard(World& world) {
  GameObject* o = world.find("Watcher");
  return o && o->getComponent<ScoreWatcher>()->lastSeen >= 10;
}

}  // namespace

int main(int argc, char** argv) { return zv::examples::run(argc, argv, {"BackendListener", build, heard}); }
