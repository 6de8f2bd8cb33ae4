// Short-hands for building screens in code: one call per element, each returning the component
// it made, with the look guide's defaults (surfaces, pills, DejaVu sizes). Names are the scene
// object names the app and the automation driver find them by.
//
//   auto* root = ui::canvas(world, "Canvas");
//   auto* card = ui::panel(root->gameObject(), "login_kart", ui::Place::center({900, 700}));
//   ui::text(card->gameObject(), "title", "Giriş", ui::TextStyle::heading(), ui::Place::top(120));
//   ui::button(card->gameObject(), "login_bt", "Giriş yap", [&] { signIn(); },
//              ui::Place::bottom(theme::kPrimaryButtonHeight, 40, 40));
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/ui/internal/align.h"
#include "platform/ui/internal/image.h"
#include "platform/ui/internal/input_field.h"
#include "platform/ui/internal/theme.h"

namespace zv {
class GameObject;
class World;
}  // namespace zv

namespace zv::ui {

class Button;
class Canvas;
class GridLayout;
class RectTransform;
class ScrollRect;
class Slider;
class Text;
class Toggle;

// A placement against the parent's rect (see RectTransform).
struct Place {
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 position{};
  Vec2 size{100, 100};  // the size delta

  // The whole parent, inset by the margins.
  static Place fill(float inset = 0) { return fill(inset, inset, inset, inset); }
  static Place fill(float left, float bottom, float right, float top);
  // A fixed size at the parent's centre, moved by `offset`.
  static Place center(Vec2 size, Vec2 offset = {}) { return at(Align::Center, size, offset); }
  // A fixed size pinned to one of the parent's nine points with the pivot on it (Align::TopLeft:
  // the top-left corners meet); `offset` moves it from there, y up.
  static Place at(Align point, Vec2 size, Vec2 offset = {});
  // Full-width bars along the parent's top or bottom edge, inset from the sides, moved by offsetY.
  static Place top(float height, float insetX = 0, float offsetY = 0);
  static Place bottom(float height, float insetX = 0, float offsetY = 0);
  // A rect given from the parent's bottom-left corner.
  static Place absolute(const Rect& r);

  void applyTo(RectTransform& rt) const;
};

struct TextStyle {
  float size = theme::kBodySize;
  bool bold = false;
  Color color = theme::kTextPrimary;
  Align align = Align::Center;
  bool wrap = false;
  bool bestFit = false;

  static TextStyle title() { return {theme::kTitleSize, true}; }
  static TextStyle heading() { return {theme::kHeadingSize, true}; }
  static TextStyle body() { return {}; }
  static TextStyle caption() { return {theme::kCaptionSize, false, theme::kTextSecondary}; }
  // Bold numbers (scores, coins).
  static TextStyle number(float size = theme::kBodySize, Color c = theme::kTextPrimary) { return {size, true, c}; }
};

enum class ButtonStyle {
  Primary,    // gold pill, dark bold label: the main action
  Highlight,  // highlight-blue pill, dark bold label
  Secondary,  // surface pill with a border, white label
  Round,      // a circle (the home button, icon buttons)
  Plain,      // no fill: a tap area with a label
};

enum class ScrollLayout { None, List, Grid };

// A root object with a Canvas (and a RectTransform filling the screen).
Canvas* canvas(World& world, std::string name, int sortOrder = 0);
// An empty element: an object with a RectTransform.
GameObject* element(GameObject& parent, std::string name, const Place& place = Place::fill());
Image* image(GameObject& parent, std::string name, const Place& place, Color color,
             Image::Shape shape = Image::Shape::Rect);
// A card or panel: surface fill, corner radius 32, the surface border.
Image* panel(GameObject& parent, std::string name, const Place& place, Color fill = theme::kSurface);
// A full-screen dim layer (black at 60 %) that takes every tap: put the dialog inside it.
Image* modal(GameObject& parent, std::string name);
Text* text(GameObject& parent, std::string name, std::string_view content, const TextStyle& style = {},
           const Place& place = Place::fill());
// A button with a "Text" child holding the label.
Button* button(GameObject& parent, std::string name, std::string_view label, std::function<void()> onClick,
               const Place& place = Place::center({600, theme::kPrimaryButtonHeight}),
               ButtonStyle style = ButtonStyle::Primary);
InputField* inputField(GameObject& parent, std::string name, std::string_view placeholder, const Place& place,
                       InputField::ContentType type = InputField::ContentType::Standard);
Toggle* toggle(GameObject& parent, std::string name, const Place& place, bool on = false);
Slider* slider(GameObject& parent, std::string name, const Place& place, float minValue = 0, float maxValue = 1);
// A scroll view: the object (ScrollRect) > "Viewport" (clips, catches drags) > "Content", which
// a List or Grid layout sizes to its children. Vertical unless `horizontal`.
ScrollRect* scrollView(GameObject& parent, std::string name, const Place& place, bool horizontal = false,
                       ScrollLayout layout = ScrollLayout::List);
// Makes an element a grid of cells (cards).
GridLayout* grid(GameObject& target, Vec2 cellSize, Vec2 spacing, int columns, Align alignment = Align::Top);

}  // namespace zv::ui
