// A sprite and a button: a camera draws a circle sprite; a button on the interface canvas tints it
// and counts the taps in a text.
#include <memory>
#include <string>

#include "examples/example.h"
#include "platform/render/render.h"
#include "platform/ui/ui.h"

namespace {

using namespace zv;

const Color kColours[] = {Color::hex("#FF8A3D"), Color::hex("#2EC4B6"), Color::hex("#7B61FF")};

void build(World& world) {
  examples::mainCamera(world);  // 5 world units from the centre to the top of the screen
  auto* sprite = world.createObject("Ball")->addComponent<SpriteRenderer>();
  sprite->setCircle(3);
  sprite->setColor(kColours[0]);
  sprite->transform().setPosition({0, 1.5f, 0});

  // Interface elements are laid out on the canvas in the app's 1080 x 1920 logical units.
  ui::Canvas* canvas = ui::canvas(world, "Canvas");
  ui::Text* taps = ui::text(canvas->gameObject(), "taps", "0 taps", ui::TextStyle::heading(),
                            ui::Place::bottom(120, 0, 520));
  ui::button(
      canvas->gameObject(), "tint_bt", "Tap me",
      // The count lives outside the handler: an event runs a copy of its handler on every raise.
      [sprite, taps, count = std::make_shared<int>(0)] {
        ++*count;
        sprite->setColor(kColours[*count % 3]);
        taps->setText(std::to_string(*count) + (*count == 1 ? " tap" : " taps"));
      },
      ui::Place::bottom(ui::theme::kPrimaryButtonHeight, 240, 300));
}

}  // namespace

int main(int argc, char** argv) { return zv::examples::run(argc, argv, {"SpriteAndButton", build, {}}); }
