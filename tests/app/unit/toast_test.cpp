// The hub's two toasts: `databasee`'s drops a message while one shows, `oturum_ac`'s replaces it;
// both hide two seconds after the message they show.
#include <gtest/gtest.h>

#include "app/shell/toast_presenter.h"
#include "platform/engine/internal/world.h"
#include "platform/ui/internal/builders.h"
#include "platform/ui/internal/text.h"

namespace zv::app {
namespace {

// Adds nothing to Component; it gives show() an owner that lives in the world.
class Host : public Component {};

class ToastTest : public ::testing::Test {
 protected:
  // The panel starts hidden, as it is between messages, and the zero step runs a frame without
  // moving time on.
  void SetUp() override {
    owner = world.createObject("firebase")->addComponent<Host>();
    GameObject* root = world.createObject("Canvas");
    panel = ui::element(*root, "toast_panel");
    text = ui::text(*panel, "toast_text", "");
    panel->setActive(false);
    world.step(0);
  }
  // Goes in small steps, as frames would, so a timer runs out close to its due time instead of in
  // one jump.
  void run(double seconds) {
    for (double t = 0; t < seconds; t += 0.05) world.step(0.05f);
  }
  ToastPresenter make(ToastPresenter::WhileShowing policy) {
    ToastPresenter p(policy);
    p.panel = panel;
    p.text = text;
    return p;
  }

  World world;
  Host* owner = nullptr;
  GameObject* panel = nullptr;
  ui::Text* text = nullptr;
};

// The first message is due to go at 2.0 s. The second comes at 1.0 s and is dropped, and at about
// 2.1 s the panel is hidden and free for the third.
TEST_F(ToastTest, DropPolicyKeepsTheFirstMessageForItsTwoSeconds) {
  auto toast = make(ToastPresenter::WhileShowing::Drop);
  toast.show(*owner, "first");
  run(1.0);
  toast.show(*owner, "second");
  EXPECT_EQ(text->text(), "first");
  run(1.1);
  EXPECT_FALSE(panel->activeSelf()) << "two seconds after the first, not after the dropped one";
  toast.show(*owner, "third");
  EXPECT_EQ(text->text(), "third");
  EXPECT_TRUE(panel->activeSelf());
}

// The second message comes at 1.5 s and so lasts until 3.5 s: still shown at 2.5 s, gone by 3.6 s.
TEST_F(ToastTest, ReplacePolicyShowsTheNewMessageForAFullTwoSeconds) {
  auto toast = make(ToastPresenter::WhileShowing::Replace);
  toast.show(*owner, "first");
  run(1.5);
  toast.show(*owner, "second");
  EXPECT_EQ(text->text(), "second");
  run(1.0);
  EXPECT_TRUE(panel->activeSelf()) << "the replacing message has its own two seconds";
  run(1.1);
  EXPECT_FALSE(panel->activeSelf());
}

}  // namespace
}  // namespace zv::app
