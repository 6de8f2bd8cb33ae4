// The UI drawn for real through the software renderer: what is seen matches what is hit.
#include "platform/render/internal/devices/device_factory.h"
#include "platform/render/internal/scene/render_system.h"
#include "platform/ui/internal/image.h"
#include "platform/ui/internal/input_field.h"
#include "platform/ui/internal/scroll_rect.h"
#include "platform/ui/internal/text.h"
#include "platform/ui/internal/theme.h"
#include "ui_fixture.h"

namespace zv::ui {
namespace {

// Holds a world with a render system, a UI system and one canvas, so each test can build elements,
// render them to a picture and probe single pixels by canvas position.
class Drawing : public ::testing::Test {
 protected:
  Drawing()
      : rs(world.addSystem<RenderSystem>(nullptr)), ui(world.addSystem<UiSystem>(world)), root(canvas(world, "Canvas")) {}

  // Canvas point -> pixel of the 540 x 960 picture (half scale, rows top down).
  render::Rgba8 at(const render::Image& img, Vec2 p) { return img.pixel(int(p.x / 2), int((1920 - p.y) / 2)); }
  // Compares red, green and blue with a small tolerance for rounding and blending; alpha is
  // ignored.
  static bool near(render::Rgba8 a, Color want, int tolerance = 6) {
    const render::Rgba8 b = render::Rgba8::from(want);
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
  }

  // Must stay the first member: the references below are initialised from it, and members are
  // initialised in declaration order.
  World world;
  RenderSystem& rs;
  UiSystem& ui;
  Canvas* root;
};

TEST_F(Drawing, LaterSiblingsDrawOnTopAndInactiveOnesAreNotDrawn) {
  image(root->gameObject(), "back", Place::absolute({100, 100, 400, 400}), theme::kGold);
  Image* front = image(root->gameObject(), "front", Place::absolute({300, 300, 400, 400}), theme::kError);
  render::Image shot = rs.renderToImage(world, 540, 960);
  ASSERT_FALSE(shot.empty());
  // The back square covers 100 to 500 on both axes and the front one 300 to 700. So (200, 200)
  // touches only the back one, while (400, 400) lies in both and shows which is on top.
  EXPECT_TRUE(near(at(shot, {200, 200}), theme::kGold));
  EXPECT_TRUE(near(at(shot, {400, 400}), theme::kError));
  front->gameObject().setActive(false);
  shot = rs.renderToImage(world, 540, 960);
  EXPECT_TRUE(near(at(shot, {400, 400}), theme::kGold));
}

TEST_F(Drawing, DisabledButtonIsDrawnAtFortyPercentOverTheBackground) {
  // With opaque black behind it, a button at 40% leaves exactly 0.4 of its own colour in each
  // channel.
  image(root->gameObject(), "bg", Place::fill(), Color::black());
  Button* b = button(root->gameObject(), "b", "", nullptr, Place::absolute({100, 100, 400, 128}));
  b->setInteractable(false);
  const render::Image shot = rs.renderToImage(world, 540, 960);
  const Color gold = theme::kGold;
  // (300, 164) is the centre of the button: 100 + 400 / 2 and 100 + 128 / 2.
  EXPECT_TRUE(near(at(shot, {300, 164}), Color{gold.r * 0.4f, gold.g * 0.4f, gold.b * 0.4f}));
}

TEST_F(Drawing, ScrollViewportClipsItsRows) {
  ScrollRect* list = scrollView(root->gameObject(), "list", Place::absolute({0, 1000, 1080, 300}));
  // Four rows of 200 need 800, more than the 300 the viewport shows, so some of them must be cut
  // off.
  for (int i = 0; i < 4; ++i) image(list->content->gameObject(), "row", Place::top(200), theme::kSuccess);
  const render::Image shot = rs.renderToImage(world, 540, 960);
  EXPECT_TRUE(near(at(shot, {540, 1100}), theme::kSuccess));
  // The viewport ends at y = 1000, so row colour at y = 900 would mean that clipping failed.
  EXPECT_FALSE(near(at(shot, {540, 900}), theme::kSuccess)) << "the third row lies below the viewport";
}

TEST_F(Drawing, TurkishTextAndMaskedPasswordLeaveInk) {
  image(root->gameObject(), "bg", Place::fill(), Color::black());
  text(root->gameObject(), "t", "İşçi ğüö", {theme::kTitleSize, true, Color::white(), Align::Left},
       Place::absolute({0, 1500, 1080, 200}));
  InputField* pw = inputField(root->gameObject(), "password_", "", Place::absolute({0, 1000, 1080, 120}),
                              InputField::ContentType::Password);
  pw->setText("gizli");
  const render::Image shot = rs.renderToImage(world, 540, 960);
  // Rows 1500..1700 of the canvas are pixels 110..210 of the picture.
  EXPECT_GT(render::countOpaquePixels(shot, {0, 110, 540, 100}, 0), 0u);
  // Counts bright pixels instead of comparing shapes, so the test does not depend on exact glyph
  // outlines.
  std::size_t bright = 0;
  for (int y = 110; y < 210; ++y)
    for (int x = 0; x < 540; ++x) bright += shot.pixel(x, y).r > 128 ? 1 : 0;
  EXPECT_GT(bright, 200u) << "the title's glyphs are drawn";
  std::size_t dots = 0;
  // The field spans 1000 to 1120 on the canvas, which is picture rows (1920 - 1120) / 2 = 400 to
  // (1920 - 1000) / 2 = 460.
  for (int y = 400; y < 460; ++y)
    for (int x = 20; x < 300; ++x) dots += shot.pixel(x, y).r > 200 ? 1 : 0;
  EXPECT_GT(dots, 20u) << "the mask characters are drawn";
}

}  // namespace
}  // namespace zv::ui
